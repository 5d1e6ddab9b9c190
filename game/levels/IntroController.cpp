#include "game/levels/IntroController.h"

#include "engine/core/RunStatics.h"
#include "engine/data/Declaration.h"

namespace sw {

SW_COMPONENT(IntroController)

static const bool flagsReset =
    RunStatics::Register([] { IntroController::isFinished = IntroController::isInit = false; });

}  // namespace sw
