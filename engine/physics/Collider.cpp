/*
 * Enters a collider into its world's physics or takes it out.
 */
#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace sw {
void Collider::AttachToEngine(Component& c, bool attached) {
  // Unchecked cast: the component passed in must be a Collider.
  auto& collider = static_cast<Collider&>(c);
  Physics& physics = c.GetWorld().Get<Physics>();
  if (attached)
    physics.Register(collider);
  else
    physics.Unregister(collider);
}

}  // namespace sw
