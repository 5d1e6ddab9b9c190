// Resource generators: pay-out on every second period, the buffs and card 5, the turret's bar, the
// water collector's signal by scene, a stopped clock, the "+20" above a paying station, and the
// cleaning point marked after 48 s.
#include <gtest/gtest.h>

#include "EconomyScene.h"
#include "engine/ui/WorldText.h"
#include "game/building/CursorManager.h"
#include "game/building/ResourceGenerator.h"
#include "game/levels/LevelOneController.h"

namespace sw {
namespace {

// Builds `type` at `at` through a tap, with enough Power for it, and lets it start.
SceneObject* Place(Sim& sim, EconomyScene& level, const char* type, Vec2 at, int powerAfter = 0) {
  // Sets Power to the price plus powerAfter, so exactly powerAfter is left once the building is
  // paid for. With the default 0, any Power seen later in a test has come from a payment.
  level.SetPower(level.Type(type)->constructResourceArray.amonut + powerAfter);
  level.Choose(type);
  sim.TapWorld(at);
  auto placed = level.Placed(type);
  // Expects the new building to be the only one of its type, so a test can call this once per type
  // in a level.
  EXPECT_EQ(placed.size(), 1u) << type;
  return placed.empty() ? nullptr : placed[0];
}

// Counts the payment labels still alive among the scene's root objects.
int PayTexts(Sim& sim) {
  int n = 0;
  for (SceneObject* root : sim->SceneRoots()) n += root->Name() == "PayText" && !root->IsDestroyed();
  return n;
}

// With a period of 5 s the payments fall at 10 s and 20 s. The checks sit about 0.2 s before and
// after each, which leaves room for the frames spent on placing.
TEST(ResourceGenerator, ASolarStationPaysTwentyAtTheEndOfEverySecondPeriod) {
  Sim sim;
  EconomyScene level(sim);
  SceneObject* solar = Place(sim, level, "SolarStation", {0, 0});
  ASSERT_TRUE(solar);
  ASSERT_EQ(solar->GetComponent<ResourceGenerator>()->timerMax, 5);  // as authored
  sim.Seconds(5.3f);
  EXPECT_EQ(level.Power(), 0) << "no pay after one period";
  EXPECT_FALSE(sim.Audio().Played("Coins"));
  sim.Seconds(4.5f);  // 9.8 s
  EXPECT_EQ(level.Power(), 0);
  sim.Seconds(0.4f);  // 10.2 s
  EXPECT_EQ(level.Power(), 20);
  EXPECT_TRUE(sim.Audio().Played("Coins"));
  EXPECT_EQ(level.PowerLabel(), "20");
  EXPECT_EQ(PayTexts(sim), 1);
  // The second payment needs two full periods again: the timer starts a new pair after paying.
  sim.Seconds(9.6f);  // 19.8 s
  EXPECT_EQ(level.Power(), 20);
  sim.Seconds(0.4f);
  EXPECT_EQ(level.Power(), 40);
}

TEST(ResourceGenerator, APaymentFloatsItsAmountAboveTheStationThenTheLabelGoes) {
  Sim sim;
  EconomyOptions options;
  // Buff one raises the output from 20 to 24, so the label must show the amount really paid and
  // not the authored one.
  options.buffOne = true;
  EconomyScene level(sim, options);
  SceneObject* wind = Place(sim, level, "WindStation", {0, 0});
  ASSERT_TRUE(wind);
  sim.Seconds(8.2f);  // two periods of 4 s
  EXPECT_EQ(level.Power(), 24);
  SceneObject* text = nullptr;
  for (SceneObject* root : sim->SceneRoots())
    if (root->Name() == "PayText") text = root;
  ASSERT_TRUE(text);
  EXPECT_EQ(text->GetComponent<WorldText>()->text, "+24");
  float y = text->Position().y;
  EXPECT_GT(y, wind->Position().y);
  sim.Seconds(0.5f);
  EXPECT_GT(text->Position().y, y) << "it rises";
  // By now 1.5 s have passed since the label was found, and it must have removed itself.
  sim.Seconds(1.0f);
  EXPECT_EQ(PayTexts(sim), 0) << "and goes";
}

TEST(ResourceGenerator, BuffsAndCardFiveSetOutputAndPeriod) {
  struct Case {
    bool buffOne, buffThree, card5;
    int produce;
    float timerMax;
  };
  // Buff one multiplies the output by 1.2 (20 to 24). Buff three shortens the period to 0.8 of it
  // (5 to 4 s) and card 5 lengthens it by 1.3 (5 to 6.5 s); together they give 5 * 0.8 * 1.3 = 5.2
  // s.
  const std::vector<Case> cases = {
      {false, false, false, 20, 5},  {true, false, false, 24, 5},    {false, true, false, 20, 4},
      {false, true, true, 20, 5.2f}, {false, false, true, 20, 6.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.buffOne << c.buffThree << c.card5);
    Sim sim;
    EconomyOptions options;
    options.buffOne = c.buffOne;
    options.buffThree = c.buffThree;
    EconomyScene level(sim, options);
    // Set once the level is loaded but before the station is placed, so that the station starts
    // with it. The flag is static, so each case assigns it, false included.
    LevelOneController::isCard5 = c.card5;
    SceneObject* solar = Place(sim, level, "SolarStation", {0, 0});
    ASSERT_TRUE(solar);
    auto* generator = solar->GetComponent<ResourceGenerator>();
    EXPECT_EQ(generator->produce, c.produce);
    EXPECT_NEAR(generator->timerMax, c.timerMax, 1e-4);
    sim.Seconds(2 * c.timerMax + 0.2f);
    EXPECT_EQ(level.Power(), c.produce);
  }
}

TEST(ResourceGenerator, ATurretsTimerFillsItsBarOverTwoPeriodsAndPaysNothing) {
  Sim sim;
  EconomyScene level(sim);
  SceneObject* turret = Place(sim, level, "Turret", {0, 0}, 7);  // period 3 s
  ASSERT_TRUE(turret);
  SceneObject* bar = turret->FindChild("Overlay/bar");
  ASSERT_TRUE(bar);
  sim.Seconds(1.5f);
  // The bar covers two periods, 6 s: 1.5 s fill a quarter and 4.5 s three quarters of its full x
  // scale, 0.8833306. The y scale must stay as it is.
  EXPECT_NEAR(bar->LocalScale().x, 0.25f * 0.8833306f, 0.01f);
  EXPECT_NEAR(bar->LocalScale().y, 0.4811428f, 1e-6);
  sim.Seconds(3.0f);
  EXPECT_NEAR(bar->LocalScale().x, 0.75f * 0.8833306f, 0.01f);
  sim.Seconds(20.0f);
  // After 24.5 s several pairs of periods are over, yet the 7 Power left by Place is unchanged.
  EXPECT_EQ(level.Power(), 7);
  EXPECT_FALSE(sim.Audio().Played("Coins"));
}

TEST(ResourceGenerator, AWaterCollectorSignalsCleanWaterOnlyInLevelOneAndChimesInLevelTwo) {
  struct Case {
    const char* scene;
    bool clear, coins;
  };
  // The same collector runs through two periods in each scene. Level one gets both the signal and
  // the sound, level two only the sound, level three neither.
  for (Case c :
       {Case{"LevelOne", true, true}, Case{"LevelTwo", false, true}, Case{"LevelThree", false, false}}) {
    SCOPED_TRACE(c.scene);
    Sim sim;
    EconomyOptions options;
    options.sceneName = c.scene;
    EconomyScene level(sim, options);
    ASSERT_TRUE(Place(sim, level, "WaterCollector", {7, 0}));  // period 10 s
    sim.Seconds(10.3f);
    EXPECT_FALSE(level.Resources().isWaterClear);
    EXPECT_FALSE(sim.Audio().Played("Coins"));
    sim.Seconds(10.0f);
    EXPECT_EQ(level.Resources().isWaterClear, c.clear);
    EXPECT_EQ(sim.Audio().Played("Coins"), c.coins);
    EXPECT_EQ(level.Power(), 0) << "no resource is added";
  }
}

// A generator made without a scene still has a period of 0, and both readings must return 0
// whichever half of the pair it is in.
TEST(ResourceGenerator, AZeroPeriodReadsAsNoProgressRatherThanADivisionByZero) {
  ResourceGenerator generator;
  generator.timer = 1;
  for (bool once : {false, true}) {
    generator.isOnce = once;
    EXPECT_EQ(generator.GetTimerNormalized(), 0);
    EXPECT_EQ(generator.GetNormalized(), 0);
  }
  generator.timerMax = 4;
  generator.isOnce = true;
  // The pair reading is (4 + 1) / (2 * 4) = 0.625 and the single-period reading 1 / 4 = 0.25. Both
  // are exact in binary, so they can be compared without a tolerance.
  EXPECT_EQ(generator.GetTimerNormalized(), 0.625f);  // 1 s into the second period of a pair
  EXPECT_EQ(generator.GetNormalized(), 0.25f);
}

TEST(ResourceGenerator, NothingAdvancesWhileTheGameIsStopped) {
  Sim sim;
  EconomyScene level(sim);
  ASSERT_TRUE(Place(sim, level, "SolarStation", {0, 0}));
  sim->time.timeScale = 0;
  sim.Seconds(60);
  EXPECT_EQ(level.Power(), 0);
  sim->time.timeScale = 1;
  // The full two periods are still needed after the stop: none of the 60 s were stored up to be
  // paid later.
  sim.Seconds(10.2f);
  EXPECT_EQ(level.Power(), 20);
}

TEST(isWaterCollect, MarksTheCollectorAsTheCleaningPointOnceJustAfter48Seconds) {
  Sim sim;
  EconomyScene level(sim);
  SceneObject* collector = Place(sim, level, "WaterCollector", {7, 0.5f});
  ASSERT_TRUE(collector);
  CursorManager& cursor = *CursorManager::Instance();
  sim.Seconds(47.8f);
  // The cursor's position before any collector has marked it.
  EXPECT_EQ(cursor.pos, (Vec3{-100, -100, 0}));
  sim.Seconds(0.4f);
  EXPECT_NEAR(cursor.pos.x, 7, 1e-3);
  EXPECT_NEAR(cursor.pos.y, 0.5f, 1e-3);
  EXPECT_EQ(cursor.pos.z, 1);
  // Overwrites the mark by hand, so a collector that went on marking after its 48 s would put its
  // own position back and fail the last check.
  cursor.SetPos({1, 2, 0});
  sim.Seconds(30);
  EXPECT_EQ(cursor.GetPos(), (Vec3{1, 2, 0})) << "marked once";
}

}  // namespace
}  // namespace sw
