/*
 * Adds up frame time and, past the period, visits the buildings to heal each one.
 */
#include "game/defence/DenfenseTower.h"

#include "game/defence/HealthSystem.h"
#include "game/services/AudioManager.h"

namespace sw {

void DenfenseTower::OnFrame() {
  timer += DeltaTime();
  if (timer <= period) return;
  timer = 0;
  buildings_.Visit(GetWorld(), PlayerBuildings::InScene(GetWorld(), PlayerBuildings::baseLevels),
                   [](SceneObject& building) {
                     if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(SoundEffect::Health);
                     // A negative amount heals: at 98 of 100, Damage(-5) reaches 103 and is cut to
                     // 100.
                     if (HealthSystem* health = PlayerBuildings::HealthOf(building)) health->Damage(-repair);
                   });
}

SW_COMPONENT(DenfenseTower)

}  // namespace sw
