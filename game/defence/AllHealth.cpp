/*
 * Adds up frame time and, past the period, wears the buildings down through one PlayerBuildings
 * pass.
 */
#include "game/defence/AllHealth.h"

namespace sw {

void AllHealth::OnFrame() {
  timer += DeltaTime();
  if (timer <= period) return;
  LoseHealth();
  timer = 0;
}

void AllHealth::LoseHealth() {
  buildings_.Damage(GetWorld(), amount, PlayerBuildings::InScene(GetWorld(), baseScenes));
}

SW_COMPONENT(AllHealth)

}  // namespace sw
