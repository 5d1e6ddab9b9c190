#include "game/levels/LevelFourController.h"

#include "engine/core/RunStatics.h"
#include "engine/data/Declaration.h"

namespace sw {

SW_COMPONENT(LevelFourController)

static const bool flagsReset = RunStatics::Register([] { LevelFourController::ResetFlags(); });

}  // namespace sw
