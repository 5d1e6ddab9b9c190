/*
 * Runs a gun around one slot, _currentProjectileLoaded. OnStart works out the damage and loads the
 * first shot, then OnFrame refills an empty slot and, when the delay is over, gives the held shot
 * its target. Firing does not empty the slot: it stays taken until ResetTurretProjectile clears it
 * or the shot ceases to exist, which is what holds back the next load.
 */
#include "game/defence/TurretProjectile.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/levels/LevelOneController.h"
#include "game/persistence/SaveManager.h"
#include "game/services/AudioManager.h"

namespace sw {

void TurretProjectile::OnStart() {
  _turret = GetComponent<Turret>();
  _pooler = GetComponent<ObjectPooler>();
  // Each cast drops the fraction before the next factor applies: 10 becomes 12, then 15.6 is cut
  // to 15. This has to come before LoadProjectile, because TakeProjectile copies Damage into the
  // shot.
  Damage = int32_t(damage);
  if (SaveManager* save = SaveManager::Instance()) {
    save->LoadLevel();
    if (save->isBuffTwo) Damage = int32_t(float(Damage) * buffTwoFactor);
  }
  if (LevelOneController::isCard5) Damage = int32_t(float(Damage) * cardFiveFactor);
  DelayPerShot = delayBtwAttacks;
  LoadProjectile();
}

Vec3 TurretProjectile::SpawnPoint() const {
  SceneObject* spawn = projectileSpawnPosition.Get();
  return spawn ? spawn->Position() : Object().Position();
}

Projectile* TurretProjectile::TakeProjectile() {
  ObjectPooler* pooler = _pooler.Get();
  SceneObject* shot = pooler ? pooler->GetInstanceFromPool() : nullptr;
  Projectile* projectile = shot ? shot->GetComponent<Projectile>() : nullptr;
  if (!projectile) {
    // An empty slot retries every frame, so without this flag the same error would fill the log.
    if (!reportedPool_) {
      reportedPool_ = true;
      Log::Error(std::string(Type().name) + " on " + Object().Path() +
                 (!pooler ? " has no ObjectPooler"
                  : !shot ? " got nothing from its pool"
                          : "'s pool holds no Projectile"));
    }
    return nullptr;
  }
  shot->SetPosition(SpawnPoint());
  projectile->TurretOwner = this;
  projectile->ResetProjectile();
  projectile->Damage = Damage;
  return projectile;
}

void TurretProjectile::LoadProjectile() {
  Projectile* projectile = TakeProjectile();
  if (!projectile) return;
  // Held at the barrel, so it turns with the turret (and goes with it if the turret does).
  if (SceneObject* spawn = projectileSpawnPosition.Get()) projectile->Object().SetParent(spawn, true);
  _currentProjectileLoaded = projectile;
  projectile->Object().SetActive(true);
}

Enemy* TurretProjectile::ShootableTarget() const {
  Turret* turret = _turret.Get();
  Enemy* target = turret ? turret->CurrentEnemyTarget.Get() : nullptr;
  HealthSystem* health = target ? target->Health() : nullptr;
  return health && health->GetHealthAmount() > 0 ? target : nullptr;
}

void TurretProjectile::OnFrame() {
  // Loading ignores the delay, so the next shot already sits at the barrel while the gun waits.
  if (IsTurretEmpty()) LoadProjectile();
  if (GameTime() <= _nextAttackTime) return;
  Enemy* target = ShootableTarget();
  Projectile* loaded = _currentProjectileLoaded.Get();
  if (target && loaded) {
    // Let go of the barrel where it is; the pool's folder holds it again, as it held it before loading.
    ObjectPooler* pooler = _pooler.Get();
    loaded->Object().SetParent(pooler ? pooler->_poolContainer.Get() : nullptr, true);
    loaded->SetEnemy(target);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(SoundEffect::Shoot);
  }
  _nextAttackTime = GameTime() + DelayPerShot;
}

SW_COMPONENT(TurretProjectile)

}  // namespace sw
