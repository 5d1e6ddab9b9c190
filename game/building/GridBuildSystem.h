// GridBuildSystem: a marker for the object that lays out building spots on the world grid. It has no
// behaviour; placement uses the authored areas.
#pragma once
#include "engine/core/Component.h"

namespace sw {

class GridBuildSystem : public Component {};

}  // namespace sw
