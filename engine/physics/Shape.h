// Shape: a collider's world-space geometry for one moment (a circle, or a box that may be rotated),
// with the overlap and containment tests the physics needs. Plain values, so a step can take a
// snapshot of every collider and test pairs without touching the scene again.
//
//   Shape a = Shape::Circle({0, 0}, 1), b = Shape::Box({1.5f, 0}, {1, 1}, 45);
//   if (a.Overlaps(b)) ...
#pragma once
#include <cmath>
#include <cstdint>

#include "engine/core/Math.h"

namespace sw {

struct Aabb {
  Vec2 min, max;
  bool Overlaps(const Aabb& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
};

struct Shape {
  enum class Kind : uint8_t { Circle, Box };

  Kind kind = Kind::Circle;
  Vec2 center;
  Vec2 halfSize;    // a circle keeps its radius in x
  Vec2 axis{1, 0};  // a box's local x axis in world space (unit length)

  static Shape Circle(Vec2 center, float radius) {
    Shape s;
    s.center = center;
    s.halfSize = {radius, radius};
    return s;
  }
  static Shape Box(Vec2 center, Vec2 halfSize, float degrees);

  float Radius() const { return halfSize.x; }
  Aabb Bounds() const {
    if (kind == Kind::Circle) return {center - halfSize, center + halfSize};
    return BoxBounds();
  }
  // Touching counts: the tests are inclusive at the boundary.
  bool Contains(Vec2 point) const;
  bool Overlaps(const Shape& other) const {
    if (kind == Kind::Circle && other.kind == Kind::Circle) {  // most pairs: inline
      float r = Radius() + other.Radius();
      return (other.center - center).LengthSquared() <= r * r;
    }
    return OverlapsWithBox(other);
  }
  // The point of this shape nearest to `point` (the point itself when inside).
  Vec2 ClosestPoint(Vec2 point) const;
  // False for a shape at an infinite or undefined position (it overlaps nothing).
  bool IsFinite() const {
    return std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(halfSize.x) &&
           std::isfinite(halfSize.y) && std::isfinite(axis.x) && std::isfinite(axis.y);
  }

 private:
  Aabb BoxBounds() const;
  bool OverlapsWithBox(const Shape& other) const;
};

}  // namespace sw
