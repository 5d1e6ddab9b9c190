// The level controller of the loaded scene, whichever of the six it is (null outside a level).
#pragma once
#include "engine/core/World.h"
#include "game/levels/LevelFiveController.h"
#include "game/levels/LevelFourController.h"
#include "game/levels/LevelOneController.h"
#include "game/levels/LevelSixController.h"
#include "game/levels/LevelThreeController.h"
#include "game/levels/LevelTwoController.h"

namespace sw {

inline LevelFrame* FindLevel(World& world) {
  LevelFrame* found[] = {world.FindFirst<LevelOneController>(),   world.FindFirst<LevelTwoController>(),
                         world.FindFirst<LevelThreeController>(), world.FindFirst<LevelFourController>(),
                         world.FindFirst<LevelFiveController>(),  world.FindFirst<LevelSixController>()};
  for (LevelFrame* level : found)
    if (level) return level;
  return nullptr;
}

}  // namespace sw
