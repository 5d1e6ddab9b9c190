/*
 * Answers exact geometry questions about circles and turned boxes: whether two overlap, whether a
 * point is inside, which point is nearest, and how far a shape may move before the overlap answer
 * can change. Tests of a point or circle against a box first carry the point into the box's own
 * axes, where the box is a plain range around zero. Two boxes are compared by the gaps between
 * their projections, which the overlap test and the clearance both read. The distances hold only
 * while a box's axis has unit length.
 */
#include "engine/physics/Shape.h"

#include <algorithm>
#include <cmath>

namespace sw {
namespace {
Vec2 Perp(Vec2 v) { return {-v.y, v.x}; }

// The box's coordinates of a world point.
Vec2 ToLocal(const Shape& box, Vec2 p) {
  Vec2 d = p - box.center;
  return {Vec2::Dot(d, box.axis), Vec2::Dot(d, Perp(box.axis))};
}

// Half sizes must be zero or more: std::clamp is undefined when its low bound lies above its high
// one.
Vec2 ClampToBox(const Shape& box, Vec2 local) {
  return {std::clamp(local.x, -box.halfSize.x, box.halfSize.x),
          std::clamp(local.y, -box.halfSize.y, box.halfSize.y)};
}

bool CircleBox(const Shape& circle, const Shape& box) {
  Vec2 local = ToLocal(box, circle.center);
  // From the box's nearest point to the circle's centre; zero when the centre is inside. With half
  // size {1, 1}, a centre at local {3, 0} clamps to {1, 0}, so radius 2 just touches (4 <= 4).
  Vec2 d = local - ClampToBox(box, local);
  return d.LengthSquared() <= circle.Radius() * circle.Radius();
}

// Separating axes: the two axes of each box. Per axis, the gap between the two projections (above 0:
// apart along it).
template <class F>
void ForEachAxisGap(const Shape& a, const Shape& b, F&& f) {
  Vec2 d = b.center - a.center;
  const Vec2 axes[4] = {a.axis, Perp(a.axis), b.axis, Perp(b.axis)};
  for (Vec2 n : axes) {
    float ra =
        a.halfSize.x * std::fabs(Vec2::Dot(n, a.axis)) + a.halfSize.y * std::fabs(Vec2::Dot(n, Perp(a.axis)));
    float rb =
        b.halfSize.x * std::fabs(Vec2::Dot(n, b.axis)) + b.halfSize.y * std::fabs(Vec2::Dot(n, Perp(b.axis)));
    if (!f(std::fabs(Vec2::Dot(d, n)) - (ra + rb))) return;
  }
}

bool BoxBox(const Shape& a, const Shape& b) {
  bool apart = false;
  // The first axis with a gap settles the answer, so returning false there skips the rest. A gap
  // of exactly 0 is touching and counts as overlap.
  ForEachAxisGap(a, b, [&](float gap) { return !(apart = gap > 0); });
  return !apart;
}

// Apart along one axis, they stay apart while the widest gap lasts; overlapping along all four, they
// go on overlapping while the narrowest overlap does.
float BoxBoxClearance(const Shape& a, const Shape& b) {
  float widestGap = -INFINITY, narrowestOverlap = INFINITY;
  ForEachAxisGap(a, b, [&](float gap) {
    widestGap = std::max(widestGap, gap);
    narrowestOverlap = std::min(narrowestOverlap, -gap);
    return true;
  });
  // Unturned boxes of half size {1, 1} with centres 5 apart along x have gaps 3 and -2, giving 3;
  // at 1.5 apart the gaps are -0.5 and -2, giving 0.5.
  return widestGap > 0 ? widestGap : narrowestOverlap;
}

float CircleBoxClearance(const Shape& circle, const Shape& box) {
  Vec2 local = ToLocal(box, circle.center);
  // A centre inside the box is at distance 0, so the result is the radius: the centre must get at
  // least that far outside before the overlap ends.
  return std::fabs((local - ClampToBox(box, local)).Length() - circle.Radius());
}
}  // namespace

Shape Shape::Box(Vec2 center, Vec2 halfSize, float degrees) {
  Shape s;
  s.kind = Kind::Box;
  s.center = center;
  s.halfSize = halfSize;
  // At zero degrees the default axis {1, 0} stays, exact and without trigonometry.
  if (degrees != 0) {
    float r = degrees * kDegToRad;
    s.axis = {std::cos(r), std::sin(r)};
  }
  return s;
}

Aabb Shape::BoxBounds() const {
  float c = std::fabs(axis.x), s = std::fabs(axis.y);
  Vec2 extent{c * halfSize.x + s * halfSize.y, s * halfSize.x + c * halfSize.y};
  return {center - extent, center + extent};
}

bool Shape::Contains(Vec2 p) const {
  if (kind == Kind::Circle) return (p - center).LengthSquared() <= Radius() * Radius();
  Vec2 local = ToLocal(*this, p);
  return std::fabs(local.x) <= halfSize.x && std::fabs(local.y) <= halfSize.y;
}

bool Shape::OverlapsWithBox(const Shape& o) const {
  if (kind == Kind::Circle) return CircleBox(*this, o);
  if (o.kind == Kind::Circle) return CircleBox(o, *this);
  return BoxBox(*this, o);
}

float Shape::Clearance(const Shape& o) const {
  float clearance;
  if (kind == Kind::Circle && o.kind == Kind::Circle)
    clearance = std::fabs((o.center - center).Length() - (Radius() + o.Radius()));
  else if (kind == Kind::Circle)
    clearance = CircleBoxClearance(*this, o);
  else if (o.kind == Kind::Circle)
    clearance = CircleBoxClearance(o, *this);
  else
    clearance = BoxBoxClearance(*this, o);
  const float rest = clearance - RoundingSlack(o);
  return rest > 0 ? rest : 0;  // NaN too
}

Vec2 Shape::ClosestPoint(Vec2 p) const {
  if (Contains(p)) return p;
  // Contains has already taken a point at the centre, so the direction here has a length to
  // normalize.
  if (kind == Kind::Circle) return center + (p - center).Normalized() * Radius();
  Vec2 local = ClampToBox(*this, ToLocal(*this, p));
  return center + axis * local.x + Perp(axis) * local.y;
}

}  // namespace sw
