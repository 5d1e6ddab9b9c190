#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/platform/Screen.h"

namespace sw {

SW_COMPONENT(Camera)

namespace {
// A logical pixel is the same world length on every screen shape: the view grows with the picture.
Vec3 ToWorld(Vec3 screen, Vec2 center, float size) {
  float ppu = Screen::kReferenceHeight / (2 * std::max(size, 0.01f));
  return {center.x + (screen.x - Screen::LogicalWidth() / 2) / ppu,
          center.y + (Screen::LogicalHeight() / 2 - screen.y) / ppu, screen.z};
}
Vec3 ToScreen(Vec3 world, Vec2 center, float size) {
  float ppu = Screen::kReferenceHeight / (2 * std::max(size, 0.01f));
  return {(world.x - center.x) * ppu + Screen::LogicalWidth() / 2,
          Screen::LogicalHeight() / 2 - (world.y - center.y) * ppu, world.z};
}
}  // namespace

// Looks the camera up on each call and gives null without a world or a camera, so callers need a
// fallback.
Camera* Camera::Main() {
  World* w = World::Current();
  return w ? w->FindFirst<Camera>() : nullptr;
}

float Camera::HalfWidth() const { return size * Screen::LogicalWidth() / Screen::kReferenceHeight; }
float Camera::HalfHeight() const { return size * Screen::LogicalHeight() / Screen::kReferenceHeight; }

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
