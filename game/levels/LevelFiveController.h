// LevelFiveController: the fifth level's start-up, dialog, objectives, enemy releases and stars.
#pragma once
#include "game/levels/LevelControllerFlags.h"

namespace sw {

class LevelFiveController : public LevelControllerFlags<LevelFiveController> {};

}  // namespace sw
