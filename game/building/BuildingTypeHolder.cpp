/*
 * Passes the component to SW_COMPONENT; its one field is declared in the header.
 */
#include "game/building/BuildingTypeHolder.h"

namespace sw {

SW_COMPONENT(BuildingTypeHolder)

}  // namespace sw
