/*
 * Steers a shot at its target: each frame OnFrame moves it, then turns it if it is still flying. A
 * hit or a timeout frees the shooter and then retires the shot.
 */
#include "game/defence/Projectile.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "game/defence/TurretProjectile.h"

namespace sw {

void Projectile::ResetProjectile() {
  _enemyTarget = nullptr;
  retireWithoutTarget_ = false;
  Object().SetLocalRotation(0);
}

void Projectile::OnFrame() {
  if (_enemyTarget) {
    MoveProjectile();
    // The move may have ended the target or switched the shot off, so both are checked again.
    if (_enemyTarget && Object().ActiveInHierarchy()) RotateProjectile();
    return;
  }
  // A tank's shots would otherwise hang in the air for good, one more with every lost target.
  if (retireWithoutTarget_) Retire();
}

void Projectile::MoveProjectile() {
  Enemy* target = _enemyTarget.Get();
  if (!target) return;
  float dt = DeltaTime();
  timer += dt;
  Vec3 from = Object().Position();
  Vec3 targetPosition = target->Object().Position();
  Vec2 toTarget = targetPosition.XY() - from.XY();
  float distance = toTarget.Length();
  float step = moveSpeed * dt;
  // A step that would reach or pass the target lands on it: at speed 10 over 0.02 s the step is
  // 0.2, so a target 0.15 away is met exactly. This also avoids dividing by a zero distance.
  Vec2 next =
      distance <= step || distance <= 0 ? targetPosition.XY() : from.XY() + toTarget * (step / distance);
  Vec3 placed(next, 1);
  Object().SetPosition(placed);
  // Measured in 3D with the shot placed at z 1, so a target's own z counts towards the distance.
  if (Vec3::Distance(targetPosition, placed) < minDistanceToDealDamage) {
    target->DealDamage(float(Damage));
    if (HealthSystem* health = target->Health()) health->Damage(Damage);
    FreeShooter();
    if (ParticleEffect* effect = particle.Get()) effect->Play();
    if (hitEffect) GetWorld().Instantiate(hitEffect, placed);
    Retire();
  } else if (timer > giveUpAfter) {
    FreeShooter();
    Retire();
  }
}

void Projectile::RotateProjectile() {
  Enemy* target = _enemyTarget.Get();
  if (!target) return;
  Vec2 to = target->Object().Position().XY() - Object().Position().XY();
  if (to.Length() < 1e-5f) return;  // on its target: no direction to face
  Vec3 up = Object().Up();
  // Signed angle from the shot's up axis to the target, from cross and dot products: up (0, 1)
  // with the target towards (1, 0) gives -90 degrees.
  float angle = std::atan2(up.x * to.y - up.y * to.x, up.x * to.x + up.y * to.y) * kRadToDeg;
  Object().SetLocalRotation(Object().LocalRotation() + angle);
}

void Projectile::FreeShooter() {
  if (TurretProjectile* owner = TurretOwner.Get()) owner->ResetTurretProjectile();
}

void Projectile::Retire() {
  timer = 0;
  Object().SetActive(false);
}

SW_COMPONENT(Projectile)

}  // namespace sw
