// Every level scene the game ships can be won by its geometry, whatever its numbers: a level is won only
// when every one of its enemies is gone, and an enemy whose path ends outside the base's collider stands
// at its end for good; a water collector cleans its spot only within the cleaning reach, so a water area
// reaching further lets a player build a collector that never cleans. And each level's introduction is
// clicked through to the hand-over: a level whose typewriter does not mark its lines done, or whose
// controller the dialog does not recognise (levels four to six: on "BackgroundCanvas"), keeps the
// player in its introduction for good. New level scenes are checked too.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/data/Assets.h"
#include "engine/physics/Collider.h"
#include "game/building/WaterArea.h"
#include "game/enemies/PathCreator.h"
#include "game/enemies/PathFollower2.h"
#include "game/language/DialogContent.h"
#include "game/levels/LevelOneController.h"
#include "game/levels/ReleaseSchedule.h"
#include "support/Player.h"
#include "support/Sim.h"

namespace sw {
namespace {

// How far past `point` the shape reaches in its worst direction, within `margin`: negative when the disc
// of radius `margin` around the point lies inside the shape.
float Overreach(const Shape& shape, Vec2 point, float margin) {
  Vec2 d = point - shape.center;
  if (shape.kind == Shape::Kind::Circle)
    return Vec2::Distance(point, shape.center) + margin - shape.halfSize.x;
  Vec2 axisY{-shape.axis.y, shape.axis.x};
  float x = std::abs(d.x * shape.axis.x + d.y * shape.axis.y);
  float y = std::abs(d.x * axisY.x + d.y * axisY.y);
  return std::max(x + margin - shape.halfSize.x, y + margin - shape.halfSize.y);
}

// The farthest point of the shape from `point`.
float FarthestFrom(const Shape& shape, Vec2 point) {
  float centre = Vec2::Distance(point, shape.center);
  if (shape.kind == Shape::Kind::Circle) return centre + shape.halfSize.x;
  return centre + std::hypot(shape.halfSize.x, shape.halfSize.y);
}

// Every shipped level scene, booted into as the game does.
class LevelScenes : public testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    level = Player(sim).StartLevel(GetParam());
    ASSERT_NE(level, nullptr);
  }
  Sim sim;
  LevelFrame* level = nullptr;
};

TEST_P(LevelScenes, EveryEnemyEndsInsideTheBaseAndEveryWaterAreaLiesWithinReachOfItsSpot) {
  const std::string scene = GetParam();
  {
    SceneObject* base = sim->FindWithTag("base");
    ASSERT_NE(base, nullptr);
    Collider* baseCollider = base->GetComponent<Collider>();
    ASSERT_NE(baseCollider, nullptr);
    const Shape baseShape = baseCollider->WorldShape();

    ASSERT_FALSE(level->Mouse.empty()) << "a level without enemies can never be won";
    for (const Ref<SceneObject>& enemy : level->Mouse) {
      ASSERT_TRUE(enemy);
      SCOPED_TRACE(enemy->Name());
      auto* follower = enemy->GetComponent<PathFollowerBase>();
      ASSERT_NE(follower, nullptr);
      const char* pathName = dynamic_cast<PathFollower2*>(follower) ? "GroundPath2" : "GroundPath";
      SceneObject* pathObject = sim.Find(pathName);
      ASSERT_NE(pathObject, nullptr) << pathName;
      const PathBase& path = pathObject->GetComponent<PathCreator>()->pathBase;
      ASSERT_GT(path.NumPoints(), 0);
      EXPECT_LT(Overreach(baseShape, path[path.NumPoints() - 1], follower->OffsetAmount), 0)
          << "the end of " << pathName << ", moved by the enemy's offset, lies inside the base";
    }

    // Levels two to six clean a spot from the collector's own position; level one cleans by its pay-out.
    const float reach = scene == "LevelTwo" ? LevelFrame::levelTwoReach : LevelFrame::spotReach;
    if (scene == "LevelOne") return;
    std::vector<WaterArea*> areas;
    sim->FindAll(areas);
    for (WaterArea* area : areas) {
      SCOPED_TRACE(area->Object().Path());
      Collider* shape = area->GetComponent<Collider>();
      ASSERT_NE(shape, nullptr);
      float nearest = 1e9f;
      for (const Ref<SceneObject>& spot : level->pollutedWater)
        if (spot) nearest = std::min(nearest, FarthestFrom(shape->WorldShape(), spot->Position().XY()));
      EXPECT_LT(nearest, reach) << "every point of the water area is within reach of a spot";
    }
  }
}

// Level one's typewriter marks no line done, so each of its lines takes two clicks; the other levels' take
// one once typed out. The click after the last line hands the level over: the building bar shows and the
// level's clock runs.
TEST_P(LevelScenes, TheIntroductionIsClickedThroughToTheHandOver) {
  {
    ASSERT_NE(level->IntroDialog, nullptr) << "the level names its introduction";
    const size_t lines = level->IntroDialog->ENdialogList.size();
    ASSERT_GT(lines, 0u);
    const int clicksPerLine = dynamic_cast<LevelOneController*>(level) ? 2 : 1;
    for (size_t line = 0; line < lines; ++line) {
      SCOPED_TRACE("line " + std::to_string(line));
      ASSERT_NE(sim.Find("IntroCanvas/IntroPanel"), nullptr) << "the introduction is still showing";
      EXPECT_EQ(sim.Find("BuildBar"), nullptr);
      sim.Seconds(12);  // typed out
      for (int click = 0; click < clicksPerLine; ++click) {
        ASSERT_TRUE(sim.Click("IntroCanvas/IntroPanel"));
        sim.Frames(2);
      }
    }
    EXPECT_EQ(sim.Find("IntroCanvas/IntroPanel"), nullptr) << "handed over after the last line";
    EXPECT_NE(sim.Find("BuildBar"), nullptr);
    const float before = level->timer;
    sim.Seconds(1);
    EXPECT_GT(level->timer, before) << "the level's clock runs";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryShippedLevel, LevelScenes,
                         testing::ValuesIn(Player::JsonNames(std::string(STORMWARD_ASSETS_DIR) + "/scenes",
                                                             "Level")),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace sw
