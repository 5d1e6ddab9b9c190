#include "game/language/DialogManager.h"

#include "engine/data/Declaration.h"

namespace sw {

SW_COMPONENT(DialogManager)

}  // namespace sw
