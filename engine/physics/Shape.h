// Shape: a collider's world-space geometry for one moment (a circle, or a box that may be rotated),
// with the overlap and containment tests the physics needs. Plain values, so a step can take a
// snapshot of every collider and test pairs without touching the scene again.
//
//   Shape a = Shape::Circle({0, 0}, 1), b = Shape::Box({1.5f, 0}, {1, 1}, 45);
//   if (a.Overlaps(b)) ...
#pragma once
#include <algorithm>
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
  // How far either shape may be moved, in any direction and without turning or resizing, before
  // Overlaps(other) could give another answer: a lower bound, less a margin for rounding (0 when they
  // just touch). Every distance it is made of changes by at most the distance moved.
  float Clearance(const Shape& other) const;
  // Overlaps(other), lowering `clearance` to Clearance(other) where that is smaller (nothing to lower
  // from 0); between circles without the root unless it matters.
  bool Overlaps(const Shape& other, float& clearance) const {
    if (!(clearance > 0)) return Overlaps(other);
    if (kind == Kind::Circle && other.kind == Kind::Circle) {
      const float r = Radius() + other.Radius(), d2 = (other.center - center).LengthSquared();
      const float slack = RoundingSlack(other), far = r + clearance + slack, near = r - clearance - slack;
      if (d2 < far * far && (near <= 0 || d2 > near * near))
        clearance = std::min(clearance, Clearance(other));
      return d2 <= r * r;
    }
    clearance = std::min(clearance, Clearance(other));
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
  // What Clearance keeps clear of: the overlap test's rounding, which grows with the coordinates.
  float RoundingSlack(const Shape& o) const {
    return 1e-5f * (1 + std::fabs(center.x) + std::fabs(center.y) + std::fabs(o.center.x) +
                    std::fabs(o.center.y) + halfSize.x + halfSize.y + o.halfSize.x + o.halfSize.y);
  }
  Aabb BoxBounds() const;
  bool OverlapsWithBox(const Shape& other) const;
};

}  // namespace sw
