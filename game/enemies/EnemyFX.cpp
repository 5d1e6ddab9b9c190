#include "game/enemies/EnemyFX.h"

#include <cmath>
#include <cstdio>

#include "game/enemies/Enemy.h"

namespace sw {

void EnemyFX::OnStart() { _enemy = GetComponent<Enemy>(); }

void EnemyFX::EnemyHit(Enemy* enemy, float damage) {
  if (!enemy || _enemy.Get() != enemy) return;
  WorldText* label = damageText.Get();
  if (!label) return;
  // As a float prints: "10" for whole numbers, "2.5" otherwise.
  char text[32];
  std::snprintf(text, sizeof text, "%g", double(damage));
  label->SetText(text);
}

SW_COMPONENT(EnemyFX)

}  // namespace sw
