// LevelTwoController: the second level's start-up, dialog, objectives, enemy releases and stars.
#pragma once
#include "game/levels/LevelControllerFlags.h"

namespace sw {

class LevelTwoController : public LevelControllerFlags<LevelTwoController> {};

}  // namespace sw
