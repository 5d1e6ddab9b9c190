#include "game/levels/BELevelText.h"

#include "engine/core/RunStatics.h"
#include "engine/data/Declaration.h"

namespace sw {

SW_COMPONENT(BELevelText)

static const bool flagsReset = RunStatics::Register([] { BELevelText::isFinished = false; });

}  // namespace sw
