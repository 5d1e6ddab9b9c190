/*
 * Asks the world for its object's delayed removal as soon as it is created.
 */
#include "game/defence/Destroy.h"

#include "engine/core/World.h"

namespace sw {

void Destroy::OnCreate() { GetWorld().Destroy(&Object(), lifetime); }

SW_COMPONENT(Destroy)

}  // namespace sw
