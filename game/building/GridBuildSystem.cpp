/*
 * Registers a component whose class has no members or behaviour of its own.
 */
#include "game/building/GridBuildSystem.h"

#include "engine/data/Declaration.h"

namespace sw {

SW_COMPONENT(GridBuildSystem)

}  // namespace sw
