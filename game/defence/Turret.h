// Turret: keeps the enemies inside its range (a trigger collider on the same object) in the order they
// entered, targets the first of them until it leaves, and turns towards it a little every frame.
// Enemies that stop existing leave the list as if they had left the range. With the skill-tree bonus
// isBuffFour, every contact with the range (of any object) hurts every enemy in range by 10.
#pragma once
#include <cstdint>
#include <deque>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "game/enemies/Enemy.h"

namespace sw {

class Turret : public Component {
 public:
  static constexpr int rangeDamage = 10;
  static constexpr float turnRate = 3;  // share of the way turned per second of frame time

  Ref<Enemy> CurrentEnemyTarget;
  // In order of entry; enemies walking one path mostly leave in that order too, so most leave from
  // the front, which a deque lets go without moving the rest.
  std::deque<Ref<Enemy>> _enemies;
  Ref<SceneObject> targetArea;

  void GetCurrentEnemyTarget();
  void RotateTowardsTarget();

  void OnStart() override;
  void OnFrame() override;
  void OnTriggerBegin(Collider& other) override;
  void OnTriggerEnd(Collider& other) override;

  static void Declare(Declaration<Turret>& d) { d.Field("targetArea", &Turret::targetArea); }

 private:
  void ForgetDestroyed();
  void ShowTargetArea(bool shown);
  uint64_t prunedAt_ = 0;  // the world's destroy count when the list was last pruned
};

}  // namespace sw
