#include "engine/physics/Body.h"

#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace sw {

SW_COMPONENT(Body)

void Body::OnEnable() { GetWorld().Get<Physics>().RefreshMoving(Object()); }
void Body::OnDisable() { GetWorld().Get<Physics>().RefreshMoving(Object()); }

}  // namespace sw
