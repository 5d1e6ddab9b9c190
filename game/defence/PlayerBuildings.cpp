/*
 * Applies damage through Visit, passing over objects that have no Building or no health system.
 */
#include "game/defence/PlayerBuildings.h"

#include "game/building/Building.h"
#include "game/defence/HealthSystem.h"

namespace sw {

HealthSystem* PlayerBuildings::HealthOf(SceneObject& building) {
  Building* b = building.GetComponent<Building>();
  return b ? b->healthSystem.Get() : nullptr;
}

void PlayerBuildings::Damage(World& world, int amount, bool withBase) {
  Visit(world, withBase, [amount](SceneObject& o) {
    if (HealthSystem* health = HealthOf(o)) health->Damage(amount);
  });
}

}  // namespace sw
