// LevelFourController: the fourth level's start-up, dialog, objectives, enemy releases and stars.
#pragma once
#include "game/levels/LevelControllerFlags.h"

namespace sw {

class LevelFourController : public LevelControllerFlags<LevelFourController> {};

}  // namespace sw
