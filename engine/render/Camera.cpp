/*
 * Converts between logical pixels and world units with one pair of inverse mappings, given a view
 * centre and half height. The member functions take these from the camera and its object's
 * position; the static ones use the main camera, or the default view at the origin when there is
 * none.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/platform/Screen.h"

namespace sw {

SW_COMPONENT(Camera)

namespace {
// The y axis flips, since screen y grows downwards. With size 5.4 at the origin the half width is
// 9.6, so the top right corner (1920, 0) becomes (9.6, 5.4).
Vec3 ToWorld(Vec3 screen, Vec2 center, float size) {
  float halfWidth = size * Screen::kReferenceWidth / Screen::kReferenceHeight;
  return {center.x + (screen.x / Screen::kReferenceWidth - 0.5f) * 2 * halfWidth,
          center.y + (0.5f - screen.y / Screen::kReferenceHeight) * 2 * size, screen.z};
}
Vec3 ToScreen(Vec3 world, Vec2 center, float size) {
  float halfWidth = size * Screen::kReferenceWidth / Screen::kReferenceHeight;
  return {((world.x - center.x) / (2 * halfWidth) + 0.5f) * Screen::kReferenceWidth,
          (0.5f - (world.y - center.y) / (2 * size)) * Screen::kReferenceHeight, world.z};
}
}  // namespace

// Looks the camera up on each call and gives null without a world or a camera, so callers need a
// fallback.
Camera* Camera::Main() {
  World* w = World::Current();
  return w ? w->FindFirst<Camera>() : nullptr;
}

float Camera::HalfWidth() const { return size * Screen::kReferenceWidth / Screen::kReferenceHeight; }

// The lower bound avoids dividing by zero: size 0 gives 1080 / 0.02 = 54000.
float Camera::PixelsPerUnit() const { return Screen::kReferenceHeight / (2 * std::max(size, 0.01f)); }

float Camera::MainPixelsPerUnit() {
  Camera* c = Main();
  return c ? c->PixelsPerUnit() : DefaultPixelsPerUnit();
}

float Camera::DefaultPixelsPerUnit() { return Screen::kReferenceHeight / (2 * kDefaultSize); }
Vec3 Camera::DefaultWorldToScreen(Vec3 world) { return ToScreen(world, {}, kDefaultSize); }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ToWorld(screen, Object().Position().XY(), size); }
Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ToScreen(world, Object().Position().XY(), size); }

Vec3 Camera::ScreenToWorld(Vec3 screen) {
  Camera* c = Main();
  return c ? c->ScreenToWorldPoint(screen) : ToWorld(screen, {}, kDefaultSize);
}

Vec3 Camera::WorldToScreen(Vec3 world) {
  Camera* c = Main();
  return c ? c->WorldToScreenPoint(world) : DefaultWorldToScreen(world);
}

}  // namespace sw
