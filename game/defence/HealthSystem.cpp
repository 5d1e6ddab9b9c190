#include "game/defence/HealthSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/services/AudioManager.h"

namespace sw {

void HealthSystem::OnCreate() { healthAmount = healthAmountMax; }

void HealthSystem::Damage(int32_t damageAmonut) {
  if (damageAmonut > 0) {
    if (AudioManager* audio = AudioManager::Instance()) {
      audio->StopSFX();
      audio->PlaySFX(SoundEffect::Hit);
    }
  }
  // In 64 bits, so that a huge heal or hurt from data cannot wrap around.
  int64_t next = int64_t(healthAmount) - int64_t(damageAmonut);
  next = std::min<int64_t>(next, healthAmountMax);
  healthAmount = int32_t(std::max<int64_t>(next, 0));
  OnDamaged.Invoke(this, Args{});
  // Read again: a listener may have changed the health.
  if (healthAmount == 0) OnDied.Invoke(this, Args{});
}

float HealthSystem::GetHealthAmountNormalized() const {
  if (healthAmountMax <= 0) return 0;
  return float(healthAmount) / float(healthAmountMax);
}

void HealthSystem::SetHealthAmountMax(int32_t healthAmountMax_, bool updateHealthAmount) {
  healthAmountMax = healthAmountMax_;
  if (updateHealthAmount) healthAmount = healthAmountMax_;
}

void HealthSystem::OnFrame() {
  if (onlyOnce) return;
  if (!GetWorld().FindWithTag(bonusTag)) {
    GetWorld().SleepUntilTagged(*this, bonusTag);  // no need to ask every frame until there is one
    return;
  }
  onlyOnce = true;
  Damage(-bonusHeal);
  SetFrameHookWanted(false);  // nothing more to do per frame
}

SW_COMPONENT(HealthSystem)

}  // namespace sw
