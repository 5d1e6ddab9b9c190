#include "game/levels/LevelThreeController.h"

#include "engine/core/RunStatics.h"
#include "engine/data/Declaration.h"

namespace sw {

SW_COMPONENT(LevelThreeController)

static const bool flagsReset = RunStatics::Register([] { LevelThreeController::ResetFlags(); });

}  // namespace sw
