#include "engine/render/Drawable.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace sw {
namespace {
// Components are constructed in scene and template order, so this is creation order.
uint64_t nextDrawSequence = 1;
}  // namespace

Drawable::Drawable() : drawSequence_(nextDrawSequence++) {}

void Drawable::OnEnable() {
  if (auto* system = GetWorld().TryGet<RenderSystem>()) system->Register(this);
}

void Drawable::OnDisable() {
  if (auto* system = GetWorld().TryGet<RenderSystem>()) system->Unregister(this);
}

Vec2 DrawContext::WorldToScreen(Vec3 world) const {
  return (camera ? camera->WorldToScreenPoint(world) : Camera::WorldToScreen(world)).XY();
}

float DrawContext::PixelsPerUnit() const {
  return camera ? camera->PixelsPerUnit() : Camera::MainPixelsPerUnit();
}

}  // namespace sw
