// Collider: the base of the shapes an object can have in the physics (CircleCollider, BoxCollider).
// The world shape follows the object's position, rotation and scale, moved by `offset` in the
// object's own frame; fields are read again on every step and query, so changing them counts from
// the next one. A trigger reports OnTriggerBegin/End; two solid colliders report OnCollisionBegin.
// An enabled collider on an active object is in the physics; its object moves only with a Body.
//
// Layers: a collider sits in one layer and meets the layers of its mask; two colliders meet only when
// each one's mask holds the other's layer. Data names them (the table is in CollisionLayers.h):
//   "layer": "enemy"                                  missing: "default"
//   "mask": ["turret", "building", "area", "base"]    missing: every layer; []: none
// A layer or mask changed at run time counts from the next step, for contacts and queries alike.
#pragma once
#include <cmath>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Declaration.h"
#include "engine/physics/CollisionLayers.h"
#include "engine/physics/Shape.h"

namespace sw {

class Collider : public Component {
 public:
  Vec2 offset;
  bool isTrigger = false;
  CollisionLayer layer;
  CollisionMask mask;

  // The collider's shape in world space, now.
  virtual Shape WorldShape() const = 0;
  bool OverlapPoint(Vec2 worldPoint) const { return WorldShape().Contains(worldPoint); }

  // Joins or leaves the physics; the world calls it around OnEnable/OnDisable (which stay free for
  // subclasses).
  static void AttachToEngine(Component& c, bool attached);

 protected:
  template <class T>
  static void DeclareCommon(Declaration<T>& d) {
    d.Field("offset", &Collider::offset)
        .Field("isTrigger", &Collider::isTrigger)
        .Field("layer", &Collider::layer)
        .Field("mask", &Collider::mask);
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
  uint32_t index_ = 0;         // the physics' slot
};

// Inline: every step reads it for every collider.
inline Collider::Placement Collider::Place() const {
  const SceneObject& o = Object();
  // A root object's world transform is its local one.
  Placement p = o.Parent() ? Placement{o.Position().XY(), o.Rotation(), o.LossyScale()}
                           : Placement{o.LocalPosition().XY(), o.LocalRotation(), o.LocalScale()};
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
