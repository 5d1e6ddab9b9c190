// EnemyFX: an enemy's damage-number display. EnemyHit writes a hit's damage into `damageText` (a text
// standing in the world above the enemy) when the hit is on this display's own enemy.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "engine/ui/WorldText.h"

namespace sw {

class Enemy;

class EnemyFX : public Component {
 public:
  Ref<WorldText> damageText;
  Ref<Enemy> _enemy;

  void EnemyHit(Enemy* enemy, float damage);

  void OnStart() override;

  static void Declare(Declaration<EnemyFX>& d) { d.Field("damageText", &EnemyFX::damageText); }
};

}  // namespace sw
