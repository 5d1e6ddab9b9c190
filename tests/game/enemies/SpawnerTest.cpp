// Spawner: the first enemy on the first frame, then one per gap (fixed or drawn anew), never more than
// enemyCount, nothing while the game is paused; released enemies start at their path's beginning.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/defence/CombatScenes.h"
#include "game/enemies/PathFollower.h"
#include "game/enemies/Spawner.h"

namespace sw {
namespace {

using namespace combat;

// A spawner at (-4, 2) over a pool of 10 copies of `pooled`, beside a path from (1, 1). Where only the
// releases matter a small effect template stands in for an enemy.
std::string SpawnerScene(const std::string& spawnerFields, const std::string& pooled) {
  json spawner = json::parse(R"({"type": "Spawner", "enemyWave1Pooler": "Spawner"})");
  spawner.update(json::parse(spawnerFields));
  return SceneOf(json::array(
      {{{"name", "GroundPath"},
        {"components",
         json::array({{{"type", "PathCreator"},
                       {"pathBase", {{"points", json::parse("[[1,1],[2,1],[3,1],[4,1]]")}}}}})}},
       {{"name", "Spawner"},
        {"position", {-4, 2, 1}},
        {"components", json::array({{{"type", "ObjectPooler"}, {"objectTemplate", pooled}, {"poolSize", 10}},
                                    spawner})}}}));
}

int Released(Sim& sim) { return Get<Spawner>(sim, "Spawner")._enemiesSpawned; }

// The game times at which the count of released enemies went up, over `seconds`.
std::vector<float> ReleaseTimes(Sim& sim, float seconds) {
  std::vector<float> times;
  int seen = 0;
  while (sim->time.unscaledTime < seconds) {
    sim.Frames(1);
    for (; seen < Released(sim); ++seen) times.push_back(sim->time.time);
  }
  return times;
}

TEST(Spawner, FixedGapsReleaseAtTheFirstFrameThenEveryGapUpToTheCount) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(SpawnerScene(R"({"enemyCount": 3, "delayBtwWaves": 2})", "projectiles/Bolt")));
  std::vector<float> times = ReleaseTimes(sim, 10);
  ASSERT_EQ(times.size(), 3u);
  EXPECT_NEAR(times[0], Sim::kFrameStep, 1e-4f) << "the timer starts at 0";
  EXPECT_NEAR(times[1], 2.0f + Sim::kFrameStep, 2 * Sim::kFrameStep);
  EXPECT_NEAR(times[2], 4.0f + Sim::kFrameStep, 2 * Sim::kFrameStep);
}

TEST(Spawner, RandomGapsStayWithinTheirBounds) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(
      SpawnerScene(R"({"spawnMode": "Random", "enemyCount": 10, "minRandomDelay": 1, "maxRandomDelay": 3})",
                   "projectiles/Bolt")));
  std::vector<float> times = ReleaseTimes(sim, 32);
  ASSERT_EQ(times.size(), 10u);
  float shortest = 99, longest = 0;
  for (size_t i = 1; i < times.size(); ++i) {
    float gap = times[i] - times[i - 1];
    shortest = std::min(shortest, gap);
    longest = std::max(longest, gap);
  }
  EXPECT_GE(shortest, 1.0f);
  EXPECT_LE(longest, 3.0f + Sim::kFrameStep + 1e-4f);
  EXPECT_GT(longest - shortest, 0.1f) << "drawn anew for each gap";
}

TEST(Spawner, ReleasesNothingWithACountOfZeroOrWhilePaused) {
  for (bool paused : {false, true}) {
    SCOPED_TRACE(paused ? "paused" : "count 0");
    Sim sim;
    ASSERT_TRUE(sim.LoadJson(
        SpawnerScene(paused ? R"({"enemyCount": 3})" : R"({"enemyCount": 0})", "projectiles/Bolt")));
    if (paused) sim->time.timeScale = 0;
    sim.Seconds(5);
    EXPECT_EQ(Released(sim), 0);
    EXPECT_EQ(sim.Find("Pool - Bolt")->ChildCount(), 10);
    for (SceneObject* copy : sim.Find("Pool - Bolt")->Children()) EXPECT_FALSE(copy->ActiveSelf());
  }
}

TEST(Spawner, AReleasedEnemyComesOutOfThePoolAtTheStartOfItsPath) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(SpawnerScene(R"({"enemyCount": 1})", "enemies/Rat")));
  sim.Frames(1);
  SceneObject* pool = sim.Find("Pool - Rat");
  ASSERT_NE(pool, nullptr);
  SceneObject* rat = pool->Child(0);
  EXPECT_TRUE(rat->ActiveSelf());
  Vec2 offset = rat->GetComponent<PathFollower>()->PositionOffset;
  EXPECT_EQ(rat->Position(), Vec3(Vec2(1, 1) + offset, 1));
  EXPECT_FALSE(pool->Child(1)->ActiveSelf());
}

TEST(Spawner, WithoutAPoolItLogsOnceAndReleasesNothing) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(SceneOf(
      json::array({{{"name", "Spawner"},
                    {"components", json::array({{{"type", "Spawner"}, {"delayBtwWaves", 0.1}}})}}}))));
  sim.Seconds(2);
  EXPECT_EQ(sim.Log().Count("Spawner on Spawner has no enemyWave1Pooler"), 1);
}

}  // namespace
}  // namespace sw
