/*
 * Checks the editing, sampling and loading of a cubic Bezier path kept as one flat point list,
 * with anchors at indices divisible by three and two controls between neighbouring anchors. An
 * open path of n segments holds 3n + 1 points and a closed one 3n, its last segment wrapping round
 * to index 0. Most tests start from a small path, apply one edit and compare the whole list, so a
 * stray change to another point shows too. Exact comparison is used where the floats come out
 * exact, and ExpectNear where square roots or sums are involved. The last tests cover refusals:
 * bad indices, unusable spacing and malformed JSON must throw, and a bad index must also leave the
 * points alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "game/enemies/PathBase.h"

namespace sw {
namespace {

using Points = std::vector<Vec2>;

void ExpectNear(const Points& actual, const Points& expected, float tolerance = 1e-5f) {
  // Guards the indexing below. A failed ASSERT leaves only this helper, so the calling test
  // carries on with its next statement.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, tolerance) << "point " << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, tolerance) << "point " << i;
  }
}

// Two open segments along the x axis: anchors (-1, 0), (1, 0), (3, 0), controls as AddSegment made them.
PathBase TwoSegments() {
  PathBase path(Vec2(0, 0));
  // The last control (0.5, -0.5) mirrored through the anchor (1, 0) gives (1.5, 0.5). The second
  // new control is half way from there to the new anchor (3, 0), at (2.25, 0.25).
  path.AddSegment({3, 0});
  return path;
}

TEST(PathBaseTest, StartsAsOneOpenSegmentAroundTheCentre) {
  PathBase path(Vec2(2, -1));
  // The anchors lie one unit left and right of the centre, and the controls half a unit inwards,
  // one up and one down. For the centre (2, -1) that puts the first control at (1.5, -0.5).
  EXPECT_EQ(path.points, (Points{{1, -1}, {1.5f, -0.5f}, {2.5f, -1.5f}, {3, -1}}));
  EXPECT_EQ(path.NumSegments(), 1);
  EXPECT_FALSE(path.IsClosed());
  EXPECT_FALSE(path.AutoSetControlPoints());
}

TEST(PathBaseTest, ClosingAppendsTheReturnControlsAndOpeningRemovesThem) {
  PathBase path(Vec2(0, 0));
  const Points open = path.points;
  path.SetIsClosed(true);
  // Each appended control mirrors an existing one through its anchor: (0.5, -0.5) through (1, 0)
  // gives (1.5, 0.5), and (-0.5, 0.5) through (-1, 0) gives (-1.5, -0.5).
  EXPECT_EQ(path.points,
            (Points{{-1, 0}, {-0.5f, 0.5f}, {0.5f, -0.5f}, {1, 0}, {1.5f, 0.5f}, {-1.5f, -0.5f}}));
  EXPECT_EQ(path.NumPoints(), 6);
  EXPECT_EQ(path.NumSegments(), 2);
  // The fourth point of the closing segment would be index 6, which wraps round to the first
  // anchor.
  EXPECT_EQ(path.GetPointsInSegment(1),
            (std::array<Vec2, 4>{{{1, 0}, {1.5f, 0.5f}, {-1.5f, -0.5f}, {-1, 0}}}));
  path.SetIsClosed(true);
  EXPECT_EQ(path.NumPoints(), 6) << "closing a closed path changes nothing";
  // Opening drops exactly the two appended controls, so a round trip restores the original list.
  path.SetIsClosed(false);
  EXPECT_EQ(path.points, open);
}

TEST(PathBaseTest, AddSegmentMirrorsTheLastControlAndSplitPlacesTheNewAnchorsControls) {
  PathBase path = TwoSegments();
  EXPECT_EQ(path.points,
            (Points{{-1, 0}, {-0.5f, 0.5f}, {0.5f, -0.5f}, {1, 0}, {1.5f, 0.5f}, {2.25f, 0.25f}, {3, 0}}));
  path.SplitSegment({2, 2}, 1);  // between (1, 0) and (3, 0)
  ASSERT_EQ(path.NumSegments(), 3);
  // Segment 1 starts at index 3. The split adds three points, a control, the anchor and a control,
  // at indices 5 to 7.
  EXPECT_EQ(path[6], Vec2(2, 2));
  // Neighbours at (1, 0) and (3, 0): the bisector is horizontal, each control half way to its neighbour.
  ExpectNear({path[5], path[7]}, {{2 - std::sqrt(5.0f) / 2, 2}, {2 + std::sqrt(5.0f) / 2, 2}});
}

TEST(PathBaseTest, DeleteSegmentRefusesBelowTheMinimumAndOtherwiseRemovesTheAnchor) {
  PathBase one(Vec2(0, 0));
  // Indices 0 and 3 are the two anchors of the single segment. Deleting either would leave no
  // segment at all, so both calls do nothing.
  one.DeleteSegment(0);
  one.DeleteSegment(3);
  EXPECT_EQ(one.points, PathBase(Vec2(0, 0)).points) << "an open path keeps its one segment";

  PathBase closedTwo(Vec2(0, 0));
  closedTwo.SetIsClosed(true);
  const Points closedPoints = closedTwo.points;
  closedTwo.DeleteSegment(0);
  closedTwo.DeleteSegment(3);
  EXPECT_EQ(closedTwo.points, closedPoints) << "a closed path keeps its two segments";

  // What goes along with an anchor depends on its place: the first takes the two controls after
  // it, the last the two before it, and a middle one the control on each side. Each case removes
  // three points, which keeps the count at 3n + 1.
  PathBase first = TwoSegments();
  first.DeleteSegment(0);
  EXPECT_EQ(first.points, (Points{{1, 0}, {1.5f, 0.5f}, {2.25f, 0.25f}, {3, 0}}));
  PathBase last = TwoSegments();
  last.DeleteSegment(6);
  EXPECT_EQ(last.points, PathBase(Vec2(0, 0)).points);
  PathBase middle = TwoSegments();
  middle.DeleteSegment(3);
  EXPECT_EQ(middle.points, (Points{{-1, 0}, {-0.5f, 0.5f}, {2.25f, 0.25f}, {3, 0}}));

  // Closing the two segments makes three, with 9 points. Once anchor 0 is gone the loop returns to
  // (1, 0), so the last control has to be the one that led into that anchor, the old index 2.
  PathBase closedThree = TwoSegments();
  closedThree.SetIsClosed(true);
  const Vec2 secondControl = closedThree[2];
  closedThree.DeleteSegment(0);
  EXPECT_EQ(closedThree.NumSegments(), 2);
  EXPECT_EQ(closedThree[0], Vec2(1, 0));
  EXPECT_EQ(closedThree.points.back(), secondControl) << "the return control takes anchor 0's inner control";
}

TEST(PathBaseTest, MovingWithoutAutoDragsAnAnchorsControlsAndMirrorsAControl) {
  PathBase path = TwoSegments();
  // The anchor moves by (0, 1) and both neighbouring controls move by the same amount: (0.5, -0.5)
  // to (0.5, 0.5) and (1.5, 0.5) to (1.5, 1.5).
  path.MovePoint(3, {1, 1});
  EXPECT_EQ(path[2], Vec2(0.5f, 0.5f));
  EXPECT_EQ(path[4], Vec2(1.5f, 1.5f));

  path.MovePoint(2, {0, 1});  // the opposite control keeps its distance, on the line through the anchor
  // The opposite control was at (1.5, 1.5), a distance of sqrt(0.5) from the anchor (1, 1). The
  // moved control is now straight to the left, so the opposite one goes that same distance
  // straight to the right.
  ExpectNear({path[4]}, {{1 + std::sqrt(0.5f), 1}});
  path.MovePoint(1, {-2, 2});  // the first control has no opposite on an open path
  EXPECT_EQ(path[0], Vec2(-1, 0));
  EXPECT_EQ(path[1], Vec2(-2, 2));
}

TEST(PathBaseTest, TurningAutoOnPlacesEveryControlAndTurningItOffKeepsThem) {
  PathBase path = TwoSegments();
  path.SetAutoSetControlPoints(true);
  // The middle anchor's neighbours are 2 away on each side, so its controls go 1 out, to x = 0 and
  // x = 2. The end controls are then the midpoints of -1 and 0 and of 2 and 3.
  EXPECT_EQ(path.points, (Points{{-1, 0}, {-0.5f, 0}, {0, 0}, {1, 0}, {2, 0}, {2.5f, 0}, {3, 0}}));
  path.SetAutoSetControlPoints(false);
  EXPECT_EQ(path.points, (Points{{-1, 0}, {-0.5f, 0}, {0, 0}, {1, 0}, {2, 0}, {2.5f, 0}, {3, 0}}));
}

TEST(PathBaseTest, MovingWithAutoReplacesTheControlsOfTheAnchorAndItsNeighbours) {
  PathBase path = TwoSegments();
  path.SetAutoSetControlPoints(true);
  const Points before = path.points;
  path.MovePoint(2, {5, 5});
  path.MovePoint(4, {5, 5});
  EXPECT_EQ(path.points, before) << "controls are not moved by hand while auto is on";

  // The neighbours (-1, 0) and (3, 0) are each 2 * sqrt(2) away from the moved anchor, half of
  // which is h, and the bisector is horizontal. The first control is the midpoint of (-1, 0) and
  // (1 - h, 2), which is (-h / 2, 1).
  path.MovePoint(3, {1, 2});
  const float h = std::sqrt(2.0f);
  // Each anchor's controls lie on its bisector at half the neighbour distance; the open ends then sit
  // half way between their anchor and the next control.
  ExpectNear(path.points, {{-1, 0}, {-h / 2, 1}, {1 - h, 2}, {1, 2}, {1 + h, 2}, {2 + h / 2, 1}, {3, 0}});
}

TEST(PathBaseTest, AutoControlsOfAClosedPathRunRoundTheLoop) {
  // A square: each anchor's controls run parallel to the line between its neighbours, half a side out.
  PathBase path(Vec2(0, 0));
  // The empty entries only hold the places of the controls, which are computed when auto is turned
  // on.
  path.points = {{0, 0}, {}, {}, {2, 0}, {}, {}, {2, 2}, {}, {}, {0, 2}, {}, {}};
  // Set directly because the list already has the 12 points of a closed path with four segments.
  // SetIsClosed(true) would append two more controls.
  path.isClosed = true;
  path.SetAutoSetControlPoints(true);
  const float d = 2 * 0.5f / std::sqrt(2.0f);  // half the side, along the diagonal direction
  ExpectNear(path.points, {{0, 0},
                           {d, -d},
                           {2 - d, -d},
                           {2, 0},
                           {2 + d, d},
                           {2 + d, 2 - d},
                           {2, 2},
                           {2 - d, 2 + d},
                           {d, 2 + d},
                           {0, 2},
                           {-d, 2 - d},
                           {-d, d}});
}

TEST(PathBaseTest, StraightSegmentOfEstimatedLengthFourAndAHalfTakes45Divisions) {
  PathBase path(Vec2(0, 0));
  path.points = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
  // The estimated length 4.5 times the resolution times ten: 45 at resolution 1 and 9 at 0.2.
  EXPECT_EQ(PathBase::SegmentDivisions(path.GetPointsInSegment(0), 1), 45);
  EXPECT_EQ(PathBase::SegmentDivisions(path.GetPointsInSegment(0), 0.2f), 9);

  const Points even = path.CalculateEvenlySpacedPoints(0.5f, 1);
  // Steps of 0.5 from 0 to 2.5 make six points. Rounding in the summed distance decides whether
  // the seventh, at 3, is reached.
  ASSERT_GE(even.size(), 6u);
  ASSERT_LE(even.size(), 7u) << "(3, 0) itself only if the sums land on it";
  for (size_t i = 0; i < even.size(); ++i) {
    EXPECT_NEAR(even[i].x, 0.5f * float(i), 1e-5f);
    EXPECT_EQ(even[i].y, 0);
  }
  EXPECT_EQ(even[0], Vec2(0, 0));
}

TEST(PathBaseTest, EvenlySpacedPointsFollowTheCurveAcrossSegments) {
  PathBase path(Vec2(0, 0));
  path.AddSegment({3, 2});
  path.AddSegment({5, -1});
  const float spacing = 0.25f;
  const Points even = path.CalculateEvenlySpacedPoints(spacing, 4);
  // Keeps the loop below from passing on a nearly empty result. The straight lines between the
  // anchors alone measure about 8.4, enough for more than 30 steps of 0.25.
  ASSERT_GT(even.size(), 20u);
  EXPECT_EQ(even.front(), path[0]);
  for (size_t i = 1; i < even.size(); ++i) {
    // Chords of a smooth curve are a little shorter than the arc between them.
    float chord = Vec2::Distance(even[i - 1], even[i]);
    EXPECT_LE(chord, spacing + 1e-5f) << i;
    EXPECT_GT(chord, spacing * 0.95f) << i;
  }
  // The end point is not added by itself, so the rest after the last sample may be anything
  // shorter than one spacing.
  EXPECT_LT(Vec2::Distance(even.back(), path.points.back()), spacing + 1e-4f);
}

TEST(PathBaseTest, EvaluationClampsTOutsideTheSegment) {
  Vec2 a(0, 0), b(1, 2), c(3, 2), d(4, 0);
  EXPECT_EQ(PathBase::EvaluateCubic(a, b, c, d, -0.5f), a);
  EXPECT_EQ(PathBase::EvaluateCubic(a, b, c, d, 1.5f), d);
  // At t = 0.5 the cubic weights are 1, 3, 3 and 1 eighths: x = (0 + 3 + 9 + 4) / 8 = 2 and y = (0
  // + 6 + 6 + 0) / 8 = 1.5. The quadratic weights are 1, 2 and 1 quarters.
  EXPECT_EQ(PathBase::EvaluateCubic(a, b, c, d, 0.5f), Vec2(2, 1.5f));
  EXPECT_EQ(PathBase::EvaluateQuadratic(a, b, c, 0.5f), Vec2(1.25f, 1.5f));
}

// The path has 7 points and 2 segments, so indices 7 and 2 are the first ones past the end.
// Comparing the points afterwards shows that an index is refused before anything is changed.
TEST(PathBaseTest, IndexOutsideTheListThrowsAndLeavesThePath) {
  struct Row {
    const char* operation;
    std::function<void(PathBase&)> call;
  };
  const std::vector<Row> rows = {
      {"Item", [](PathBase& p) { (void)p[7]; }},
      {"Item below zero", [](PathBase& p) { (void)p[-1]; }},
      {"GetPointsInSegment", [](PathBase& p) { p.GetPointsInSegment(2); }},
      {"MovePoint of an anchor",
       [](PathBase& p) {
         p.MovePoint(9, {1, 1});
       }},
      {"MovePoint of a control with auto on",
       [](PathBase& p) {
         // Set as a field because the setter would re-place the controls and upset the comparison
         // with the earlier points. Moving a control is ignored while auto is on, but an index
         // past the end must still throw.
         p.autoSetControlPoints = true;
         p.MovePoint(8, {1, 1});
       }},
      {"SplitSegment",
       [](PathBase& p) {
         p.SplitSegment({1, 1}, 2);
       }},
      {"SplitSegment below zero",
       [](PathBase& p) {
         p.SplitSegment({1, 1}, -1);
       }},
      {"DeleteSegment", [](PathBase& p) { p.DeleteSegment(12); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.operation);
    PathBase path = TwoSegments();
    const Points before = path.points;
    EXPECT_THROW(row.call(path), std::out_of_range);
    EXPECT_EQ(path.points, before);
  }
  // A default path has no points, so even segment 0 and the last anchor that AddSegment builds on
  // do not exist.
  PathBase empty;
  EXPECT_THROW(empty.GetPointsInSegment(0), std::out_of_range);
  EXPECT_THROW(empty.CalculateEvenlySpacedPoints(1, 1), std::out_of_range);
  EXPECT_THROW(empty.AddSegment({1, 1}), std::out_of_range);
}

TEST(PathBaseTest, SpacingOrResolutionThatWouldNeverFinishIsRefused) {
  PathBase path(Vec2(0, 0));
  for (float bad : {0.0f, -1.0f, NAN, INFINITY}) {
    EXPECT_THROW(path.CalculateEvenlySpacedPoints(bad, 1), std::invalid_argument) << bad;
    EXPECT_THROW(path.CalculateEvenlySpacedPoints(0.5f, bad), std::invalid_argument) << bad;
  }
  // Finite and positive, yet still refused: this spacing would ask for more than a million million
  // points, and the resolution in the next line for hundreds of millions of divisions.
  EXPECT_THROW(path.CalculateEvenlySpacedPoints(1e-12f, 1), std::invalid_argument);
  EXPECT_THROW(path.CalculateEvenlySpacedPoints(0.5f, 1e7f), std::invalid_argument);
  // All four points coincide, so no distance ever builds up and the start point is the whole
  // result.
  path.points = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
  EXPECT_EQ(path.CalculateEvenlySpacedPoints(0.5f, 1), Points{Vec2(0, 0)}) << "a path of no length";
}

TEST(PathBaseTest, ReadsStoredFieldsAsTheyAre) {
  auto json = nlohmann::json::parse(R"({"points": [[-9,3],[-6,4],[-3,2],[0,1],[3,0],[-12,2]],
                                         "isClosed": true, "autoSetControlPoints": true})");
  PathBase path = PathBase::FromJson(json);
  EXPECT_TRUE(path.IsClosed());
  EXPECT_TRUE(path.AutoSetControlPoints());
  EXPECT_EQ(path.points, (Points{{-9, 3}, {-6, 4}, {-3, 2}, {0, 1}, {3, 0}, {-12, 2}}))
      << "nothing recomputed";
  EXPECT_EQ(path.GetPointsInSegment(1)[3], Vec2(-9, 3));

  PathBase open =
      PathBase::FromJson(nlohmann::ordered_json::parse(R"({"points": [[-9,3],[-6,4],[-3,2],[0,1]]})"));
  EXPECT_FALSE(open.IsClosed());
  EXPECT_FALSE(open.AutoSetControlPoints());
  EXPECT_EQ(open.NumSegments(), 1);
}

// The rows cover the shape of the data, the single numbers and the point count. 1e39 is a valid
// double but beyond the range of a float. Five points do not fit 3n + 1, and four do not fit the
// 3n of a closed path.
TEST(PathBaseTest, MalformedPathDataIsRefusedWithTheReason) {
  struct Row {
    const char* text;
    const char* reason;
  };
  for (const Row& row : {Row{R"([])", "expected an object"}, Row{R"({})", "points is missing"},
                         Row{R"({"points": [[0,0],[1,1],[2,2],[3]]})", "points[3] is not a pair"},
                         Row{R"({"points": [[0,0],[1,1],[2,2],[3,"x"]]})", "points[3] is not a pair"},
                         Row{R"({"points": [[0,0],[1,1],[2,2],[3,1e39]]})", "points[3] is too large"},
                         Row{R"({"points": [[0,0],[1,1],[2,2],[3,3],[4,4]]})", "3n + 1 points"},
                         Row{R"({"points": [[0,0],[1,1],[2,2],[3,3]], "isClosed": true})", "3n points"},
                         Row{R"({"points": [[0,0],[1,1],[2,2],[3,3]], "isClosed": 1})", "isClosed is not"}}) {
    SCOPED_TRACE(row.text);
    // Caught by hand because the message is examined too. Reaching ADD_FAILURE means that nothing
    // was thrown.
    try {
      PathBase::FromJson(nlohmann::json::parse(row.text));
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(row.reason), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace sw
