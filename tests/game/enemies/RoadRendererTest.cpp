// RoadRenderer (a road's pieces laid along a path when it starts) and PathTrail (a path shown faintly by
// such pieces until an enemy walks it), on small scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "game/enemies/PathCreator.h"
#include "game/enemies/PathTrail.h"
#include "game/enemies/RoadRenderer.h"
#include "support/Sim.h"

namespace sw {
namespace {

// A straight run east, then a bend that ends going south.
constexpr const char* kPaths = R"(
  {"name": "Straight", "components": [{"type": "PathCreator", "pathBase": {"points": [[0, 0], [1, 0], [2, 0], [3, 0]]}}]},
  {"name": "Bend", "components": [{"type": "PathCreator", "pathBase": {"points":
    [[-4, 2], [-1, 2], [0, 1], [0, -2]]}}]})";

// Joins the two paths and the caller's objects into one scene. The comma between them is added
// here, so `objects` must hold at least one object and must not start with a comma.
std::string Scene(const std::string& objects) {
  return std::string(R"({"objects": [)") + kPaths + ", " + objects + "]}";
}

// The nearest point of the path to `p`: its distance and the path's direction there, in degrees.
struct Nearest {
  float distance = 1e9f;
  float direction = 0;
};
Nearest NearestOnPath(const PathBase& path, Vec2 p) {
  Nearest best;
  for (int s = 0; s < path.NumSegments(); ++s) {
    auto q = path.GetPointsInSegment(s);
    for (int i = 0; i <= 1000; ++i) {
      const float t = i / 1000.0f;
      const Vec2 at = PathBase::EvaluateCubic(q[0], q[1], q[2], q[3], t);
      const float d = Vec2::Distance(p, at);
      if (d >= best.distance) continue;
      // The direction is that of the chord between the points just before and just after. Clamping
      // t to 0..1 makes it one-sided at the ends, so it stays on this segment and still has a
      // length: at t = 0 it runs from 0 to 0.001.
      const Vec2 ahead = PathBase::EvaluateCubic(q[0], q[1], q[2], q[3], std::min(t + 0.001f, 1.0f)) -
                         PathBase::EvaluateCubic(q[0], q[1], q[2], q[3], std::max(t - 0.001f, 0.0f));
      best = {d, std::atan2(ahead.y, ahead.x) * kRadToDeg};
    }
  }
  return best;
}

TEST(RoadRenderer, LaysEachPieceInTurnAtEveryStepOfAStraightPathFacingAlongIt) {
  Sim sim;
  ASSERT_TRUE(
      sim.LoadJson(Scene(R"({"name": "Road", "components": [{"type": "RoadRenderer", "path": "Straight",
    "spacing": 0.5, "pieces": ["level/RoadEdge", "level/RoadTop"]}]})")));
  sim.Frames(1);
  SceneObject* road = sim.Find("Road");
  // 3 units at 0.5 make 6 gaps and so 7 places; two pieces at each give 14. ASSERT, since the loop
  // below indexes children up to 13.
  ASSERT_EQ(road->ChildCount(), 14) << "seven steps from 0 to 3, each piece once";
  for (int i = 0; i < 14; ++i) {
    SCOPED_TRACE(i);
    SceneObject* piece = road->Child(i);
    EXPECT_EQ(piece->Name(), i < 7 ? "Edge" : "Top") << "every edge, then every top";
    // The places repeat for the second piece: child 9 is the top at place 9 % 7 = 2, so x = 1.
    EXPECT_NEAR(piece->Position().x, 0.5f * float(i % 7), 1e-3f);
    EXPECT_NEAR(piece->Position().y, 0, 1e-4f);
    EXPECT_NEAR(piece->Rotation(), 0, 1e-3f);
  }
  const SpriteRenderer* edge = road->Child(0)->GetComponent<SpriteRenderer>();
  const SpriteRenderer* top = road->Child(7)->GetComponent<SpriteRenderer>();
  ASSERT_TRUE(edge && top);
  EXPECT_LT(edge->sortingOrder, top->sortingOrder) << "the tops cover the edges";
  EXPECT_GT(edge->size.y, top->size.y) << "the edge shows on both sides of the top";
  EXPECT_EQ(road->GetComponent<RoadRenderer>()->LaidPath(),
            sim.Find("Straight")->GetComponent<PathCreator>());
}

TEST(RoadRenderer, OnABendEveryPieceLiesOnThePathAStepApartAndTurnedWithIt) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(Scene(R"({"name": "Road", "components": [{"type": "RoadRenderer", "path": "Bend",
    "spacing": 0.25, "pieces": ["level/RoadEdge"]}]})")));
  sim.Frames(1);
  const PathBase& path = sim.Find("Bend")->GetComponent<PathCreator>()->pathBase;
  SceneObject* road = sim.Find("Road");
  // The ends are 5.66 units apart in a straight line, so steps of at most 0.25 need at least 23
  // gaps; 20 is a loose floor.
  ASSERT_GT(road->ChildCount(), 20);
  EXPECT_EQ(road->Child(0)->Position().XY(), (Vec2{-4, 2})) << "from the first anchor";
  EXPECT_EQ(road->Child(road->ChildCount() - 1)->Position().XY(), (Vec2{0, -2})) << "to the last";
  for (int i = 0; i < road->ChildCount(); ++i) {
    SCOPED_TRACE(i);
    const Vec2 at = road->Child(i)->Position().XY();
    const Nearest nearest = NearestOnPath(path, at);
    EXPECT_LT(nearest.distance, 0.01f);
    // The bend turns from 0 to -90 degrees, far from the jump of atan2 at 180, so the angles can
    // be compared without wrapping.
    EXPECT_NEAR(road->Child(i)->Rotation(), nearest.direction, 8.0f);
    if (i > 0) {
      EXPECT_LE(Vec2::Distance(at, road->Child(i - 1)->Position().XY()), 0.2501f);
    }
    // Between inner pieces the gap must also be nearly the full spacing. The last piece is left
    // out because it sits on the end anchor, where the gap is whatever length remains.
    if (i > 0 && i + 1 < road->ChildCount()) {
      EXPECT_NEAR(Vec2::Distance(at, road->Child(i - 1)->Position().XY()), 0.25f, 0.01f);
    }
  }
  EXPECT_NEAR(road->Child(0)->Rotation(), 0, 8.0f) << "east at the start";
  EXPECT_NEAR(road->Child(road->ChildCount() - 1)->Rotation(), -90, 8.0f) << "south at the end";
}

TEST(RoadRenderer, AMissingPathOrABadSpacingIsLoggedAndLaysNothingAndAnOptionalPathIsQuiet) {
  struct Case {
    const char* fields;
    const char* logged;  // empty: nothing logged, and the object switches off
  } cases[] = {
      {R"("path": "Nowhere")", "no object \"Nowhere\" with a PathCreator"},
      {R"("path": "Straight", "spacing": 0)", "cannot lay the road at spacing"},
      {R"("path": "Nowhere", "required": false)", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    Sim sim;
    ASSERT_TRUE(
        sim.LoadJson(Scene(std::string(R"({"name": "Road", "components": [{"type": "RoadRenderer", )") +
                           c.fields + R"(, "pieces": ["level/RoadEdge"]}]})")));
    sim.Frames(2);
    // The optional case has switched the road off by now, and this lookup still has to return it
    // for the checks below.
    SceneObject* road = World::FindPath("Road", {&sim->SceneRoots()}, false);
    EXPECT_EQ(road->ChildCount(), 0);
    if (*c.logged) {
      EXPECT_TRUE(sim.Log().Has(LogLevel::Error, c.logged));
      EXPECT_TRUE(sim.Log().Has(LogLevel::Error, "Road: RoadRenderer")) << "naming the object";
      EXPECT_TRUE(road->ActiveSelf());
    } else {
      EXPECT_FALSE(sim.Log().Has(LogLevel::Error, ""));
      EXPECT_FALSE(road->ActiveSelf());
    }
  }
}

// --- the faint trails

class Trails : public testing::Test {
 protected:
  // Each path of a level with its trail; a walker for the second, waiting.
  void SetUp() override {
    ASSERT_TRUE(sim.LoadJson(std::string(R"({"objects": [
      {"name": "GroundPath", "components": [{"type": "PathCreator", "pathBase": {"points": [[5, 5], [6, 5], [7, 5], [8, 5]]}}]},
      {"name": "GroundPath2", "components": [{"type": "PathCreator", "pathBase": {"points": [[-4, 2], [-1, 2], [0, 1], [0, -2]]}}]},
      {"name": "Walker", "active": false, "components": [{"type": "PathFollower2", "Speed": 1}]}, )") +
                             Trail("Trail", "GroundPath") + ", " + Trail("Trail2", "GroundPath2") + "]}"));
    sim.Frames(2);
  }
  // One object with both components: the RoadRenderer lays the arrows as its children and the
  // PathTrail colours them. The tests count on these numbers: a glow of 2 units over arrows 0.5
  // apart spans 4 pieces, speed 1 moves it two pieces a second, and fading takes 1 second.
  static std::string Trail(const std::string& name, const std::string& path) {
    return R"({"name": ")" + name + R"(", "components": [
      {"type": "RoadRenderer", "path": ")" +
           path + R"(", "spacing": 0.5, "pieces": ["level/TrailArrow"]},
      {"type": "PathTrail", "alpha": 0.4, "glowLength": 2, "glowSpeed": 1, "fadeSeconds": 1}]})";
  }
  SceneObject* Object(const std::string& name) { return World::FindPath(name, {&sim->SceneRoots()}, false); }
  std::vector<float> Alphas(const std::string& trail) {
    std::vector<float> out;
    for (SceneObject* piece : Object(trail)->Children())
      out.push_back(piece->GetComponent<SpriteRenderer>()->color.a);
    return out;
  }
  PathTrail& TrailOf(const std::string& name) { return *Object(name)->GetComponent<PathTrail>(); }
  // Gives the first of equal maxima, and 0 for an empty list, so callers check the size first.
  static int Brightest(const std::vector<float>& alphas) {
    return int(std::max_element(alphas.begin(), alphas.end()) - alphas.begin());
  }

  Sim sim;
};

TEST_F(Trails, AnUnwalkedPathShowsFaintlyWithAGlowMovingTheWalkingWay) {
  std::vector<float> before = Alphas("Trail2");
  ASSERT_GT(before.size(), 10u);
  for (float a : before) {
    EXPECT_GT(a, 0);
    EXPECT_LE(a, 0.4f + 1e-4f) << "never brighter than its alpha";
  }
  // The glow repeats every 4 pieces, so the first crest is looked for among pieces 0 to 3. Hence
  // the modulo below: a crest at 3 moves on to 4 while the next glow's crest comes in at 0.
  const int crest = Brightest(before);
  sim.Seconds(0.5f);  // the crest moves 0.5 units: one piece on
  std::vector<float> after = Alphas("Trail2");
  EXPECT_EQ(Brightest(after), (crest + 1) % 4) << "forward, with a glow every 2 units (4 pieces)";
}

TEST_F(Trails, TheTrailOfAWalkedPathFadesOutAndGoesForGoodWhileTheOtherStays) {
  EXPECT_FLOAT_EQ(TrailOf("Trail2").Visibility(), 1);
  Object("Walker")->SetActive(true);
  // Half of the 1-second fade, so visibility should be near 0.5; the bounds leave room for a few
  // frames either way.
  sim.Seconds(0.5f);
  PathTrail& walked = TrailOf("Trail2");
  EXPECT_TRUE(walked.Walked());
  EXPECT_GT(walked.Visibility(), 0.3f);
  EXPECT_LT(walked.Visibility(), 0.7f) << "half way through its second of fading";
  for (float a : Alphas("Trail2")) EXPECT_LE(a, 0.4f * walked.Visibility() + 1e-4f);
  // 1.1 seconds in total, just past the fade.
  sim.Seconds(0.6f);
  EXPECT_FALSE(Object("Trail2")->ActiveSelf()) << "faded out and switched off";
  EXPECT_FALSE(TrailOf("Trail").Walked()) << "no one walks the other path";
  EXPECT_TRUE(Object("Trail")->ActiveSelf());
  EXPECT_FLOAT_EQ(TrailOf("Trail").Visibility(), 1);

  // Gone for good: the walker leaving brings nothing back.
  Object("Walker")->SetActive(false);
  sim.Seconds(1);
  EXPECT_FALSE(Object("Trail2")->ActiveSelf());
}

}  // namespace
}  // namespace sw
