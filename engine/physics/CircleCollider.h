// CircleCollider: a circle of `radius` (scaled by the larger of the object's scale factors).
//   { "type": "CircleCollider", "radius": 0.8, "isTrigger": true, "offset": [0, 0.2] }
#pragma once
#include "engine/physics/Collider.h"

namespace sw {

class CircleCollider : public Collider {
 public:
  float radius = 0.5f;

  Shape WorldShape() const override;

  static void Declare(Declaration<CircleCollider>& d) {
    DeclareCommon(d);
    d.Field("radius", &CircleCollider::radius);
  }
};

}  // namespace sw
