/*
 * Times a wear pass by frame time; a timer at exactly 3 s still waits for the next frame.
 */
#include "game/defence/AllHealthTwo.h"

namespace sw {

void AllHealthTwo::OnFrame() {
  timer += DeltaTime();
  if (timer <= period) return;
  LoseHealth();
  timer = 0;
}

void AllHealthTwo::LoseHealth() {
  buildings_.Damage(GetWorld(), amount, PlayerBuildings::InScene(GetWorld(), PlayerBuildings::baseLevels));
}

SW_COMPONENT(AllHealthTwo)

}  // namespace sw
