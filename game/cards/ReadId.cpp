#include "game/cards/ReadId.h"

namespace sw {

SW_COMPONENT(ReadId)

}  // namespace sw
