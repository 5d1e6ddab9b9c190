// Projectile: a shot from a turret's pool that homes in on its target at moveSpeed and, once within
// minDistanceToDealDamage, hurts it (Enemy::DealDamage, then HealthSystem::Damage), frees its shooter
// and goes back to the pool (it is switched off). A shot that has flown 5 s without a hit gives up the
// same way. A shot whose target is gone stays where it is (a turret's loaded shot waits to be aimed
// again), except one fired by a tank turret, which goes back to the pool at once.
//
// TurretOwner is a Ref: a shot whose turret was sold or destroyed still hits, and frees no one.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "engine/data/Declaration.h"
#include "engine/render/ParticleEffect.h"
#include "game/enemies/Enemy.h"

namespace sw {

class TurretProjectile;

class Projectile : public Component {
 public:
  static constexpr float giveUpAfter = 5;

  // Raised by machine-gun shots before they hurt an enemy.
  static inline Event<Enemy*, float> OnEnemyHit;

  float moveSpeed = 10;
  float minDistanceToDealDamage = 0.1f;
  Ref<ParticleEffect> particle;  // played on a hit
  // A copy made where a hit lands (a spark that removes itself); the particle above is switched off
  // with the shot as it returns to the pool, so it is not seen after a hit.
  Template hitEffect;
  Ref<TurretProjectile> TurretOwner;
  int32_t Damage = 0;
  Ref<Enemy> _enemyTarget;
  float timer = 0;

  void SetEnemy(Enemy* enemy) { _enemyTarget = enemy; }
  void ResetProjectile();
  // Fired by a tank turret: gone from the pool's point of view only while its target lives.
  void RetireWithoutTarget(bool retire) { retireWithoutTarget_ = retire; }

  void OnFrame() override;

  static void Declare(Declaration<Projectile>& d) { DeclareProjectile(d); }

 protected:
  template <class T>
  static void DeclareProjectile(Declaration<T>& d) {
    d.Field("moveSpeed", &Projectile::moveSpeed)
        .Field("minDistanceToDealDamage", &Projectile::minDistanceToDealDamage)
        .Field("particle", &Projectile::particle)
        .Field("hitEffect", &Projectile::hitEffect)
        .Operation("ResetProjectile", &Projectile::ResetProjectile);
  }
  virtual void MoveProjectile();
  void RotateProjectile();
  // Back to the pool: the flight timer starts again at 0 and the shot is switched off.
  void Retire();
  void FreeShooter();

 private:
  bool retireWithoutTarget_ = false;
};

}  // namespace sw
