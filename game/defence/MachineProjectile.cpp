/*
 * Flies a shot straight along Direction each frame until it touches an object with the enemy tag
 * or its time runs out.
 */
#include "game/defence/MachineProjectile.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/services/ObjectPooler.h"

namespace sw {

void MachineProjectile::OnEnable() {
  StartRoutine(ObjectPooler::ReturnToPoolWithDelay(&Object(), giveUpAfter));
}

void MachineProjectile::OnFrame() { MoveProjectile(); }

void MachineProjectile::MoveProjectile() {
  // Normalised to zero when there is no direction: nothing moves.
  Vec2 along = Direction.Normalized() * (moveSpeed * DeltaTime());
  if (along == Vec2{}) return;
  Vec3 delta = Object().Right() * along.x + Object().Up() * along.y;
  Object().SetPosition(Object().Position() + delta);
}

void MachineProjectile::OnTriggerBegin(Collider& other) {
  if (!other.Object().CompareTag(Enemy::enemyTag)) return;
  Enemy* enemy = other.Object().GetComponent<Enemy>();
  HealthSystem* health = enemy ? enemy->Health() : nullptr;
  // An enemy already at 0 is not hurt again, because HealthSystem raises OnDied for every Damage
  // that leaves it at 0. The shot is still used up.
  if (health && health->GetHealthAmount() > 0) {
    if (OnEnemyHit.Count() > 0) OnEnemyHit.Invoke(enemy, float(Damage));
    health->Damage(Damage);
  }
  Object().SetActive(false);
}

SW_COMPONENT(MachineProjectile)

}  // namespace sw
