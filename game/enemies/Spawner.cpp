/*
 * Counts a timer down each frame and, when it drops below zero, sets the next gap and asks the
 * pool for an enemy until enemyCount attempts are used up.
 */
#include "game/enemies/Spawner.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace sw {

float Spawner::GetSpawnDelay() { return spawnMode == SpawnModes::Fixed ? delayBtwWaves : GetRandomDelay(); }

float Spawner::GetRandomDelay() { return GetWorld().random.Range(minRandomDelay, maxRandomDelay); }

void Spawner::OnFrame() {
  _spawnTimer -= DeltaTime();
  if (_spawnTimer >= 0) return;
  // The overshoot is dropped: a gap of 1 s with frames of 0.3 s spawns every fourth frame.
  _spawnTimer = GetSpawnDelay();
  if (_enemiesSpawned < enemyCount) {
    // Counted before the attempt, so a spawn that gets no enemy uses up one too.
    ++_enemiesSpawned;
    SpawnEnemy();
  }
}

void Spawner::SpawnEnemy() {
  ObjectPooler* pooler = enemyWave1Pooler.Get();
  SceneObject* enemy = pooler ? pooler->GetInstanceFromPool() : nullptr;
  if (!enemy) {
    if (!reportedNoPool_) {
      reportedNoPool_ = true;
      Log::Error("Spawner on " + Object().Path() +
                 (pooler ? " got no enemy from its pool" : " has no enemyWave1Pooler"));
    }
    return;
  }
  enemy->SetPosition(Object().Position());
  enemy->SetActive(true);
}

SW_COMPONENT(Spawner)

}  // namespace sw
