// TurretProjectile: a turret's gun. It keeps one shot from the pooler on its object loaded at
// projectileSpawnPosition (turning with the turret), fires it at the Turret's target every DelayPerShot
// seconds, and loads the next one only once that shot has hit or given up: at most one shot in flight.
// While it flies, each further shot re-aims that same projectile at the current target.
//
// Damage is `damage` truncated, raised by the skill-tree bonus isBuffTwo (x1.2) and by level one's card
// 5 (x1.3), truncated after each raise.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "game/defence/Projectile.h"
#include "game/defence/Turret.h"
#include "game/services/ObjectPooler.h"

namespace sw {

class TurretProjectile : public Component {
 public:
  static constexpr float buffTwoFactor = 1.2f;
  static constexpr float cardFiveFactor = 1.3f;

  Ref<SceneObject> projectileSpawnPosition;
  float delayBtwAttacks = 2;
  float damage = 2;
  int32_t Damage = 0;
  float DelayPerShot = 0;
  float _nextAttackTime = 0;
  Ref<ObjectPooler> _pooler;
  Ref<Turret> _turret;
  Ref<Projectile> _currentProjectileLoaded;

  void ResetTurretProjectile() { _currentProjectileLoaded = nullptr; }
  bool IsTurretEmpty() const { return !_currentProjectileLoaded; }

  void OnStart() override;
  void OnFrame() override;

  static void Declare(Declaration<TurretProjectile>& d) { DeclareShooter(d); }

 protected:
  template <class T>
  static void DeclareShooter(Declaration<T>& d) {
    d.Field("projectileSpawnPosition", &TurretProjectile::projectileSpawnPosition)
        .Field("delayBtwAttacks", &TurretProjectile::delayBtwAttacks)
        .Field("damage", &TurretProjectile::damage)
        .Operation("ResetTurretProjectile", &TurretProjectile::ResetTurretProjectile);
  }
  virtual void LoadProjectile();
  // A shot from the pool placed at the spawn position, set up for this shooter; inactive. Null (and
  // logged once) when the pool gives nothing usable.
  Projectile* TakeProjectile();
  // The target when it may be shot at: it exists and its health is above 0.
  Enemy* ShootableTarget() const;
  Vec3 SpawnPoint() const;

 private:
  bool reportedPool_ = false;
};

}  // namespace sw
