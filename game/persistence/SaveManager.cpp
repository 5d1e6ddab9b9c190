#include "game/persistence/SaveManager.h"

#include "engine/data/Declaration.h"

namespace sw {

SW_COMPONENT(SaveManager)

}  // namespace sw
