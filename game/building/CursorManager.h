// CursorManager: the touch point, the sell and cancel switches and the cleaning point of a level.
// A shell until the combat and economy work is built: so far only its name, for the code that already refers to it.
#pragma once
#include "game/services/Singleton.h"

namespace sw {

class CursorManager : public Singleton<CursorManager> {};

}  // namespace sw
