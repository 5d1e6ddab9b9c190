#include "game/defence/Turret.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/persistence/SaveManager.h"

namespace sw {

void Turret::OnStart() { _enemies.clear(); }

void Turret::ForgetDestroyed() {
  // Only a destroy makes an entry dead: with none since the last look, the list is as it was.
  const uint64_t destroyed = GetWorld().DestroyedCount();
  if (destroyed == prunedAt_) return;
  prunedAt_ = destroyed;
  std::erase_if(_enemies, [](const Ref<Enemy>& e) { return !e; });
}

void Turret::ShowTargetArea(bool shown) {
  if (SceneObject* area = targetArea.Get()) area->SetActive(shown);
}

void Turret::OnFrame() {
  GetCurrentEnemyTarget();
  RotateTowardsTarget();
}

void Turret::GetCurrentEnemyTarget() {
  ForgetDestroyed();
  CurrentEnemyTarget = _enemies.empty() ? nullptr : _enemies.front();
}

void Turret::RotateTowardsTarget() {
  Enemy* target = CurrentEnemyTarget.Get();
  if (!target) return;
  Vec3 toTarget = target->Object().Position() - Object().Position();
  Vec3 up = Object().Up();
  float f = Clamp01(DeltaTime() * turnRate);
  Vec3 aim = up + (toTarget - up) * f;
  // A target on the turret itself (or an aim that cancels out) has no direction to turn to.
  float aimLength = aim.Length();
  if (aimLength < 1e-5f) return;
  float cosine = std::clamp((up.x * aim.x + up.y * aim.y + up.z * aim.z) / aimLength, -1.0f, 1.0f);
  float angle = std::acos(cosine) * kRadToDeg;
  if (up.x * aim.y - up.y * aim.x < 0) angle = -angle;  // clockwise about the forward (depth) axis
  Object().SetLocalRotation(Object().LocalRotation() + angle);
}

void Turret::OnTriggerBegin(Collider& other) {
  if (other.Object().CompareTag(Enemy::enemyTag))
    if (Enemy* enemy = other.Object().GetComponent<Enemy>()) {
      _enemies.push_back(enemy);
      ShowTargetArea(true);
    }
  SaveManager* save = SaveManager::Instance();
  if (!save) return;
  save->LoadLevel();
  if (!save->isBuffFour) return;
  ForgetDestroyed();
  // By index: a death heard by some listener may change nothing here, but must not be able to
  // invalidate the walk either.
  for (size_t i = 0; i < _enemies.size(); ++i)
    if (Enemy* enemy = _enemies[i].Get())
      if (HealthSystem* health = enemy->Health()) health->Damage(rangeDamage);
}

void Turret::OnTriggerEnd(Collider& other) {
  if (!other.Object().CompareTag(Enemy::enemyTag)) return;
  // By id: the leaving enemy is live, so its id is found only on its own entry, without resolving each.
  // Only an object with an Enemy was let in (and components are never taken off), so no need to ask
  // this one for its Enemy again.
  const ObjectId id = other.Object().Id();
  auto it =
      std::find_if(_enemies.begin(), _enemies.end(), [id](const Ref<Enemy>& e) { return e.Id() == id; });
  if (it == _enemies.end()) return;
  _enemies.erase(it);
  ShowTargetArea(false);
}

SW_COMPONENT(Turret)

}  // namespace sw
