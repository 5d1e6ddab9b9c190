#include "game/cards/SkillGhost.h"

#include "engine/core/RunStatics.h"
#include "engine/data/Declaration.h"

namespace sw {

SW_COMPONENT(SkillGhost)

static const bool flagsReset = RunStatics::Register([] { SkillGhost::isCardThree = false; });

}  // namespace sw
