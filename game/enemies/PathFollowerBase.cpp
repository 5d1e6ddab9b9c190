#include "game/enemies/PathFollowerBase.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace sw {

Vec2 PathFollowerBase::EvaluateCubic(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float t) {
  return PathBase::EvaluateCubic(a, b, c, d, t);
}

Vec2 PathFollowerBase::EvaluateQuadratic(Vec2 a, Vec2 b, Vec2 c, float t) {
  return PathBase::EvaluateQuadratic(a, b, c, t);
}

float PathFollowerBase::Angle(Vec2 a, Vec2 b) {
  Vec2 na = a.Normalized(), nb = b.Normalized();
  return std::atan2(na.y * nb.x - na.x * nb.y, Vec2::Dot(na, nb)) * 57.29578f;
}

const PathBase* PathFollowerBase::Walked() const {
  PathCreator* creator = path.Get();
  return creator ? &creator->pathBase : nullptr;
}

bool PathFollowerBase::HasArrived() const {
  const PathBase* p = Walked();
  return !p || segmentIndex >= p->NumSegments();
}

void PathFollowerBase::RecomputeSegment() {
  auto points = Walked()->GetPointsInSegment(segmentIndex);
  A = points[0] + PositionOffset;
  B = points[1] + PositionOffset;
  C = points[2] + PositionOffset;
  D = points[3] + PositionOffset;
  v1 = A * -3 + B * 9 - C * 9 + D * 3;
  v2 = A * 6 - B * 12 + C * 6;
  v3 = A * -3 + B * 3;
  t = 0;
}

void PathFollowerBase::OnEnable() {
  SceneObject* holder = GetWorld().Find(PathObjectName());
  path = holder ? holder->GetComponent<PathCreator>() : nullptr;
  segmentIndex = 0;
  t = 0;
  // The draw order matters for seeded runs: the point first, then its length.
  Vec2 u = GetWorld().random.InsideUnitCircle();
  float m = GetWorld().random.Range(-OffsetAmount, OffsetAmount);
  PositionOffset = u * m;
  const PathBase* p = Walked();
  if (!p || p->NumSegments() == 0) {
    if (!reportedMissing_) {
      reportedMissing_ = true;
      Log::Error(std::string(Type().name) + " on " + Object().Path() +
                 (p ? std::string(": the path of \"") + PathObjectName() + "\" has no segment"
                    : std::string(": no object \"") + PathObjectName() + "\" with a PathCreator") +
                 "; it stays where it is");
    }
    return;
  }
  RecomputeSegment();
  Object().SetPosition({A.x, A.y, 1});
}

// Near a control point that sits on its anchor the derivative vanishes, and dividing by it would throw
// the walker across the segment (or make t NaN). There the step in t is searched instead: the one whose
// straight move from the current point is `distance` (or the rest of the segment, when that is shorter).
float PathFollowerBase::StepAlongChord(float distance, float net) const {
  Vec2 from = EvaluateCubic(A, B, C, D, t);
  auto moved = [&](float dt) { return (EvaluateCubic(A, B, C, D, t + dt) - from).Length(); };
  float lo = 0, hi = distance / net;
  while (t + hi < 1 && moved(hi) < distance) {
    lo = hi;
    hi *= 2;
  }
  if (t + hi >= 1 && moved(1 - t) <= distance) return 1 - t;
  for (int i = 0; i < 16; ++i) {
    float mid = (lo + hi) * 0.5f;
    (moved(mid) < distance ? lo : hi) = mid;
  }
  return hi;
}

void PathFollowerBase::OnPhysicsStep() {
  const PathBase* p = Walked();
  if (!p || segmentIndex >= p->NumSegments()) return;
  if (t >= 1) {
    ++segmentIndex;
    if (segmentIndex >= p->NumSegments()) return;
    RecomputeSegment();
  }
  float distance = DeltaTime() * Speed;
  Vec2 velocity = v1 * (t * t) + v2 * t + v3;
  float rate = velocity.Length();
  float net = (B - A).Length() + (C - B).Length() + (D - C).Length();
  if (!(distance > 0)) {
    // No speed (0, below it, or not a number) moves nothing; dividing it by a vanished derivative (a
    // control point on its anchor, at t = 0) would make t NaN.
  } else if (net <= 1e-6f) {
    t = 1;  // a segment that is a single point: nothing to walk
  } else if (rate < stallShare * net) {
    t += StepAlongChord(distance, net);
  } else {
    t = t + distance / rate;
  }
  Vec2 at = EvaluateCubic(A, B, C, D, t);
  Object().SetPosition({at.x, at.y, 1});
}

}  // namespace sw
