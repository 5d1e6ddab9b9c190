#include "game/levels/LevelFiveController.h"

#include "engine/core/RunStatics.h"
#include "engine/data/Declaration.h"

namespace sw {

SW_COMPONENT(LevelFiveController)

static const bool flagsReset = RunStatics::Register([] { LevelFiveController::ResetFlags(); });

}  // namespace sw
