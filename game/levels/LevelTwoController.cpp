#include "game/levels/LevelTwoController.h"

#include "engine/core/RunStatics.h"
#include "engine/data/Declaration.h"

namespace sw {

SW_COMPONENT(LevelTwoController)

static const bool flagsReset = RunStatics::Register([] { LevelTwoController::ResetFlags(); });

}  // namespace sw
