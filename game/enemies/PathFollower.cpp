#include "game/enemies/PathFollower.h"

namespace sw {

SW_COMPONENT(PathFollower)

}  // namespace sw
