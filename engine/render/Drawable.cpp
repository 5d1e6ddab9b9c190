#include "engine/render/Drawable.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace sw {
void Drawable::AttachToEngine(Component& c, bool attached) {
  auto* system = c.GetWorld().TryGet<RenderSystem>();
  if (!system) return;
  if (attached)
    system->Register(static_cast<Drawable*>(&c));
  else
    system->Unregister(static_cast<Drawable*>(&c));
}

Vec2 DrawContext::WorldToScreen(Vec3 world) const {
  return (camera ? camera->WorldToScreenPoint(world) : Camera::DefaultWorldToScreen(world)).XY();
}

float DrawContext::PixelsPerUnit() const {
  return camera ? camera->PixelsPerUnit() : Camera::DefaultPixelsPerUnit();
}

}  // namespace sw
