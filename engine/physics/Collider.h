// Collider: the base of the shapes an object can have in the physics (CircleCollider, BoxCollider).
// The world shape follows the object's position, rotation and scale, moved by `offset` in the
// object's own frame; fields are read again on every step and query, so changing them counts from
// the next one. A trigger reports OnTriggerBegin/End; two solid colliders report OnCollisionBegin.
// An enabled collider on an active object is in the physics; its object moves only with a Body.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/data/Declaration.h"
#include "engine/physics/Shape.h"

namespace sw {

class Collider : public Component {
 public:
  Vec2 offset;
  bool isTrigger = false;

  // The collider's shape in world space, now.
  virtual Shape WorldShape() const = 0;
  bool OverlapPoint(Vec2 worldPoint) const { return WorldShape().Contains(worldPoint); }

  // Joins or leaves the physics; the world calls it around OnEnable/OnDisable (which stay free for subclasses).
  static void AttachToEngine(Component& c, bool attached);

 protected:
  template <class T>
  static void DeclareCommon(Declaration<T>& d) {
    d.Field("offset", &Collider::offset).Field("isTrigger", &Collider::isTrigger);
  }
  // The centre of the shape (the object's point at `offset`), the world rotation and the scale.
  struct Placement {
    Vec2 center;
    float rotation;
    Vec2 scale;
  };
  Placement Place() const;

 private:
  friend class Physics;
  uint32_t registration_ = 0;  // nonzero while in the physics: the serial of this registration
  uint32_t index_ = 0;         // the physics' entry
};

}  // namespace sw
