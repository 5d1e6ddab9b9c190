// The last level as it ships: clicks through the introduction hand over, the cold wears the base only once
// building starts, a level left alone is lost with the fail panel, each pond gives back its own land once
// cleaned, and the success button of a won level tells the closing story.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "game/building/BuildingTypeListSO.h"
#include "game/building/BuildingTypeSO.h"
#include "game/building/CursorManager.h"
#include "game/building/ResourceManager.h"
#include "game/defence/HealthSystem.h"
#include "game/levels/LevelSixController.h"
#include "support/Player.h"
#include "support/Sim.h"
#include "tests/game/levels/StoryScenes.h"

namespace sw {
namespace {

class LevelSix : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sim.Boot());
    ASSERT_TRUE(sim.Load("LevelSix"));
    sim.Frames(2);
    level = sim->FindFirst<LevelSixController>();
    ASSERT_NE(level, nullptr);
  }
  SceneObject* Hidden(const std::string& path) { return World::FindPath(path, {&sim->SceneRoots()}, false); }
  bool Shown(const std::string& path) {
    SceneObject* o = Hidden(path);
    return o && o->ActiveInHierarchy();
  }
  int BaseHealth() { return sim->FindWithTag("base")->GetComponent<HealthSystem>()->GetHealthAmount(); }
  void HandOver() {
    sim.TapScreen({960, 540}, 1);  // a right click ends the introduction
    sim.Frames(1);
    SettleBuildBar(sim);
  }
  float AreaOffset(int i) { return level->Water[i]->offset.y; }
  void Build(const std::string& button, Vec2 at) {
    ASSERT_TRUE(sim.Click("BuildBar/" + button));
    sim.GetInput().MoveMouse(Camera::WorldToScreen(Vec3(at, 0)).XY());
    sim.Frames(1);
    sim.TapWorld(at);
  }

  Sim sim;
  LevelSixController* level = nullptr;
};

TEST_F(LevelSix, ClicksThroughTheIntroductionHandOverTheBuildingBar) {
  ASSERT_TRUE(Shown("IntroCanvas/IntroPanel"));
  EXPECT_FALSE(Shown("BuildBar"));
  for (int i = 0; i < 40 && Shown("IntroCanvas/IntroPanel"); ++i) {
    ASSERT_TRUE(sim.Click("IntroCanvas/IntroPanel"));
    sim.Seconds(0.5f);
  }
  EXPECT_FALSE(Shown("IntroCanvas/IntroPanel"))
      << "the dialog player finds the controller on \"BackgroundCanvas\" and advances";
  EXPECT_TRUE(Shown("BuildBar"));
  EXPECT_TRUE(Shown("Builder"));
}

TEST_F(LevelSix, TheColdWearsTheBaseFromTheHandOverAndALevelLeftAloneIsLost) {
  sim.Seconds(20);
  EXPECT_EQ(BaseHealth(), 100) << "no wear while the introduction is read";
  HandOver();
  sim.Seconds(10);
  EXPECT_LT(BaseHealth(), 100) << "the cold wears the base once building starts";
  for (float waited = 0; waited < 200 && !Shown("ResultCanvas/FailPanel"); waited += 1) sim.Seconds(1);
  EXPECT_TRUE(Shown("ResultCanvas/FailPanel")) << "the base falls";
  EXPECT_FALSE(Shown("ResultCanvas/SuccessPanel"));
}

TEST_F(LevelSix, EachPondGivesBackItsOwnLandAndTheWonLevelLeadsToTheClosingStory) {
  HandOver();
  ASSERT_EQ(level->pollutedWater.size(), 3u);
  ASSERT_EQ(level->Water.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_LE(AreaOffset(i), -9) << "land " << i << " out of reach at the start";

  // Each pond cleaned in turn (the cleaning point a collector marks) opens its own land, no other.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("pond " + std::to_string(i));
    CursorManager::Instance()->pos = level->pollutedWater[i]->Position();
    sim.Frames(1);
    EXPECT_FALSE(level->pollutedWater[i]->ActiveSelf());
    for (int j = 0; j < 3; ++j)
      if (j <= i)
        EXPECT_GT(AreaOffset(j), -1) << "land " << j << " open";
      else
        EXPECT_LE(AreaOffset(j), -9) << "land " << j << " still closed";
  }

  // Three regulators bought through the bar (the Power given here) stop the snow.
  auto& types = BuildingTypeListSO::Load(sim.GetWorld())->list;
  ResourceManager::Instance()->AddResource(types[4]->constructResourceArray.resourceType.get(), 150);
  for (Vec2 at : {Vec2{-3.6f, 1.05f}, Vec2{-5.7f, -1.1f}, Vec2{0.6f, 1.05f}}) Build("Regulator", at);
  sim.Frames(2);
  EXPECT_EQ(sim->FindAllWithTag("Regulator").size(), 3u);
  EXPECT_FALSE(Shown("Snow"));
  EXPECT_FALSE(Shown("ResultCanvas/SuccessPanel")) << "the enemies still to come";

  for (const Ref<SceneObject>& enemy : level->Mouse) sim->Destroy(enemy.Get());
  sim.Frames(3);
  ASSERT_TRUE(Shown("ResultCanvas/SuccessPanel"));
  EXPECT_FALSE(Hidden("ResultCanvas/SuccessPanel/Box/Line")->GetComponent<Label>()->text.empty())
      << "the closing line";
  sim.Frames(150);  // the stars fill first, then the way on shows
  ASSERT_TRUE(sim.Click("ResultCanvas/SuccessPanel/Box/Return"));
  EXPECT_TRUE(test::WaitForScene(sim, "EndScene"));
}

}  // namespace
}  // namespace sw
