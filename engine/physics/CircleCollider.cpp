/*
 * Builds the world circle afresh from the object's placement at each call.
 */
#include "engine/physics/CircleCollider.h"

#include <algorithm>
#include <cmath>

namespace sw {

SW_COMPONENT(CircleCollider)

Shape CircleCollider::WorldShape() const {
  Placement p = Place();
  // Mirroring makes a scale negative: (-2, 1) gives 2, not 1.
  float scale = std::max(std::fabs(p.scale.x), std::fabs(p.scale.y));
  return Shape::Circle(p.center, std::max(0.0f, radius) * scale);
}

}  // namespace sw
