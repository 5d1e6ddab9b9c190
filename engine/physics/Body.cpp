/*
 * Hands the object to Physics on attach and detach alike, ignoring the flag.
 */
#include "engine/physics/Body.h"

#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace sw {

SW_COMPONENT(Body)

void Body::AttachToEngine(Component& c, bool) { c.GetWorld().Get<Physics>().RefreshMoving(c.Object()); }

}  // namespace sw
