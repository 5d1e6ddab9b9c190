// Timed wear and repair: the periods (strictly past, overshoot dropped), the amounts, which scenes
// include the base, repairs limited to the maximum with one sound per building, and Destroy.
#include <gtest/gtest.h>

#include "game/defence/AllHealth.h"
#include "game/defence/AllHealthTwo.h"
#include "game/defence/CombatScenes.h"
#include "game/defence/DenfenseTower.h"
#include "game/defence/HealthSystem.h"

namespace sw {
namespace {

using namespace combat;

// A solar station, a turret and the base, each at 100 (or `health`), and an object carrying `component`.
std::string WearScene(const char* component, int health = 100, bool withBuildings = true) {
  json objects = json::array();
  if (withBuildings) {
    objects.push_back(Tagged("Solar", "solar", {0, 0, 1}, health));
    objects.push_back(Tagged("Turret", "turret", {2, 0, 1}, health));
    objects.push_back(Tagged("Base", "base", {4, 0, 1}, health));
  }
  // The component sits on an object of its own, so it has to find the buildings in the scene by
  // itself.
  objects.push_back({{"name", "Wear"}, {"components", json::array({{{"type", component}}})}});
  return SceneOf(objects);
}

int HealthOf(Sim& sim, const char* name) { return Get<HealthSystem>(sim, name).GetHealthAmount(); }

TEST(TimedWear, WearsBuildingsEachPeriodAndTheBaseOnlyInItsScenes) {
  struct Case {
    const char* component;
    const char* scene;
    float period;
    int amount;
    bool base;
  };
  // LevelSix stands under both components: AllHealth spares the base there and AllHealthTwo does
  // not, so each has its own list of scenes.
  const Case cases[] = {
      {"AllHealth", "LevelTwo", 4, 1, false},    {"AllHealth", "LevelThree", 4, 1, true},
      {"AllHealth", "LevelSix", 4, 1, false},    {"AllHealthTwo", "LevelSix", 3, 2, true},
      {"AllHealthTwo", "LevelOne", 3, 2, false}, {"AllHealthTwo", "LevelFive", 3, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.component) + " in " + c.scene);
    Sim sim;
    ASSERT_TRUE(sim.LoadJson(WearScene(c.component), c.scene));
    // For a period of 4 the checks fall at 3.95, 4.05, 7.95 and 8.10 s, with 0, 1, 1 and 2 passes
    // done.
    sim.Seconds(c.period - 0.05f);
    EXPECT_EQ(HealthOf(sim, "Solar"), 100) << "not before the period has passed";
    sim.Seconds(0.1f);
    EXPECT_EQ(HealthOf(sim, "Solar"), 100 - c.amount);
    EXPECT_EQ(HealthOf(sim, "Turret"), 100 - c.amount);
    EXPECT_EQ(HealthOf(sim, "Base"), c.base ? 100 - c.amount : 100);
    EXPECT_TRUE(sim.Audio().Played("Hit"));
    // The time past the period is dropped: the next pass is a whole period after this one.
    sim.Seconds(c.period - 0.1f);
    EXPECT_EQ(HealthOf(sim, "Solar"), 100 - c.amount);
    // Longer than the 0.1 s used for the first pass, because the dropped overshoot makes the
    // second one come slightly later than two full periods.
    sim.Seconds(0.15f);
    EXPECT_EQ(HealthOf(sim, "Solar"), 100 - 2 * c.amount);
  }
}

TEST(TimedWear, StopsWhileTheGameIsPaused) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(WearScene("AllHealthTwo"), "LevelSix"));
  sim->time.timeScale = 0;
  // Seconds goes by frame time, not game time, so it ends even at a scale of 0. Unpaused, 10 s
  // would hold three passes.
  sim.Seconds(10);
  EXPECT_EQ(HealthOf(sim, "Solar"), 100);
}

TEST(DenfenseTower, RepairsEveryTenSecondsUpToTheMaximumWithASoundPerBuilding) {
  for (const char* scene : {"LevelTwo", "LevelFour"}) {
    SCOPED_TRACE(scene);
    Sim sim;
    ASSERT_TRUE(sim.LoadJson(WearScene("DenfenseTower", 100), scene));
    // The scene is built at 100 and lowered afterwards through the field, so the maximum stays 100
    // and no hit sound is played.
    for (const char* n : {"Solar", "Turret", "Base"}) Get<HealthSystem>(sim, n).healthAmount = 90;
    Get<HealthSystem>(sim, "Solar").healthAmount = 98;
    sim.Seconds(9.95f);
    EXPECT_FALSE(sim.Audio().Played("Health"));
    sim.Seconds(0.1f);
    EXPECT_EQ(HealthOf(sim, "Solar"), 100) << "98 + 5, limited";
    EXPECT_EQ(HealthOf(sim, "Turret"), 95);
    bool withBase = std::string(scene) == "LevelFour";
    EXPECT_EQ(HealthOf(sim, "Base"), withBase ? 95 : 90);
    // Solar counts too, although only 2 of its 5 points fit. The base adds the third sound where
    // it is included.
    EXPECT_EQ(sim.Audio().PlayCount("Health"), withBase ? 3 : 2);
    EXPECT_FALSE(sim.Audio().Played("Hit")) << "a repair is no hit";
  }
}

TEST(DenfenseTower, WithNoBuildingsDoesNothingAndIsSilent) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(WearScene("DenfenseTower", 100, false), "LevelSix"));
  // Long enough for two repair periods, so a sound on either would be caught.
  sim.Seconds(21);
  EXPECT_FALSE(sim.Audio().Played("Health"));
}

TEST(Destroy, RemovesItsObjectAfterItsLifetimeOfGameTime) {
  for (float scale : {1.0f, 0.5f}) {
    SCOPED_TRACE(scale);
    Sim sim;
    ASSERT_TRUE(sim.LoadJson(SceneOf(json::array(
        {{{"name", "Puff"}, {"components", json::array({{{"type", "Destroy"}, {"lifetime", 0.5}}})}}}))));
    sim->time.timeScale = scale;
    // Dividing by the scale keeps the game time equal in both cases: at 0.5, 0.9 s of frames make
    // 0.45 s of game time. The next step reaches 0.55, past the lifetime of 0.5.
    sim.Seconds(0.45f / scale);
    EXPECT_NE(sim.Find("Puff"), nullptr);
    sim.Seconds(0.1f / scale);
    EXPECT_EQ(sim.Find("Puff"), nullptr);
  }
}

TEST(Destroy, ShippedEffectsRemoveThemselves) {
  for (const char* effect : {"effects/DeathPuff", "effects/HitSpark"}) {
    SCOPED_TRACE(effect);
    Sim sim;
    ASSERT_TRUE(sim.LoadJson(SceneOf(json::array(), false)));
    size_t before = sim->ObjectCount();
    // Without this check a template that failed to load would leave the count unchanged and pass
    // as an effect that removed itself.
    ASSERT_NE(sim->Instantiate(sim->GetAssets().LoadTemplate(effect)), nullptr);
    // An upper bound for both effects, not the exact lifetime of either.
    sim.Seconds(2.1f);
    EXPECT_EQ(sim->ObjectCount(), before);
  }
}

}  // namespace
}  // namespace sw
