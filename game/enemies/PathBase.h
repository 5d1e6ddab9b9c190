// A 2D path of cubic Bezier segments, as plain data. `points` holds the anchors (every third point,
// index 3k) with the two control points between neighbouring anchors:
//
//   open, n segments:   A0 c c A1 c c A2 ... An         3n + 1 points
//   closed, n segments: A0 c c A1 ... A(n-1) c c        3n points; the last two lead back to A0
//
// The followers only read NumSegments and GetPointsInSegment; the editing operations serve authoring.
// Everything is computed in 32-bit floats. An index outside the list throws std::out_of_range; the path
// keeps whatever the operation had already changed by then.
#pragma once
#include <array>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/core/Math.h"

namespace sw {

class PathBase {
 public:
  // An empty path: what a loader fills in.
  PathBase() = default;
  // One open segment around `center`: center + (-1, 0), (-0.5, 0.5), (0.5, -0.5), (1, 0).
  explicit PathBase(Vec2 center);

  // Reads {"points": [[x, y], ...], "isClosed": bool, "autoSetControlPoints": bool}. The fields are
  // taken as stored (a closed path is stored with its closing points), nothing is recomputed. Throws
  // std::invalid_argument naming the fault when the data is not such a path.
  static PathBase FromJson(const nlohmann::json& data);
  static PathBase FromJson(const nlohmann::ordered_json& data);

  const Vec2& operator[](int i) const { return At(i); }
  int NumPoints() const { return int(points.size()); }
  int NumSegments() const { return NumPoints() / 3; }

  bool IsClosed() const { return isClosed; }
  void SetIsClosed(bool value);
  bool AutoSetControlPoints() const { return autoSetControlPoints; }
  void SetAutoSetControlPoints(bool value);

  void AddSegment(Vec2 anchorPos);
  void SplitSegment(Vec2 anchorPos, int segmentIndex);
  void DeleteSegment(int anchorIndex);
  std::array<Vec2, 4> GetPointsInSegment(int i) const;
  void MovePoint(int i, Vec2 pos);
  std::vector<Vec2> CalculateEvenlySpacedPoints(float spacing, float resolution = 1) const;

  // How many steps CalculateEvenlySpacedPoints takes along a segment: its estimated length (chord plus
  // half the control net) times resolution times 10, rounded up.
  static int SegmentDivisions(const std::array<Vec2, 4>& segment, float resolution);
  // Finer than this the float steps along a segment would stop advancing.
  static constexpr int maxDivisions = 1 << 20;

  static Vec2 EvaluateQuadratic(Vec2 a, Vec2 b, Vec2 c, float t);
  static Vec2 EvaluateCubic(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float t);

  std::vector<Vec2> points;
  bool isClosed = false;
  bool autoSetControlPoints = false;

 private:
  void AutoSetAllAffectedControlPoints(int updatedAnchorIndex);
  void AutoSetAllControlPoints();
  void AutoSetAnchorControlPoints(int anchorIndex);
  void AutoSetStartAndEndControls();
  int LoopIndex(int i) const;
  const Vec2& At(int i) const;
  Vec2& At(int i);
  void RemoveRange(int index, int count);
};

}  // namespace sw
