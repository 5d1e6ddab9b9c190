/*
 * Fires a new pooled shot at the turret's target whenever the delay has passed, without waiting
 * for earlier shots to land. OnFrame replaces the base version, and since LoadProjectile is empty
 * here, the base OnStart puts nothing at the barrel.
 */
#include "game/defence/TankTurretProjectile.h"

#include "engine/core/World.h"
#include "game/building/Building.h"
#include "game/services/AudioManager.h"

namespace sw {

void TankTurretProjectile::OnFrame() {
  if (GameTime() <= _nextAttackTime) return;
  if (Enemy* target = ShootableTarget()) FireProjectile(target);
  // The delay restarts even when there was nothing to shoot at.
  _nextAttackTime = GameTime() + DelayPerShot;
}

void TankTurretProjectile::FireProjectile(Enemy* enemy) {
  Projectile* projectile = TakeProjectile();
  if (!projectile) return;
  _currentProjectileLoaded = projectile;
  projectile->SetEnemy(enemy);
  projectile->RetireWithoutTarget(true);
  projectile->Object().SetActive(true);
  if (AudioManager* audio = AudioManager::Instance())
    audio->PlaySFX(OnShootCenter() ? SoundEffect::StrongShoot : SoundEffect::Shoot);
}

bool TankTurretProjectile::OnShootCenter() const {
  Building* building = Object().GetComponentInParent<Building>();
  return building && building->Object().CompareTag(shootCenterTag);
}

SW_COMPONENT(TankTurretProjectile)

}  // namespace sw
