#include "game/levels/LevelSixController.h"

#include "engine/core/RunStatics.h"
#include "engine/data/Declaration.h"

namespace sw {

SW_COMPONENT(LevelSixController)

static const bool flagsReset = RunStatics::Register([] { LevelSixController::ResetFlags(); });

}  // namespace sw
