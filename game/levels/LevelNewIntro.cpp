#include "game/levels/LevelNewIntro.h"

#include "engine/core/RunStatics.h"
#include "engine/data/Declaration.h"

namespace sw {

SW_COMPONENT(LevelNewIntro)

static const bool flagsReset = RunStatics::Register([] { LevelNewIntro::isFinished = false; });

}  // namespace sw
