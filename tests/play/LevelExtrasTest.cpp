// The first level's display extras in the shipped scene: the road that one RoadRenderer lays along
// "GroundPath", the trail that goes once the spawners' rats walk it, the forecast of the level's three
// releases and the enemies-to-come line; and a picture of them drawn by the SDL renderer into memory (to
// the run's data folder, and to $STORMWARD_EXTRAS_SHOT when that is set).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "engine/ui/Label.h"
#include "engine/ui/WorldText.h"
#include "game/enemies/PathCreator.h"
#include "game/language/LanguageManager.h"
#include "game/levels/LevelOneController.h"
#include "support/Sim.h"

namespace sw {
namespace {

class LevelOneExtras : public testing::Test {
 protected:
  void SetUp() override {
    screen = sim.DrawOffscreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(sim.Boot());
    ASSERT_TRUE(sim.Load("LevelOne"));
    sim.Frames(2);
    level = sim->FindFirst<LevelOneController>();
    ASSERT_NE(level, nullptr);
  }
  SceneObject* Hidden(const std::string& path) { return World::FindPath(path, {&sim->SceneRoots()}, false); }
  bool ForecastShown() { return Hidden("LevelExtras/Forecast/Marker")->ActiveSelf(); }
  std::string ForecastSprite() {
    return Hidden("LevelExtras/Forecast/Marker/Picture")->GetComponent<SpriteRenderer>()->sprite;
  }
  std::string ForecastSeconds() {
    return Hidden("LevelExtras/Forecast/Marker/Seconds")->GetComponent<WorldText>()->text;
  }
  std::string EnemiesLine() { return Hidden("LevelExtras/Enemies/Panel/Text")->GetComponent<Label>()->text; }
  // A right click ends the introduction.
  void HandOver() {
    sim.TapScreen({960, 540}, 1);
    sim.Frames(1);
  }
  void Picture(const std::string& name) {
    ASSERT_TRUE(screen->SavePng(Files::Join(sim.DataFolder(), name + ".png")));
    if (const char* folder = std::getenv("STORMWARD_EXTRAS_SHOT")) {
      EXPECT_TRUE(screen->SavePng(Files::Join(folder, name + ".png")));
    }
  }

  Sim sim;
  SdlRenderBackend* screen = nullptr;
  LevelOneController* level = nullptr;
};

TEST_F(LevelOneExtras, TheRoadIsLaidAlongThePathFromItsStartToTheBase) {
  SceneObject* road = sim.Find("Road");
  ASSERT_NE(road, nullptr);
  const PathBase& path = sim.Find("GroundPath")->GetComponent<PathCreator>()->pathBase;
  int edges = 0, tops = 0;
  for (SceneObject* piece : road->Children()) {
    edges += piece->Name() == "Edge";
    tops += piece->Name() == "Top";
    float nearest = 1e9f;
    for (int s = 0; s < path.NumSegments(); ++s) {
      auto q = path.GetPointsInSegment(s);
      for (int i = 0; i <= 400; ++i)
        nearest =
            std::min(nearest, Vec2::Distance(piece->Position().XY(),
                                             PathBase::EvaluateCubic(q[0], q[1], q[2], q[3], i / 400.0f)));
    }
    EXPECT_LT(nearest, 0.02f) << piece->Name() << " at " << piece->Position().x << ", "
                              << piece->Position().y;
  }
  // As many as the scene listed by hand before (93 of each, about 0.24 apart).
  EXPECT_EQ(edges, tops);
  EXPECT_GE(edges, 85);
  EXPECT_LE(edges, 100);
  EXPECT_EQ(road->Child(0)->Position().XY(), path[0]);
  EXPECT_EQ(road->Child(edges - 1)->Position().XY(), path[path.NumPoints() - 1]);
}

TEST_F(LevelOneExtras, TheForecastCountsDownTheThreeRatsAndTheLineCountsThem) {
  sim.Frames(120);  // nothing walks during the introduction: the trail stays
  EXPECT_TRUE(Hidden("LevelExtras/Trail")->ActiveSelf());
  EXPECT_FALSE(ForecastShown()) << "the introduction";
  HandOver();
  sim.Frames(120);  // the spawners' rats walk the path from the hand-over: its trail has gone
  EXPECT_FALSE(Hidden("LevelExtras/Trail")->ActiveSelf());
  EXPECT_FALSE(Hidden("LevelExtras/Trail2")->ActiveSelf()) << "this level has no second path";

  const LanguageManager* languages = LanguageManager::Instance();
  ASSERT_NE(languages, nullptr);
  const std::string three =
      languages->CurrentLanguage == LanguageOption::Chinese ? "剩余敌人：3" : "Enemies to come: 3";
  EXPECT_EQ(EnemiesLine(), three);

  level->timer = 21.5f;
  sim.Frames(1);
  ASSERT_TRUE(ForecastShown());
  EXPECT_EQ(ForecastSprite(), "enemies/rat");
  EXPECT_EQ(ForecastSeconds(), "9");
  // By the west end of the road, on the picture.
  const Vec2 at = Hidden("LevelExtras/Forecast/Marker")->Position().XY();
  EXPECT_LT(Vec2::Distance(at, {-10.4f, 2.2f}), 2.2f);
  EXPECT_GT(at.x, -Camera::Main()->HalfWidth() + 0.5f);

  level->timer = 27.5f;
  sim.Frames(1);
  EXPECT_EQ(ForecastSeconds(), "3");
  Picture("levelone-forecast");

  // Rat 0 at 30, rat 1 at 43, the big rat at 45; then no more.
  level->timer = 44.2f;
  sim.Frames(1);
  ASSERT_TRUE(ForecastShown());
  EXPECT_EQ(ForecastSprite(), "enemies/rat_big");
  EXPECT_EQ(ForecastSeconds(), "1");
  EXPECT_EQ(EnemiesLine(), three) << "two out, one to come";
  sim.Seconds(1);
  EXPECT_FALSE(ForecastShown());
  for (const LogEntry& e : sim.Log().Entries()) EXPECT_NE(e.level, LogLevel::Error) << e.message;
}

TEST_F(LevelOneExtras, APictureOfTheFirstFramesShowsTheTrailOverTheRoad) {
  // The trail's first moments, before the first rat is far in.
  SceneObject* trail = Hidden("LevelExtras/Trail");
  ASSERT_TRUE(trail->ActiveSelf());
  ASSERT_GT(trail->ChildCount(), 20);
  Picture("levelone-trail");
  sim.Seconds(2);
  EXPECT_TRUE(trail->ActiveSelf()) << "nothing walks before the hand-over";
  HandOver();
  sim.Seconds(2);
  EXPECT_FALSE(trail->ActiveSelf()) << "faded once the spawners' rats walk the path";
}

}  // namespace
}  // namespace sw
