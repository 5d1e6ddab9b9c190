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
  // Both calls ignore a repeat, so the previous state need not be known here.
  if (attached_ && !idle_)
    system->Register(this);
  else
    system->Unregister(this);
}

// The same sums as Camera::WorldToScreenPoint and Camera::DefaultWorldToScreen, so a point lands on the
// same pixel whichever way it is asked.
DrawContext::DrawContext(RenderBackend& backend_, RenderSystem& system_, const Camera* camera_)
    : backend(backend_), system(system_), camera(camera_) {
  viewCenter_ = camera ? camera->Object().Position().XY() : Vec2{};
  halfPicture_ = {Screen::LogicalWidth() / 2, Screen::LogicalHeight() / 2};
  pixelsPerUnit_ = camera ? camera->PixelsPerUnit() : Camera::DefaultPixelsPerUnit();
}

}  // namespace sw
