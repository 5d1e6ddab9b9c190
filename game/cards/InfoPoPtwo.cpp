#include "game/cards/InfoPoPtwo.h"

namespace sw {

SW_COMPONENT(InfoPoPtwo)

}  // namespace sw
