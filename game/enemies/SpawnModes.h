// SpawnModes: how a Spawner spaces its enemies.
#pragma once
#include <cstdint>

#include "engine/data/Declaration.h"

namespace sw {

enum class SpawnModes : int32_t {
  Fixed = 0,   // every gap is delayBtwWaves
  Random = 1,  // every gap is drawn anew in minRandomDelay..maxRandomDelay
};

SW_ENUM_NAMES(SpawnModes, {"Fixed", SpawnModes::Fixed}, {"Random", SpawnModes::Random})

}  // namespace sw
