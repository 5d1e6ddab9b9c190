// Enemy: a walker of the enemy templates. It faces where it walks, reacts to hits (a "Hit" flash a
// frame later, or the death: "Die", then gone 0.5 s later; dead enemies do not go back to their pool),
// and when it touches the base it damages every building of the player (and, from level three on,
// the base) and dies.
//
//   enemy->DealDamage(10);                      // the reaction only: the caller applies the damage
//   enemy->_enemyHealth->Damage(10);
//
// The death starts once and an arrival acts once, however many hits or contacts follow while the
// enemy is dying (it still walks and is still a target for those 0.5 s).
#pragma once
#include <string>
#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "engine/data/Declaration.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/defence/HealthSystem.h"
#include "game/defence/PlayerBuildings.h"
#include "game/enemies/EnemyFX.h"

namespace sw {

class Enemy : public Component {
 public:
  static constexpr const char* enemyTag = "Enemy";
  static constexpr float deathDelay = 0.5f;
  static constexpr int arrivalDamage = 10;
  static constexpr float mirrorThreshold = 0.05f;  // units moved right since the last frame
  static constexpr float slowedSpeed = 0.2f;       // a hurt enemy's speed under the slowing skill

  // First, in the cache line of the component's own base: what every frame reads.
  bool isFirst = false;

 private:
  int8_t shownFacing_ = -1;  // the flip last told to the sprite: 1 mirrored, 0 not, -1 not yet

 public:
  Vec3 lastPosition;
  Ref<HealthSystem> _enemyHealth;
  Ref<SpriteRenderer> _spriteRenderer;
  Ref<Animator> animator;
  Ref<EnemyFX> _enemyFX;
  float CurrentHealth = 0;
  Template deathParticles;
  // What the base alarm says the first time an enemy of this kind arrives (a text of the pair file).
  std::string reachedLine = "An enemy reached the base";

  void DealDamage(float damageReceived);
  void EndPointReached(Vec3 endpos);
  Routine PlayHurt();
  Routine PlayDead();
  void PlayHurtAnimation();

  // The enemy's health (fetched at once when asked before the enemy's first frame), or null.
  HealthSystem* Health();
  // The death routine has started (it starts only once).
  bool IsDying() const { return dying_; }
  bool HasReachedBase() const { return arrived_; }

  void OnStart() override;
  void OnFrame() override;
  void OnTriggerBegin(Collider& other) override;
  void OnCollisionBegin(const Collision& collision) override;

  static void Declare(Declaration<Enemy>& d) {
    d.Field("deathParticles", &Enemy::deathParticles)
        .Field("reachedLine", &Enemy::reachedLine)
        .Operation("DealDamage", &Enemy::DealDamage)
        .Operation("PlayHurtAnimation", &Enemy::PlayHurtAnimation);
  }

 private:
  void FetchParts();
  void StartDeath();
  void TouchedBase(SceneObject& other);
  void MakeParticles();

  bool dying_ = false;
  bool arrived_ = false;
  PlayerBuildings buildings_;
};

}  // namespace sw
