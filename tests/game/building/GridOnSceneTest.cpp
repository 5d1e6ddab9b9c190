// GridOnScene: the cell labels it leaves in the scene and the debug outline it draws.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/RenderSystem.h"
#include "engine/ui/WorldText.h"
#include "game/building/GridOnScene.h"
#include "support/Sim.h"

namespace sw {
namespace {

// Looks at the scene's root objects alone, so a label under a parent is not found. The scene's
// order is kept, and the index checks below rely on it.
std::vector<SceneObject*> Labels(Sim& sim) {
  std::vector<SceneObject*> labels;
  for (SceneObject* root : sim->SceneRoots())
    if (root->Name() == "World_Text") labels.push_back(root);
  return labels;
}

// The grid object's position, and the expected centres of the first and the last cell.
struct GridCase {
  Vec3 at;
  Vec3 first, last;
};

TEST(GridOnScene, LabelsEveryCellAtItsCentreWithItsValue) {
  // A cell's centre is (origin + index + 0.5) * 1.4. The last cell is (10, 4), so with the origin
  // at 0 it sits at 10.5 * 1.4 = 14.7 and 4.5 * 1.4 = 6.3; from (2, 1) it moves to 12.5 * 1.4 =
  // 17.5 and 5.5 * 1.4 = 7.7. The grid's z of 3 is dropped: labels stay at depth 0.
  const std::vector<GridCase> cases = {
      {{0, 0, 0}, {0.7f, 0.7f, 0}, {14.7f, 6.3f, 0}},
      // The origin counts in cells: at (2, 1) the first corner is at (2.8, 1.4).
      {{2, 1, 3}, {3.5f, 2.1f, 0}, {17.5f, 7.7f, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "grid at (" << c.at.x << ", " << c.at.y << ")");
    Sim sim;
    ASSERT_TRUE(sim.LoadJson(R"({"objects": [{"name": "Grid", "position": [)" + std::to_string(c.at.x) + "," +
                             std::to_string(c.at.y) + "," + std::to_string(c.at.z) +
                             R"(], "components": [{"type": "GridOnScene"}]}]})"));
    EXPECT_TRUE(Labels(sim).empty()) << "the grid is built when the component starts";
    sim.Frames(1);
    std::vector<SceneObject*> labels = Labels(sim);
    // 11 columns of 5 cells. The check ends the test on a mismatch, because front, back and the
    // fixed indices below need these labels to exist.
    ASSERT_EQ(labels.size(), 55u);
    for (SceneObject* label : labels) {
      EXPECT_EQ(label->Parent(), nullptr);
      auto* text = label->GetComponent<WorldText>();
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(text->text, "0");
      EXPECT_EQ(text->fontSize, 6);
      EXPECT_EQ(text->color, Color::White());
      EXPECT_EQ(text->anchor, TextAnchor::MiddleCenter);
      EXPECT_EQ(text->alignment, TextAlign::Left);
    }
    // Multiples of 1.4 are not exact in floating point, so positions are compared by distance.
    auto near = [](Vec3 a, Vec3 b) { return Vec3::Distance(a, b) < 1e-5f; };
    EXPECT_PRED2(near, labels.front()->Position(), c.first);
    EXPECT_PRED2(near, labels.back()->Position(), c.last);
    // Column by column: the second label is one cell up from the first, the sixth one cell right.
    EXPECT_PRED2(near, labels[1]->Position(), c.first + Vec3(0, 1.4f, 0));
    EXPECT_PRED2(near, labels[5]->Position(), c.first + Vec3(1.4f, 0, 0));
  }
}

TEST(GridOnScene, OutlinesTheCellsForAHundredSeconds) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [{"name": "Grid", "components": [{"type": "GridOnScene"}]}]})"));
  sim.Frames(1);
  // 11 * 5 * 2 = 110 cell edges plus 2 borders make 112 lines.
  const size_t lines = 11 * 5 * 2 + 2;  // each cell's left and bottom edge, then the top and right border
  EXPECT_EQ(sim->Get<RenderSystem>().DebugLineCount(), lines);
  sim.Seconds(99);
  EXPECT_EQ(sim->Get<RenderSystem>().DebugLineCount(), lines);
  // Brings the total to a little over 100 seconds, past the lines' lifetime; the check before it
  // came just short of that, at about 99.
  sim.Seconds(1.5f);
  EXPECT_EQ(sim->Get<RenderSystem>().DebugLineCount(), 0u);
}

TEST(GridOnScene, CreateWorldTextPlacesALabelUnderItsParent) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [{"name": "Holder", "position": [1, 2, 0]}]})"));
  SceneObject* holder = sim.Find("Holder");
  // This overload takes the text first and then the parent, and the position is relative to that
  // parent: 1 + 0.5 gives x = 1.5 below. An empty colour falls back to white.
  WorldText* plain = GridOnScene::CreateWorldText("7", holder, {0.5f, 0, 0}, 8, std::nullopt,
                                                  TextAnchor::UpperLeft, TextAlign::Center);
  // The other overload takes the parent first. With a null parent the label becomes a scene root
  // and its position is a world position.
  WorldText* tinted = GridOnScene::CreateWorldText(nullptr, "8", {3, 3, 0}, 5, Color::Red(),
                                                   TextAnchor::LowerRight, TextAlign::Right);
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(tinted, nullptr);
  EXPECT_EQ(plain->Object().Name(), "World_Text");
  EXPECT_EQ(plain->Object().Parent(), holder);
  EXPECT_EQ(plain->Object().Position(), Vec3(1.5f, 2, 0));
  EXPECT_EQ(plain->color, Color::White());
  EXPECT_EQ(plain->fontSize, 8);
  EXPECT_EQ(plain->anchor, TextAnchor::UpperLeft);
  EXPECT_EQ(plain->alignment, TextAlign::Center);
  EXPECT_EQ(tinted->Object().Parent(), nullptr);
  EXPECT_EQ(tinted->Object().Position(), Vec3(3, 3, 0));
  EXPECT_EQ(tinted->color, Color::Red());
  EXPECT_EQ(tinted->text, "8");
}

}  // namespace
}  // namespace sw
