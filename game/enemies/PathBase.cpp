/*
 * Edits, checks and samples a path of cubic Bezier segments kept in one flat point list. Every
 * third point from index 0 is an anchor and the two between are controls, so an open path has 3n +
 * 1 points and a closed one 3n, its last segment running back to point 0. Point access goes
 * through At, which throws on a bad index, with LoopIndex wrapping around the ends of a closed
 * path. With autoSetControlPoints on, moving, adding and splitting recompute the nearby controls
 * from the anchors.
 */
#include "game/enemies/PathBase.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>

// The same float results on every target: no fused multiply-adds.
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#endif

namespace sw {
namespace {

// The clamp matters to CalculateEvenlySpacedPoints, whose last t can pass 1: the curve then gives
// its end point instead of running beyond it.
Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * Clamp01(t); }

// A template so that both JSON types share the same checks. The fail helper throws, so the code
// after a failed check can rely on it. A missing flag counts as false, while points must be
// present.
template <typename Json>
PathBase ReadPath(const Json& data) {
  auto fail = [](const std::string& why) { throw std::invalid_argument("pathBase: " + why); };
  if (!data.is_object()) fail("expected an object");
  auto flag = [&](const char* name) {
    auto it = data.find(name);
    if (it == data.end()) return false;
    if (!it->is_boolean()) fail(std::string(name) + " is not true or false");
    return it->template get<bool>();
  };
  PathBase path;
  path.isClosed = flag("isClosed");
  path.autoSetControlPoints = flag("autoSetControlPoints");
  auto points = data.find("points");
  if (points == data.end() || !points->is_array()) fail("points is missing or not a list");
  for (size_t i = 0; i < points->size(); ++i) {
    const auto& p = (*points)[i];
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
      fail("points[" + std::to_string(i) + "] is not a pair of numbers [x, y]");
    Vec2 point(p[0].template get<float>(), p[1].template get<float>());
    // A number that fits a double, such as 1e39, can still become infinite as a float.
    if (!std::isfinite(point.x) || !std::isfinite(point.y))
      fail("points[" + std::to_string(i) + "] is too large for a float");
    path.points.push_back(point);
  }
  int n = path.NumPoints();
  // For example, 6 points make a closed path of two segments and 7 an open one of two.
  bool fits = path.isClosed ? n >= 3 && n % 3 == 0 : n >= 4 && n % 3 == 1;
  if (!fits)
    fail(std::string(path.isClosed ? "a closed path has 3n points (n >= 1)"
                                   : "an open path has 3n + 1 points (n >= 1)") +
         ", this one has " + std::to_string(n));
  return path;
}

}  // namespace

// The smallest open path: one S-shaped segment, two units wide, around the center.
PathBase::PathBase(Vec2 center)
    : points{center + Vec2(-1, 0), center + Vec2(-0.5f, 0.5f), center + Vec2(0.5f, -0.5f),
             center + Vec2(1, 0)} {}

PathBase PathBase::FromJson(const nlohmann::json& data) { return ReadPath(data); }
PathBase PathBase::FromJson(const nlohmann::ordered_json& data) { return ReadPath(data); }

const Vec2& PathBase::At(int i) const {
  if (i < 0 || i >= NumPoints())
    throw std::out_of_range("path point " + std::to_string(i) + " of " + std::to_string(NumPoints()));
  return points[size_t(i)];
}

Vec2& PathBase::At(int i) { return const_cast<Vec2&>(std::as_const(*this).At(i)); }

// Adds the count only once, so i may go down to minus the count: with 6 points, -1 gives 5 and 6
// gives 0.
int PathBase::LoopIndex(int i) const {
  if (points.empty()) throw std::out_of_range("path has no points");
  return (i + NumPoints()) % NumPoints();
}

void PathBase::RemoveRange(int index, int count) {
  if (index < 0 || count < 0 || index + count > NumPoints())
    throw std::out_of_range("path points " + std::to_string(index) + ".." +
                            std::to_string(index + count - 1) + " of " + std::to_string(NumPoints()));
  points.erase(points.begin() + index, points.begin() + index + count);
}

Vec2 PathBase::EvaluateQuadratic(Vec2 a, Vec2 b, Vec2 c, float t) {
  return Lerp(Lerp(a, b, t), Lerp(b, c, t), t);
}

Vec2 PathBase::EvaluateCubic(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float t) {
  return Lerp(EvaluateQuadratic(a, b, c, t), EvaluateQuadratic(b, c, d, t), t);
}

void PathBase::SetIsClosed(bool value) {
  if (isClosed == value) return;
  isClosed = value;
  if (isClosed) {
    // The closing segment needs two controls. Each mirrors the existing control across its anchor,
    // first the last anchor and then point 0, so the curve passes through both without a kink.
    points.push_back(At(NumPoints() - 1) * 2 - At(NumPoints() - 2));
    points.push_back(At(0) * 2 - At(1));
    if (autoSetControlPoints) {
      AutoSetAnchorControlPoints(0);
      AutoSetAnchorControlPoints(NumPoints() - 3);
    }
  } else {
    // The last two points are the closing segment's controls; without them the list ends on an
    // anchor again.
    RemoveRange(NumPoints() - 2, 2);
    if (autoSetControlPoints) AutoSetStartAndEndControls();
  }
}

void PathBase::SetAutoSetControlPoints(bool value) {
  if (autoSetControlPoints == value) return;
  autoSetControlPoints = value;
  // Turning this on overwrites controls placed by hand; turning it off leaves them where they are.
  if (autoSetControlPoints) AutoSetAllControlPoints();
}

void PathBase::AddSegment(Vec2 anchorPos) {
  Vec2 c1 = At(NumPoints() - 1) * 2 - At(NumPoints() - 2);
  points.push_back(c1);
  points.push_back((c1 + anchorPos) * 0.5f);
  points.push_back(anchorPos);
  if (autoSetControlPoints) AutoSetAllAffectedControlPoints(NumPoints() - 1);
}

void PathBase::SplitSegment(Vec2 anchorPos, int segmentIndex) {
  // The new trio goes between the segment's two controls. Splitting segment 0 inserts at 2, so the
  // new anchor is point 3, with its controls at 2 and 4. Those start as placeholders, which is why
  // they are computed even when autoSetControlPoints is off.
  int at = 3 * segmentIndex + 2;
  if (at < 0 || at > NumPoints())
    throw std::out_of_range("path segment " + std::to_string(segmentIndex) + " of " +
                            std::to_string(NumSegments()));
  points.insert(points.begin() + at, {Vec2(), anchorPos, Vec2()});
  if (autoSetControlPoints)
    AutoSetAllAffectedControlPoints(at + 1);
  else
    AutoSetAnchorControlPoints(at + 1);
}

void PathBase::DeleteSegment(int anchorIndex) {
  if (!(NumSegments() > 2 || (!isClosed && NumSegments() > 1))) return;
  if (anchorIndex == 0) {
    // On a closed path the last point is the control leading into anchor 0. Anchor 3 is about to
    // become the first, so its incoming control, point 2, is saved there before the removal.
    if (isClosed) At(NumPoints() - 1) = At(2);
    RemoveRange(0, 3);
  } else if (anchorIndex == NumPoints() - 1 && !isClosed) {
    RemoveRange(anchorIndex - 2, 3);
  } else {
    // An inner anchor goes together with the control on either side of it, which joins its
    // neighbours with the outer controls they already had.
    RemoveRange(anchorIndex - 1, 3);
  }
}

std::array<Vec2, 4> PathBase::GetPointsInSegment(int i) const {
  return {At(i * 3), At(i * 3 + 1), At(i * 3 + 2), At(LoopIndex(i * 3 + 3))};
}

void PathBase::MovePoint(int i, Vec2 pos) {
  At(i);  // an index outside the list fails even where the move would be refused
  bool isAnchor = i % 3 == 0;
  if (!isAnchor && autoSetControlPoints) return;
  Vec2 deltaMove = pos - At(i);
  At(i) = pos;
  if (autoSetControlPoints) {
    AutoSetAllAffectedControlPoints(i);
    return;
  }
  int count = NumPoints();
  if (isAnchor) {
    // Both controls move along with their anchor, which keeps the curve's shape around it.
    if (i + 1 < count || isClosed) At(LoopIndex(i + 1)) += deltaMove;
    if (i - 1 >= 0 || isClosed) At(LoopIndex(i - 1)) += deltaMove;
    return;
  }
  bool nextPointIsAnchor = (i + 1) % 3 == 0;
  // Finds the control across the shared anchor: moving point 2 affects 4 around anchor 3, and
  // moving 4 affects 2. That control is turned to stay in line with the moved one but keeps its
  // own distance from the anchor.
  int correspondingControlIndex = nextPointIsAnchor ? i + 2 : i - 2;
  int anchorIndex = nextPointIsAnchor ? i + 1 : i - 1;
  if ((correspondingControlIndex >= 0 && correspondingControlIndex < count) || isClosed) {
    Vec2 anchor = At(LoopIndex(anchorIndex));
    Vec2& opposite = At(LoopIndex(correspondingControlIndex));
    float dst = (anchor - opposite).Length();
    Vec2 dir = (anchor - pos).Normalized();
    opposite = anchor + dir * dst;
  }
}

int PathBase::SegmentDivisions(const std::array<Vec2, 4>& p, float resolution) {
  float controlNetLength =
      Vec2::Distance(p[0], p[1]) + Vec2::Distance(p[1], p[2]) + Vec2::Distance(p[2], p[3]);
  // A rough length, the chord plus half the control polygon. Points at x 0, 1, 2 and 3 give 3 +
  // 1.5 = 4.5, so 45 divisions at resolution 1.
  float estimatedCurveLength = Vec2::Distance(p[0], p[3]) + controlNetLength * 0.5f;
  float divisions = std::ceil(estimatedCurveLength * resolution * 10);
  // Written as a negation so that NaN is refused too, before the cast to int.
  if (!(divisions >= 0 && divisions <= float(maxDivisions)))
    throw std::invalid_argument("path segment too long or not finite for resolution " +
                                std::to_string(resolution));
  return int(divisions);
}

std::vector<Vec2> PathBase::CalculateEvenlySpacedPoints(float spacing, float resolution) const {
  // Zero, negative or non-finite values would never finish (or never start) the walk.
  if (!(spacing > 0) || !std::isfinite(spacing) || !(resolution > 0) || !std::isfinite(resolution))
    throw std::invalid_argument("spacing and resolution must be positive and finite");
  std::vector<Vec2> evenlySpacedPoints{At(0)};
  Vec2 previousPoint = At(0);
  float dstSinceLastEvenPoint = 0;
  for (int segmentIndex = 0; segmentIndex < NumSegments(); ++segmentIndex) {
    std::array<Vec2, 4> p = GetPointsInSegment(segmentIndex);
    int divisions = SegmentDivisions(p, resolution);
    // A segment whose points all coincide has 0 divisions; the step is then infinite and the loop
    // ends after one sample.
    float step = 1.0f / float(divisions);
    float t = 0;
    while (t <= 1) {
      t += step;
      Vec2 pointOnCurve = EvaluateCubic(p[0], p[1], p[2], p[3], t);
      dstSinceLastEvenPoint += Vec2::Distance(previousPoint, pointOnCurve);
      // One sample may cover several spacings. With spacing 1 and 2.5 walked, points are placed
      // 1.5 and then 0.5 back from the sample, and the remaining 0.5 carries over, across segments
      // too.
      while (dstSinceLastEvenPoint >= spacing) {
        float overshootDst = dstSinceLastEvenPoint - spacing;
        // A spacing below the float resolution of the distance walked would repeat forever.
        if (!(overshootDst < dstSinceLastEvenPoint))
          throw std::invalid_argument("spacing too small for this path");
        Vec2 newEvenlySpacedPoint = pointOnCurve + (previousPoint - pointOnCurve).Normalized() * overshootDst;
        evenlySpacedPoints.push_back(newEvenlySpacedPoint);
        dstSinceLastEvenPoint = overshootDst;
        previousPoint = newEvenlySpacedPoint;
      }
      previousPoint = pointOnCurve;
    }
  }
  return evenlySpacedPoints;
}

void PathBase::AutoSetAllAffectedControlPoints(int updatedAnchorIndex) {
  for (int i = updatedAnchorIndex - 3; i <= updatedAnchorIndex + 3; i += 3)
    if ((i >= 0 && i < NumPoints()) || isClosed) AutoSetAnchorControlPoints(LoopIndex(i));
  // Runs last because an end anchor of an open path has one neighbour, and its control is placed
  // differently.
  AutoSetStartAndEndControls();
}

void PathBase::AutoSetAllControlPoints() {
  for (int i = 0; i < NumPoints(); i += 3) AutoSetAnchorControlPoints(i);
  AutoSetStartAndEndControls();
}

// Lines up both controls along one direction through the anchor, each at half the distance to the
// neighbour on its side. With the anchor at x 0 and neighbours at -2 and 4, the controls land at
// -1 and 2.
void PathBase::AutoSetAnchorControlPoints(int anchorIndex) {
  Vec2 anchorPos = At(anchorIndex);
  Vec2 dir;
  float neighbourDistances[2] = {0, 0};
  if (anchorIndex - 3 >= 0 || isClosed) {
    Vec2 offset = At(LoopIndex(anchorIndex - 3)) - anchorPos;
    dir += offset.Normalized();
    neighbourDistances[0] = offset.Length();
  }
  if (anchorIndex + 3 < NumPoints() || isClosed) {
    Vec2 offset = At(LoopIndex(anchorIndex + 3)) - anchorPos;
    dir -= offset.Normalized();
    // Negative, so that the same dir sends the second control the opposite way from the first.
    neighbourDistances[1] = -offset.Length();
  }
  dir = dir.Normalized();
  for (int j = 0; j < 2; ++j) {
    int controlIndex = anchorIndex + j * 2 - 1;
    if ((controlIndex >= 0 && controlIndex < NumPoints()) || isClosed)
      At(LoopIndex(controlIndex)) = anchorPos + dir * neighbourDistances[j] * 0.5f;
  }
}

void PathBase::AutoSetStartAndEndControls() {
  if (isClosed) return;
  int count = NumPoints();
  // Puts each end control midway between its anchor and the segment's other control. With only 4
  // points the second line reads the point the first has just set, so their order affects the
  // result.
  At(1) = (At(0) + At(2)) * 0.5f;
  At(count - 2) = (At(count - 1) + At(count - 3)) * 0.5f;
}

}  // namespace sw
