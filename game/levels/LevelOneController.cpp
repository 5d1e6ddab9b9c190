#include "game/levels/LevelOneController.h"

#include "engine/core/RunStatics.h"
#include "engine/data/Declaration.h"

namespace sw {

SW_COMPONENT(LevelOneController)

static const bool flagsReset = RunStatics::Register([] { LevelOneController::ResetFlags(); });

}  // namespace sw
