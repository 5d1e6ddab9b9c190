#include "game/building/BuildingDemolish.h"

namespace sw {

SW_COMPONENT(BuildingDemolish)

}  // namespace sw
