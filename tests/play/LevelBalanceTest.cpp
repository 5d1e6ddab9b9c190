// Every level can be won by a player who builds sensibly, and not by one who does nothing. A plan
// (tests/play/plans/<Level>.json) is what a sensible player does: buildings in order, each bought when
// the Power for it has been earned (nothing is given), through the level's own buttons and taps on the
// map, at double speed from the pause panel. The player who does nothing watches the same level.
//
//   { "steps": [ {"button": "Solar", "type": "SolarStation", "at": [-7, -1]}, ... ],
//     "winWithin": 240 }   // seconds of level time from the hand-over
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/render/Camera.h"
#include "game/building/BuildingTypeListSO.h"
#include "game/building/BuildingTypeSO.h"
#include "game/building/ResourceManager.h"
#include "game/levels/ReleaseSchedule.h"
#include "support/Sim.h"

namespace sw {
namespace {

std::filesystem::path PlanFolder() {
  return std::filesystem::path(STORMWARD_ASSETS_DIR).parent_path() / "tests" / "play" / "plans";
}

std::vector<std::string> PlannedLevels() {
  std::vector<std::string> levels;
  for (const auto& entry : std::filesystem::directory_iterator(PlanFolder()))
    if (entry.path().extension() == ".json") levels.push_back(entry.path().stem().string());
  std::sort(levels.begin(), levels.end());
  return levels;
}

Json ReadPlan(const std::string& level) {
  std::ifstream in(PlanFolder() / (level + ".json"));
  std::stringstream text;
  text << in.rdbuf();
  return Assets::ParseJson(text.str(), level + ".json");
}

class LevelBalance : public testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sim.Boot());
    ASSERT_TRUE(sim.Load(GetParam()));
    sim.Frames(2);
    level = FindLevelFrame(sim.GetWorld());
    ASSERT_NE(level, nullptr);
    sim.TapScreen({960, 540}, 1);  // a right click ends the introduction
    sim.Frames(1);
    ASSERT_TRUE(sim.Click("PauseCanvas/PauseButton"));
    ASSERT_TRUE(sim.Click("PauseCanvas/PausePanel/Box/Fast"));
    ASSERT_TRUE(sim.Click("PauseCanvas/PausePanel/Box/Continue"));
    ASSERT_EQ(sim->time.timeScale, 2);
  }

  bool Won() { return sim.Find("ResultCanvas/SuccessPanel") != nullptr; }
  bool Lost() { return sim.Find("ResultCanvas/FailPanel") != nullptr; }

  const BuildingTypeSO* Type(const std::string& name) {
    for (auto& t : BuildingTypeListSO::Load(sim.GetWorld())->list)
      if (t->nameString == name) return t.get();
    return nullptr;
  }
  size_t Placed(const std::string& type) {
    size_t n = 0;
    for (SceneObject* o : sim->SceneRoots())
      if (o->Name() == type && !o->IsDestroyed()) ++n;
    return n;
  }

  // Plays the level at double speed until `done` or `seconds` of level time have passed.
  template <class Done>
  void PlayFor(float seconds, Done done) {
    const float until = level->timer + seconds;
    for (int frame = 0; frame < int(seconds * 60) + 600 && level->timer < until && !done(); ++frame) sim.Frames(1);
  }

  Sim sim;
  LevelFrame* level = nullptr;
};

TEST_P(LevelBalance, APlayerWhoBuildsSensiblyWinsInTime) {
  const Json plan = ReadPlan(GetParam());
  int step = 0;
  for (const Json& s : plan["steps"]) {
    if (Won()) break;  // the rest of the plan was not needed
    SCOPED_TRACE("step " + std::to_string(step++) + ": " + s.dump());
    const std::string type = s["type"].get<std::string>();
    const BuildingTypeSO* building = Type(type);
    ASSERT_NE(building, nullptr);
    PlayFor(90, [&] { return Won() || ResourceManager::Instance()->CanAfford(building->constructResourceArray); });
    if (Won()) break;
    ASSERT_TRUE(ResourceManager::Instance()->CanAfford(building->constructResourceArray))
        << "the Power for it is earned within 90 s (level time " << level->timer << " s, solar " << Placed("SolarStation") << ")";
    ASSERT_FALSE(Lost());
    const size_t before = Placed(type);
    const Vec2 at{s["at"][0].get<float>(), s["at"][1].get<float>()};
    // A rat passing by blocks the spot for a moment: the player taps again.
    for (int attempt = 0; attempt < 10 && Placed(type) == before; ++attempt) {
      if (attempt > 0) PlayFor(0.5f, [] { return false; });
      ASSERT_TRUE(sim.Click("BuildBar/" + s["button"].get<std::string>()));
      sim.GetInput().MoveMouse(Camera::WorldToScreen(Vec3(at, 0)).XY());
      sim.Frames(1);
      sim.TapWorld(at);
    }
    ASSERT_EQ(Placed(type), before + 1) << "built where the plan says";
  }
  PlayFor(plan["winWithin"].get<float>(), [&] { return Won() || Lost(); });
  EXPECT_TRUE(Won()) << "won within " << plan["winWithin"] << " s of level time (at " << level->timer << " s)";
  EXPECT_FALSE(Lost());
}

TEST_P(LevelBalance, APlayerWhoDoesNothingCannotWin) {
  const Json plan = ReadPlan(GetParam());
  PlayFor(plan["winWithin"].get<float>(), [&] { return Won() || Lost(); });
  EXPECT_FALSE(Won());
}

INSTANTIATE_TEST_SUITE_P(EveryPlannedLevel, LevelBalance, testing::ValuesIn(PlannedLevels()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace sw
