/*
 * Picks the collider by creation order, so the result does not depend on the order in which the
 * physics query lists them.
 */
#include "game/building/PlacementPointer.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace sw {

SceneObject* PlacementPointer::HitTest(World& world, Vec2 screenPoint) {
  Physics* physics = world.TryGet<Physics>();
  if (!physics) return nullptr;
  // Without physics this point is not reached, and the null result leaves the choice to the
  // router.
  physics->OverlapPointAll(Camera::ScreenToWorld(Vec3(screenPoint, 0)).XY(), under_);
  Collider* top = nullptr;
  for (Collider* c : under_)
    if (!c->Object().CompareTag(passThroughTag) && (!top || c->CreationOrder() > top->CreationOrder()))
      top = c;
  return top ? &top->Object() : nullptr;
}

}  // namespace sw
