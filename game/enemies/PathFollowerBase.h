// PathFollowerBase: what PathFollower and PathFollower2 share. A follower walks its own copy of the
// path of the object named by PathObjectName(), shifted by a random offset, at `Speed` units of curve
// per second, one physics step at a time; it does not carry the overshoot past a segment's end into
// the next one. The two followers are separate classes (not one derived from the other), so asking an
// object for its PathFollower never finds a PathFollower2.
//
// A scene without the path object, or a path without a segment, is logged once per follower, which
// then stays where it is as if it had arrived.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "game/enemies/PathCreator.h"

namespace sw {

class PathFollowerBase : public Component {
 public:
  float Speed = 1;
  float OffsetAmount = 0;
  Vec2 PositionOffset;
  Ref<PathCreator> path;  // the creator whose path is followed (read only; looked up at every enable)
  int32_t segmentIndex = 0;
  Vec2 A, B, C, D;
  Vec2 v1, v2, v3;
  float t = 0;

  // Below this share of its control net's length per unit of t, the curve counts as stalled (a control
  // point on its anchor) and the step is found without dividing by the derivative.
  static constexpr float stallShare = 0.1f;

  static Vec2 EvaluateCubic(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float t);
  static Vec2 EvaluateQuadratic(Vec2 a, Vec2 b, Vec2 c, float t);
  // The signed angle in degrees between the two directions, positive when b lies clockwise of a; 0 when
  // either has no direction.
  static float Angle(Vec2 a, Vec2 b);

  // Walked to the end, or nothing to walk.
  bool HasArrived() const;

  void OnEnable() override;
  void OnPhysicsStep() override;

 protected:
  virtual const char* PathObjectName() const = 0;

  template <class T>
  static void DeclareFollower(Declaration<T>& d) {
    d.Field("Speed", &PathFollowerBase::Speed).Field("OffsetAmount", &PathFollowerBase::OffsetAmount);
  }

 private:
  void RecomputeSegment();
  float StepAlongChord(float distance, float net) const;
  const PathBase* Walked() const;
  bool reportedMissing_ = false;
};

}  // namespace sw
