#include "game/defence/PlayerBuildings.h"

#include "game/defence/HealthSystem.h"

namespace sw {

HealthSystem* PlayerBuildings::HealthOf(SceneObject& building) {
  return building.GetComponent<HealthSystem>();
}

void PlayerBuildings::Damage(World& world, int amount, bool withBase) {
  Visit(world, withBase, [amount](SceneObject& o) {
    if (HealthSystem* health = HealthOf(o)) health->Damage(amount);
  });
}

}  // namespace sw
