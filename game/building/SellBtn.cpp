#include "game/building/SellBtn.h"

namespace sw {

SW_COMPONENT(SellBtn)

}  // namespace sw
