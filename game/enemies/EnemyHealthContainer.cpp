/*
 * Holds just the SW_COMPONENT line, as the accessor is inline.
 */
#include "game/enemies/EnemyHealthContainer.h"

namespace sw {

SW_COMPONENT(EnemyHealthContainer)

}  // namespace sw
