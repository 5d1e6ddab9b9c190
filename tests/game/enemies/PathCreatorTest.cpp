// PathCreator: the path as scene data stores it, a fresh path at the object, and the overlay drawing.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "game/enemies/PathCreator.h"
#include "support/Sim.h"

namespace sw {
namespace {

// Gives null both when the object is missing and when it has no PathCreator, so one ASSERT in the
// caller covers both.
PathCreator* Creator(Sim& sim, const char* path) {
  SceneObject* o = sim.Find(path);
  return o ? o->GetComponent<PathCreator>() : nullptr;
}

TEST(PathCreator, LoadsThePathAsTheSceneStoresIt) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [
    {"name": "GroundPath", "components": [{"type": "PathCreator",
      "pathBase": {"points": [[-9, 3], [-6, 4], [-3, 2.5], [0, 1]]}}]},
    {"name": "Loop", "components": [{"type": "PathCreator", "displayControlPoints": false,
      "pathBase": {"points": [[0, 0], [1, 1], [2, 1], [3, 0], [2, -1], [1, -1]],
                   "isClosed": true, "autoSetControlPoints": true}}]}]})"));
  PathCreator* ground = Creator(sim, "GroundPath");
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->pathBase.points, (std::vector<Vec2>{{-9, 3}, {-6, 4}, {-3, 2.5f}, {0, 1}}));
  EXPECT_FALSE(ground->pathBase.IsClosed());
  EXPECT_FALSE(ground->pathBase.AutoSetControlPoints());
  // The scene gives GroundPath none of these display fields, so the values from here to
  // displayControlPoints are the component's defaults.
  EXPECT_EQ(ground->anchorCol, Color::Red());
  EXPECT_EQ(ground->controlCol, Color::White());
  EXPECT_EQ(ground->segmentCol, Color::Green());
  EXPECT_EQ(ground->selectedSegmentCol, Color::Yellow());
  EXPECT_EQ(ground->anchorDiameter, 0.0f);
  EXPECT_EQ(ground->controlDiameter, 0.0f);
  EXPECT_TRUE(ground->displayControlPoints);

  // Stored as closed with automatic controls: nothing is appended or re-placed on load.
  PathCreator* loop = Creator(sim, "Loop");
  ASSERT_NE(loop, nullptr);
  // Six points are the 3n of a closed path with two segments. Had loading closed the path again
  // there would be more, and re-placed controls would show in the two points checked below.
  EXPECT_EQ(loop->pathBase.NumPoints(), 6);
  EXPECT_EQ(loop->pathBase.NumSegments(), 2);
  EXPECT_TRUE(loop->pathBase.IsClosed());
  EXPECT_TRUE(loop->pathBase.AutoSetControlPoints());
  EXPECT_EQ(loop->pathBase[1], Vec2(1, 1));
  EXPECT_EQ(loop->pathBase[5], Vec2(1, -1));
  EXPECT_FALSE(loop->displayControlPoints);
}

TEST(PathCreator, APathThatIsNotAPathFailsTheLoadNamingTheObject) {
  Sim sim;
  EXPECT_FALSE(sim.LoadJson(R"({"objects": [{"name": "GroundPath", "components": [{"type": "PathCreator",
      "pathBase": {"points": [[0, 0], [1, 1], [2, 2]]}}]}]})"));
  EXPECT_TRUE(sim.Log().Has("GroundPath"));
  EXPECT_TRUE(sim.Log().Has("an open path has 3n + 1 points"));
}

TEST(PathCreator, CreatePathCentresANewPathOnTheObject) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [{"name": "Holder", "position": [2, -1, 5], "children": [
      {"name": "P", "position": [1, 1], "components": [{"type": "PathCreator",
        "pathBase": {"points": [[0, 0], [1, 0], [2, 0], [3, 0], [4, 0], [5, 0], [6, 0]]}}]}]}]})"));
  PathCreator* creator = Creator(sim, "Holder/P");
  ASSERT_NE(creator, nullptr);
  creator->CreatePath();
  // The centre is the world position: the parent's (2, -1) plus the local (1, 1) gives (3, 0),
  // with the depth left out. The new anchors are one unit to each side, at (2, 0) and (4, 0), and
  // the seven stored points are gone.
  EXPECT_EQ(creator->pathBase.points, (std::vector<Vec2>{{2, 0}, {2.5f, 0.5f}, {3.5f, -0.5f}, {4, 0}}));
  EXPECT_FALSE(creator->pathBase.IsClosed());
}

// Counts the lines of one frame by colour.
class LineCounter : public NullRenderBackend {
 public:
  // Passes the line on to the base class first, then sorts it by colour. A line in a colour not
  // named here goes to the last counter, so a zero there shows that nothing was drawn in an
  // unexpected colour.
  void DrawLine(Vec2 from, Vec2 to, Color color) override {
    NullRenderBackend::DrawLine(from, to, color);
    if (color == Color::Green())
      ++green;
    else if (color == Color::Red())
      ++red;
    else if (color == Color::White())
      ++white;
    else
      ++other;
  }
  // Nothing resets these counters. They stand for a single frame in the test below only because
  // the frames before it drew no lines.
  int green = 0, red = 0, white = 0, other = 0;
};

TEST(PathCreator, IsDrawnInItsColoursOnlyWithTheDevelopmentOverlay) {
  Sim sim;
  auto backend = std::make_unique<LineCounter>();
  // Taken before the move, since the render system owns the backend afterwards. The pointer is
  // good for as long as that system keeps the backend.
  LineCounter* lines = backend.get();
  sim->Get<RenderSystem>().SetBackend(std::move(backend));
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [{"name": "GroundPath", "components": [{"type": "PathCreator",
      "pathBase": {"points": [[0, 0], [1, 1], [2, 1], [3, 0], [4, -1], [5, -1], [6, 0]]}}]}]})"));
  sim.Frames(2);
  // Zero with the overlay off, which also means the counts after the next frame belong to that
  // frame alone.
  EXPECT_EQ(lines->green + lines->red + lines->white + lines->other, 0);

  sim->Get<RenderSystem>().SetDevelopmentOverlay(true);
  sim.Frames(1);
  // Seven points: the anchors are indices 0, 3 and 6, and the other four are controls. That makes
  // 3 * 4 = 12 red lines and 2 * 2 + 4 * 4 = 20 white ones.
  const int segments = 2, anchors = 3, controls = 4;
  EXPECT_EQ(lines->green, segments * PathCreator::drawPiecesPerSegment);
  EXPECT_EQ(lines->red, anchors * 4);                    // a square each
  EXPECT_EQ(lines->white, segments * 2 + controls * 4);  // two handles a segment, a square a control point
  EXPECT_EQ(lines->other, 0);
}

}  // namespace
}  // namespace sw
