// The path followers: the walk from the first anchor to the last at Speed, arriving and staying, the
// restart on every enable, which path each class takes, the random offset, and the bad paths: a
// control point on its anchor, a segment that is a single point, a missing path object, no segment.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "game/enemies/PathFollower.h"
#include "game/enemies/PathFollower2.h"
#include "support/Sim.h"

namespace sw {
namespace {

// Three straight segments along y = 0 from x = 0 to x = 9, controls at the thirds (so t runs evenly).
const char* kStraight = R"([[0,0],[1,0],[2,0],[3,0],[4,0],[5,0],[6,0],[7,0],[8,0],[9,0]])";

// Both path objects are always present, so a follower that picks the wrong one ends up at y = 5
// instead of y = 0 and is noticed. The walker starts at (-20, -20), off both paths, which makes
// its placement on enable visible. Extra objects are pasted in front of the walker and have to end
// with a comma.
std::string Scene(const std::string& pathPoints, const std::string& follower,
                  const std::string& extraObjects = "") {
  return R"({"objects": [
    {"name": "GroundPath", "components": [{"type": "PathCreator", "pathBase": {"points": )" +
         pathPoints + R"(}}]},
    {"name": "GroundPath2", "components": [{"type": "PathCreator", "pathBase": {"points": [[0,5],[1,5],[2,5],[3,5]]}}]},)" +
         extraObjects + R"(
    {"name": "Walker", "position": [-20, -20, 0], "components": [)" +
         follower + R"(]}]})";
}

template <class F = PathFollower>
F& Follower(Sim& sim) {
  // Dereferenced without a check, so the scene must hold a Walker with this very component.
  return *sim.Find("Walker")->GetComponent<F>();
}

Vec3 At(Sim& sim) { return sim.Find("Walker")->Position(); }

bool Finite(Vec3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

TEST(PathFollower, WalksFromTheFirstAnchorToTheLastAtItsSpeedAndStaysThere) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(Scene(kStraight, R"({"type": "PathFollower", "Speed": 2, "OffsetAmount": 0})")));
  EXPECT_EQ(At(sim), Vec3(0, 0, 1)) << "placed on the first anchor when enabled, at depth 1";
  sim.Seconds(1.0f);
  EXPECT_NEAR(At(sim).x, 2.0f, 0.05f) << "about Speed units of curve per second";
  EXPECT_EQ(At(sim).z, 1.0f);
  // Five seconds at speed 2 would cover 10 units of a path only 9 long, so the walker runs past
  // the end within this wait.
  sim.Seconds(4.0f);
  PathFollower& f = Follower(sim);
  // Three segments have the indices 0 to 2. Index 3, one past the last, is the state of having
  // arrived.
  EXPECT_EQ(f.segmentIndex, 3);
  EXPECT_TRUE(f.HasArrived());
  EXPECT_EQ(At(sim), Vec3(9, 0, 1)) << "the overshoot is dropped: it stops on the end point";
  sim.Seconds(1.0f);
  EXPECT_EQ(f.segmentIndex, 3);
  EXPECT_EQ(At(sim), Vec3(9, 0, 1));
}

TEST(PathFollower, WithSpeedZeroStaysAtItsStart) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(Scene(kStraight, R"({"type": "PathFollower", "Speed": 0, "OffsetAmount": 0})")));
  sim.Seconds(2);
  EXPECT_EQ(At(sim), Vec3(0, 0, 1));
  EXPECT_EQ(Follower(sim).segmentIndex, 0);
}

TEST(PathFollower, StartsOverWithANewOffsetEachTimeItIsEnabled) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(Scene(kStraight, R"({"type": "PathFollower", "Speed": 3, "OffsetAmount": 0.5})")));
  PathFollower& f = Follower(sim);
  Vec2 firstOffset = f.PositionOffset;
  EXPECT_LE(firstOffset.Length(), 0.5f + 1e-6f);
  EXPECT_EQ(At(sim), Vec3(firstOffset, 1)) << "the first anchor plus the offset";
  // About 4.5 units at speed 3, which is inside the second segment, so the reset of segmentIndex
  // below can be seen.
  sim.Seconds(1.5f);
  EXPECT_GT(f.segmentIndex, 0);
  SceneObject* walker = sim.Find("Walker");
  // Turning the object off and on enables the follower again, which restarts the walk at once,
  // before another frame runs.
  walker->SetActive(false);
  walker->SetActive(true);
  EXPECT_EQ(f.segmentIndex, 0);
  EXPECT_EQ(f.t, 0.0f);
  EXPECT_NE(f.PositionOffset, firstOffset) << "a new draw";
  EXPECT_EQ(At(sim), Vec3(f.PositionOffset, 1));
  // Every point of the walk is shifted by the same offset.
  sim.Seconds(1.0f);
  // The path itself lies on y = 0, so the walker's height is the offset's y alone.
  EXPECT_NEAR(At(sim).y, f.PositionOffset.y, 1e-4f);
}

TEST(PathFollower, EachClassFollowsItsOwnPathObject) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(Scene(kStraight, R"({"type": "PathFollower2", "Speed": 1, "OffsetAmount": 0})")));
  EXPECT_EQ(At(sim), Vec3(0, 5, 1)) << "PathFollower2 starts on GroundPath2";
  // The second path is 3 units long, so at speed 1 five seconds are more than enough to arrive.
  sim.Seconds(5);
  EXPECT_EQ(At(sim), Vec3(3, 5, 1));
  EXPECT_EQ(sim.Find("Walker")->GetComponent<PathFollower>(), nullptr) << "and is not a PathFollower";
}

// The step along t depends on how fast the curve moves at that point. Where the derivative is
// zero, a division by it would give an infinite or undefined t, and a step that is too small would
// never leave the spot.
TEST(PathFollower, AControlPointOnItsAnchorOrASegmentThatIsAPointNeitherStallsNorSkips) {
  struct Case {
    const char* name;
    const char* points;
    Vec2 end;
  };
  const Case cases[] = {
      // Both controls on their anchors: the derivative is zero at t = 0 and at t = 1.
      {"controls on anchors", "[[0,0],[0,0],[3,0],[3,0],[4,0],[5,0],[6,0]]", {6, 0}},
      // A first segment that is a single point, then an ordinary one.
      {"point segment", "[[1,1],[1,1],[1,1],[1,1],[2,1],[3,1],[4,1]]", {4, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sim sim;
    ASSERT_TRUE(sim.LoadJson(Scene(c.points, R"({"type": "PathFollower", "Speed": 1, "OffsetAmount": 0})")));
    PathFollower& f = Follower(sim);
    Vec3 previous = At(sim);
    int lastSegment = 0;
    // The frame limit turns a stalled walker into a failed HasArrived check instead of an endless
    // loop.
    for (int frame = 0; frame < 600 && !f.HasArrived(); ++frame) {
      sim.Frames(1);
      Vec3 now = At(sim);
      ASSERT_TRUE(Finite(now)) << "frame " << frame;
      ASSERT_TRUE(std::isfinite(f.t));
      EXPECT_LE(Vec3::Distance(now, previous), 0.06f) << "no jump, frame " << frame;
      // At most one segment further per frame, so the point segment has to be passed in a step of
      // its own instead of being jumped over together with the next one.
      EXPECT_LE(f.segmentIndex - lastSegment, 1) << "no segment skipped, frame " << frame;
      lastSegment = f.segmentIndex;
      previous = now;
    }
    EXPECT_TRUE(f.HasArrived());
    EXPECT_EQ(At(sim), Vec3(c.end, 1));
  }
}

// Any speed on any segment keeps the walk a number: no speed (0, below it) moves nothing, even from a
// control point on its anchor, where the curve's derivative is zero at the start; a vast one ends the
// segment at its end point.
TEST(PathFollower, NoSpeedOnAnySegmentMakesTheWalkNaN) {
  const char* paths[] = {
      kStraight,
      "[[0,0],[0,0],[3,0],[3,0],[4,0],[5,0],[6,0]]",  // controls on their anchors
      "[[1,1],[1,1],[1,1],[1,1],[2,1],[3,1],[4,1]]",  // a first segment that is a point
  };
  const float speeds[] = {0, -0.0f, -2, 1e-30f, 1, 1e30f, std::numeric_limits<float>::max()};
  for (const char* points : paths) {
    for (float speed : speeds) {
      SCOPED_TRACE(std::string(points) + " at speed " + std::to_string(speed));
      Sim sim;
      ASSERT_TRUE(sim.LoadJson(Scene(points, R"({"type": "PathFollower", "OffsetAmount": 0})")));
      PathFollower& f = Follower(sim);
      f.Speed = speed;
      const Vec3 start = At(sim);
      for (int frame = 0; frame < 20; ++frame) {
        sim.Frames(1);
        ASSERT_TRUE(Finite(At(sim)) && std::isfinite(f.t)) << "frame " << frame << ", t " << f.t;
      }
      if (speed <= 0) {
        EXPECT_EQ(At(sim), start) << "no speed moves nothing";
        EXPECT_EQ(f.t, 0.0f);
        EXPECT_EQ(f.segmentIndex, 0);
      }
      if (speed > 1e20f) {
        EXPECT_TRUE(f.HasArrived()) << "a segment a step";
      }
    }
  }
}

TEST(PathFollower, WithoutAPathToWalkLogsOnceAndStaysPut) {
  struct Case {
    const char* name;
    std::string scene;
    const char* message;
  };
  const Case cases[] = {
      {"no path object",
       R"({"objects": [{"name": "Walker", "position": [2, 3, 0], "components": [{"type": "PathFollower", "Speed": 5}]}]})",
       "PathFollower on Walker: no object \"GroundPath\" with a PathCreator"},
      {"no segment",
       R"({"objects": [{"name": "GroundPath", "components": [{"type": "PathCreator"}]},
          {"name": "Walker", "position": [2, 3, 0], "components": [{"type": "PathFollower", "Speed": 5}]}]})",
       "PathFollower on Walker: the path of \"GroundPath\" has no segment"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sim sim;
    ASSERT_TRUE(sim.LoadJson(c.scene));
    sim.Seconds(1);
    SceneObject* walker = sim.Find("Walker");
    // Enabling again repeats the search for a path. The message must still be in the log once, not
    // once per enable.
    walker->SetActive(false);
    walker->SetActive(true);
    sim.Seconds(1);
    EXPECT_EQ(sim.Log().Count(c.message), 1);
    // The depth is still 0 as well. Placing the walker on a path would have set it to 1.
    EXPECT_EQ(At(sim), Vec3(2, 3, 0));
    // A follower with nothing to walk counts as arrived, so code that waits for the arrival does
    // not wait forever.
    EXPECT_TRUE(Follower(sim).HasArrived());
  }
}

// With y pointing up, turning from (0, 1) to (1, 0) is a quarter turn clockwise and gives 90, and
// the mirrored turn gives -90. A zero vector has no direction, so the result is a plain 0 and not
// an undefined number.
TEST(PathFollower, AngleIsSignedClockwiseAndZeroWithoutADirection) {
  EXPECT_NEAR(PathFollower::Angle({0, 1}, {1, 0}), 90.0f, 1e-4f) << "b clockwise of a: positive";
  EXPECT_NEAR(PathFollower::Angle({0, 1}, {-1, 0}), -90.0f, 1e-4f);
  EXPECT_EQ(PathFollower::Angle({0, 0}, {1, 0}), 0.0f);
  EXPECT_EQ(PathFollower::Angle({0, 1}, {0, 0}), 0.0f);
}

}  // namespace
}  // namespace sw
