#include "game/enemies/PathFollower2.h"

namespace sw {

SW_COMPONENT(PathFollower2)

}  // namespace sw
