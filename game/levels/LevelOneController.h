// LevelOneController: the first level's start-up, dialog, objectives, enemy releases and stars.
#pragma once
#include "game/levels/LevelControllerFlags.h"

namespace sw {

class LevelOneController : public LevelControllerFlags<LevelOneController> {};

}  // namespace sw
