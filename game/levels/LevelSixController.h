// LevelSixController: the sixth level's start-up, dialog, objectives, enemy releases and stars.
// A shell until the level frame is built: so far only its run-wide flags, for the code that already refers to
// it.
#pragma once
#include "game/levels/LevelControllerFlags.h"

namespace sw {

class LevelSixController : public LevelControllerFlags<LevelSixController> {};

}  // namespace sw
