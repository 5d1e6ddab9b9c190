// BoxCollider: a rectangle of `size` (full width and height), scaled and rotated with its object.
//   { "type": "BoxCollider", "size": [2, 1], "offset": [0, 0.5] }
#pragma once
#include "engine/physics/Collider.h"

namespace sw {

class BoxCollider : public Collider {
 public:
  Vec2 size{1, 1};

  Shape WorldShape() const override;

  static void Declare(Declaration<BoxCollider>& d) {
    DeclareCommon(d);
    d.Field("size", &BoxCollider::size);
  }
};

}  // namespace sw
