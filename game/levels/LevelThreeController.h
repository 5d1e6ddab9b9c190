// LevelThreeController: the third level's start-up, dialog, objectives, enemy releases and stars.
#pragma once
#include "game/levels/LevelControllerFlags.h"

namespace sw {

class LevelThreeController : public LevelControllerFlags<LevelThreeController> {};

}  // namespace sw
