/*
 * Turns the box's size and its object's placement into a world shape.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

namespace sw {

SW_COMPONENT(BoxCollider)

Shape BoxCollider::WorldShape() const {
  Placement p = Place();
  // Size 2 at scale -3 gives half extent 3; a negative size gives 0.
  Vec2 half{std::max(0.0f, size.x) * std::fabs(p.scale.x) / 2,
            std::max(0.0f, size.y) * std::fabs(p.scale.y) / 2};
  return Shape::Box(p.center, half, p.rotation);
}

}  // namespace sw
