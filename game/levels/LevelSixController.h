// LevelSixController: the sixth level's start-up, dialog, objectives, enemy releases and stars.
#pragma once
#include "game/levels/LevelControllerFlags.h"

namespace sw {

class LevelSixController : public LevelControllerFlags<LevelSixController> {};

}  // namespace sw
