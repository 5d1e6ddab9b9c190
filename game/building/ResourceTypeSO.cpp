#include "game/building/ResourceTypeSO.h"

namespace sw {

SW_DATA_ASSET(ResourceTypeSO)

}  // namespace sw
