#include "game/enemies/Enemy.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/cards/SkillGhost.h"
#include "game/defence/BaseAlarm.h"
#include "game/enemies/PathFollower.h"
#include "game/services/AudioManager.h"

namespace sw {

void Enemy::FetchParts() {
  _enemyFX = GetComponent<EnemyFX>();
  animator = GetComponent<Animator>();
  _spriteRenderer = GetComponent<SpriteRenderer>();
  _enemyHealth = GetComponent<HealthSystem>();
}

void Enemy::OnStart() { FetchParts(); }

HealthSystem* Enemy::Health() {
  // A hit or a turret's look in the enemy's first frame comes before its OnStart.
  if (!_enemyHealth) FetchParts();
  return _enemyHealth.Get();
}

void Enemy::OnFrame() {
  Vec3 position = Object().Position();
  // Without a stored position the first frame would measure movement from lastPosition's initial
  // value and could mirror the sprite wrongly.
  if (!isFirst) {
    lastPosition = position;
    isFirst = true;
  }
  // Told to the sprite when it changes (nothing else turns an enemy's sprite), so that a frame of a
  // crowd reads no sprite but those that turn.
  const int8_t facing = position.x > lastPosition.x + mirrorThreshold ? 1 : 0;
  // Moving from x 1.00 to 1.06 in a frame gives 1; standing still, walking left or a smaller step
  // gives 0. With no sprite shownFacing_ stays as it is, so the flip is tried again next frame.
  if (facing != shownFacing_)
    if (SpriteRenderer* sprite = _spriteRenderer.Get()) {
      sprite->flipX = facing == 1;
      shownFacing_ = facing;
    }
  lastPosition = position;
}

void Enemy::DealDamage(float damageReceived) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(SoundEffect::Hit);
  HealthSystem* health = Health();
  if (!health) {
    Log::Error("Enemy " + Object().Path() + " has no HealthSystem");
    return;
  }
  // A forecast, as the HealthSystem is only read here: 30 health and a hit of 10 give 20. Call
  // this before applying the damage, or the hit counts twice.
  CurrentHealth = float(health->GetHealthAmount()) - damageReceived;
  if (CurrentHealth <= 0) {
    StartDeath();
    return;
  }
  if (SkillGhost::isCardThree)
    if (PathFollower* follower = GetComponent<PathFollower>()) follower->Speed = slowedSpeed;
  StartRoutine(PlayHurt());
}

Routine Enemy::PlayHurt() {
  co_await NextFrame();
  PlayHurtAnimation();
}

void Enemy::PlayHurtAnimation() {
  if (Animator* a = animator.Get()) a->SetTrigger("Hit");
  MakeParticles();
}

void Enemy::MakeParticles() {
  if (deathParticles) GetWorld().Instantiate(deathParticles, Object().Position());
}

void Enemy::StartDeath() {
  if (dying_) return;
  dying_ = true;
  StartRoutine(PlayDead());
}

Routine Enemy::PlayDead() {
  if (Animator* a = animator.Get()) a->SetTrigger("Die");
  MakeParticles();
  co_await Wait(deathDelay);
  GetWorld().Destroy(&Object());
}

void Enemy::OnTriggerBegin(Collider& other) { TouchedBase(other.Object()); }

void Enemy::OnCollisionBegin(const Collision& collision) {
  if (collision.other) TouchedBase(collision.other->Object());
}

void Enemy::TouchedBase(SceneObject& other) {
  if (other.CompareTag(PlayerBuildings::baseTag)) EndPointReached(Object().Position());
}

void Enemy::EndPointReached(Vec3 endpos) {
  if (arrived_) return;
  arrived_ = true;
  Object().SetPosition(endpos);
  StartDeath();
  // Every building loses its share, the base too from level three on; each one, and the base even where
  // it is spared, is shown hit.
  const bool withBase = PlayerBuildings::InScene(GetWorld(), PlayerBuildings::baseLevels);
  std::vector<BaseAlarm::Hit> hits;
  buildings_.Visit(GetWorld(), true, [&hits, withBase](SceneObject& o) {
    int lost = 0;
    if (HealthSystem* health = PlayerBuildings::HealthOf(o);
        health && (withBase || !o.CompareTag(PlayerBuildings::baseTag))) {
      const int before = health->GetHealthAmount();
      health->Damage(arrivalDamage);
      lost = before - health->GetHealthAmount();
    }
    hits.push_back({&o, lost});
  });
  BaseAlarm::Arrival(GetWorld(), reachedLine, arrivalDamage, hits);
}

SW_COMPONENT(Enemy)

}  // namespace sw
