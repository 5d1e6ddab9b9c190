#include "game/menus/TitleController.h"

#include "engine/data/Declaration.h"

namespace sw {

SW_COMPONENT(TitleController)

}  // namespace sw
