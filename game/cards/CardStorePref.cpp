#include "game/cards/CardStorePref.h"

#include "engine/data/Declaration.h"

namespace sw {

SW_COMPONENT(CardStorePref)

}  // namespace sw
