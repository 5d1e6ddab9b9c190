#include "game/levels/LandFrame.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"

namespace sw {

void LandFrame::OnStart() {
  std::vector<SpriteRenderer*> found;
  Object().GetComponentsInChildren(found, true);
  for (SpriteRenderer* sprite : found) pictures_.emplace_back(sprite);
  Follow();
}

void LandFrame::OnFrame() { Follow(); }

void LandFrame::Follow() {
  const Collider* collider = Object().GetComponent<Collider>();
  if (!collider) return;
  const Aabb bounds = collider->WorldShape().Bounds();
  for (const Ref<SpriteRenderer>& ref : pictures_) {
    SpriteRenderer* sprite = ref.Get();
    if (!sprite) continue;
    const Vec2 at = sprite->Object().Position().XY();
    const bool open = at.x >= bounds.min.x && at.x <= bounds.max.x && at.y >= bounds.min.y && at.y <= bounds.max.y;
    if (sprite->Enabled() != open) sprite->SetEnabled(open);
  }
}

SW_COMPONENT(LandFrame)

}  // namespace sw
