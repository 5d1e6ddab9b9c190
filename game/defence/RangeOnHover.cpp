#include "game/defence/RangeOnHover.h"

namespace sw {

SW_COMPONENT(RangeOnHover)

}  // namespace sw
