#include "engine/render/Drawable.h"

#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace sw {
void Drawable::AttachToEngine(Component& c, bool attached) {
  auto& d = static_cast<Drawable&>(c);
  d.attached_ = attached;
  d.SyncRegistration();
}

void Drawable::SetIdle(bool idle) {
  if (idle_ == idle) return;
  idle_ = idle;
  SyncRegistration();
}

void Drawable::SyncRegistration() {
  auto* system = GetWorld().TryGet<RenderSystem>();
  if (!system) return;
  if (attached_ && !idle_)
    system->Register(this);
  else
    system->Unregister(this);
}

Vec2 DrawContext::WorldToScreen(Vec3 world) const {
  return (camera ? camera->WorldToScreenPoint(world) : Camera::DefaultWorldToScreen(world)).XY();
}

bool OffPicture(Vec2 center, float reach) {
  return center.x + reach < 0 || center.y + reach < 0 || center.x - reach > Screen::kReferenceWidth ||
         center.y - reach > Screen::kReferenceHeight;
}

float DrawContext::PixelsPerUnit() const {
  return camera ? camera->PixelsPerUnit() : Camera::DefaultPixelsPerUnit();
}

}  // namespace sw
