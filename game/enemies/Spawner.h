// Spawner: releases enemyCount enemies from its pool, one at a time, the first on its first frame and
// each next one a gap later (fixed, or random per gap); then it stays idle. It follows game time, so a
// paused game releases nothing. It does not watch its enemies once they are out.
//
//   { "type": "Spawner", "spawnMode": "Random", "enemyCount": 8, "minRandomDelay": 1, "maxRandomDelay": 3,
//     "enemyWave1Pooler": "Spawner" }          // an ObjectPooler of an enemy template
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "game/enemies/SpawnModes.h"
#include "game/services/ObjectPooler.h"

namespace sw {

class Spawner : public Component {
 public:
  SpawnModes spawnMode = SpawnModes::Fixed;
  int32_t enemyCount = 10;
  float delayBtwWaves = 1;
  float minRandomDelay = 0;
  float maxRandomDelay = 0;
  Ref<ObjectPooler> enemyWave1Pooler;
  float _spawnTimer = 0;
  int32_t _enemiesSpawned = 0;

  float GetSpawnDelay();
  float GetRandomDelay();
  void SpawnEnemy();

  void OnFrame() override;

  static void Declare(Declaration<Spawner>& d) {
    d.Field("spawnMode", &Spawner::spawnMode)
        .Field("enemyCount", &Spawner::enemyCount)
        .Field("delayBtwWaves", &Spawner::delayBtwWaves)
        .Field("minRandomDelay", &Spawner::minRandomDelay)
        .Field("maxRandomDelay", &Spawner::maxRandomDelay)
        .Field("enemyWave1Pooler", &Spawner::enemyWave1Pooler)
        .Operation("SpawnEnemy", &Spawner::SpawnEnemy);
  }

 private:
  bool reportedNoPool_ = false;
};

}  // namespace sw
