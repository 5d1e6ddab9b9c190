// CursorManager: the touch point, the sell and cancel switches and the cleaning point of a level.
#pragma once
#include "game/services/Singleton.h"

namespace sw {

class CursorManager : public Singleton<CursorManager> {};

}  // namespace sw
