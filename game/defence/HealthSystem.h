// HealthSystem: whole-number health between 0 and a maximum, for everything in a level that can be
// hurt (enemies, buildings, the base). One operation changes it, and two events tell about it:
//
//   health->OnDied.Add(this, &Building::HealthSystem_OnDied);
//   health->Damage(10);    // hurts (and plays the hit sound)
//   health->Damage(-5);    // heals; never above healthAmountMax
//
// OnDamaged follows every Damage, heals and zero included; OnDied follows every Damage that leaves
// the health at 0, as often as that happens (listeners that act once must guard themselves). Each
// health system takes a one-time heal of 20 on the first frame in which a "defenseholder" exists.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/Declaration.h"

namespace sw {

class HealthSystem : public Component {
 public:
  // The (empty) arguments every listener gets after the sender.
  struct Args {};
  using Listeners = Event<HealthSystem*, const Args&>;

  static constexpr const char* bonusTag = "defenseholder";
  static constexpr int32_t bonusHeal = 20;

  int32_t healthAmountMax = 100;
  int32_t healthAmount = 0;
  bool onlyOnce = false;  // the defence holder's heal has been taken
  Listeners OnDamaged;
  Listeners OnDied;

  // A positive amount hurts, a negative one heals; the result stays within 0..healthAmountMax.
  void Damage(int32_t damageAmonut);
  bool IsDead() const { return healthAmount == 0; }
  int32_t GetHealthAmount() const { return healthAmount; }
  // 0 when the maximum is not positive (an authoring fault) rather than a division by zero.
  float GetHealthAmountNormalized() const;
  // The health is not limited to a lowered maximum until the next Damage.
  void SetHealthAmountMax(int32_t healthAmountMax, bool updateHealthAmount);

  void OnCreate() override;
  void OnFrame() override;

  static void Declare(Declaration<HealthSystem>& d) {
    d.Field("healthAmountMax", &HealthSystem::healthAmountMax).Operation("Damage", &HealthSystem::Damage);
  }
};

}  // namespace sw
