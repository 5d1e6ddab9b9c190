#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace sw {
void Collider::AttachToEngine(Component& c, bool attached) {
  auto& collider = static_cast<Collider&>(c);
  Physics& physics = c.GetWorld().Get<Physics>();
  if (attached)
    physics.Register(collider);
  else
    physics.Unregister(collider);
}

Collider::Placement Collider::Place() const {
  const SceneObject& o = Object();
  Placement p{o.Position().XY(), o.Rotation(), o.LossyScale()};
  if (offset.x != 0 || offset.y != 0) {
    Vec2 local{offset.x * p.scale.x, offset.y * p.scale.y};
    if (p.rotation != 0) {
      float r = p.rotation * kDegToRad, c = std::cos(r), s = std::sin(r);
      local = {local.x * c - local.y * s, local.x * s + local.y * c};
    }
    p.center += local;
  }
  return p;
}

}  // namespace sw
