/*
 * Registers the event bus as a component; its logic is templates.
 */
#include "game/services/EventManager.h"

#include "engine/data/Declaration.h"

namespace sw {

SW_COMPONENT(EventManager)

}  // namespace sw
