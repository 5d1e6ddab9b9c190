#include "game/building/CursorManager.h"

#include "engine/data/Declaration.h"

namespace sw {

SW_COMPONENT(CursorManager)

}  // namespace sw
