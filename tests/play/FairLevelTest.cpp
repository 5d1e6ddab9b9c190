// A level is fair to a new player: nothing walks or wears before the hand-over, in every level scene; and
// a level that can no longer be won ends on the fail panel with its reason, while one that still can is
// left alone (every Power way out counts: income, a refund, the Power card, an objective already met).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/ui/Label.h"
#include "game/building/ResourceManager.h"
#include "game/defence/HealthSystem.h"
#include "game/defence/PlayerBuildings.h"
#include "game/language/LanguageManager.h"
#include "game/levels/LevelFrame.h"
#include "support/Player.h"
#include "support/Sim.h"

namespace sw {
namespace {

constexpr Vec3 kAside{0, -4.6f, 0};  // a spot no enemy path crosses in any level (the bottom edge)

int ShownEnemies(Sim& sim) {
  std::vector<SceneObject*> found;
  sim->FindAllWithTag("Enemy", found);
  return int(found.size());
}

// The health of every building and base, in visiting order.
std::vector<int> Healths(Sim& sim) {
  std::vector<int> healths;
  PlayerBuildings pass;
  pass.Visit(sim.GetWorld(), true, [&healths](SceneObject& o) {
    if (HealthSystem* h = PlayerBuildings::HealthOf(o)) healths.push_back(h->GetHealthAmount());
  });
  return healths;
}

class FairStart : public testing::TestWithParam<std::string> {};

TEST_P(FairStart, NothingWalksOrWearsUntilTheHandOverAndBothStartWithIt) {
  Sim sim;
  LevelFrame* level = Player(sim).StartLevel(GetParam());
  ASSERT_NE(level, nullptr);
  // A building standing from the start shows any wear, in every level (the first two spare their base).
  ASSERT_NE(sim->Instantiate(sim->GetAssets().LoadTemplate("buildings/SolarStation"), kAside), nullptr);
  sim.Frames(1);
  const std::vector<int> before = Healths(sim);
  ASSERT_GE(before.size(), 2u);

  sim.Seconds(12);  // three wear periods, a dozen spawner gaps, with the introduction still up
  ASSERT_FALSE(level->ClockRunning()) << "the introduction is still being read";
  EXPECT_EQ(ShownEnemies(sim), 0);
  EXPECT_EQ(Healths(sim), before);

  sim.TapScreen({960, 540}, 1);  // the right button hands over
  sim.Frames(1);
  ASSERT_TRUE(level->ClockRunning());
  bool started = false;
  for (float t = 0; t < 6 && !started; t += 0.25f) {
    sim.Seconds(0.25f);
    started = ShownEnemies(sim) > 0 || Healths(sim) != before;
  }
  EXPECT_TRUE(started) << "neither an enemy nor the wear started within 6 s of the hand-over";
}

INSTANTIATE_TEST_SUITE_P(EveryLevelScene, FairStart,
                         testing::ValuesIn(Player::JsonNames(std::string(STORMWARD_ASSETS_DIR) + "/scenes",
                                                             "Level")),
                         [](const auto& info) { return info.param; });

// Level two after the hand-over, its Power set as a case needs.
// `english` as the labels show it, in the language shown.
std::string Shown(const char* english) {
  const LanguageManager* languages = LanguageManager::Instance();
  return languages ? std::string(languages->UpdateLanguageText(languages->CurrentLanguage, english)) : english;
}

struct LevelTwoInPlay {
  LevelTwoInPlay() {
    level = player.StartLevel("LevelTwo");
    if (!level) return;
    sim.TapScreen({960, 540}, 1);
    sim.Frames(1);
  }
  void SetPower(int amount) {
    ResourceManager* resources = ResourceManager::Instance();
    ASSERT_NE(resources, nullptr);
    for (auto& [kind, held] : resources->resourceAmountDictionary)
      if (kind && kind->name == "Power") held = amount;
  }
  void Place(const std::string& type, Vec3 at) {
    ASSERT_NE(sim->Instantiate(sim->GetAssets().LoadTemplate("buildings/" + type), at), nullptr) << type;
  }
  std::string FailLine() {
    SceneObject* line = World::FindPath("ResultCanvas/FailPanel/Box/Line", {&sim->SceneRoots()}, false);
    return line ? line->GetComponent<Label>()->text : "";
  }

  Sim sim;
  Player player{sim};
  LevelFrame* level = nullptr;
};

TEST(DeadEnd, NoPowerNoIncomeAndAnObjectiveUnmetEndsOnTheFailPanelWithItsReason) {
  LevelTwoInPlay t;
  ASSERT_NE(t.level, nullptr);
  ASSERT_TRUE(t.level->ClockRunning());
  t.SetPower(18);  // what the wipe left: the cheapest building costs 20
  t.sim.Seconds(1);
  EXPECT_FALSE(t.player.Lost()) << "a moment without a way out is not yet an end";
  t.sim.Seconds(1.5f);
  EXPECT_TRUE(t.player.Lost());
  EXPECT_EQ(t.FailLine(), Shown(LevelFrame::deadEndReason));
  EXPECT_NE(t.sim.Find("ResultCanvas/FailPanel/Box/TryAgain"), nullptr);
  EXPECT_FALSE(t.player.Won());
}

TEST(DeadEnd, AnyWayStillOpenKeepsTheLevelGoing) {
  struct Case {
    const char* what;
    int power;
    std::function<void(LevelTwoInPlay&)> arrange;
  };
  const std::vector<Case> cases = {
      {"Power for the cheapest building", 20, [](LevelTwoInPlay&) {}},
      {"a solar station still paying", 0, [](LevelTwoInPlay& t) { t.Place("SolarStation", kAside); }},
      {"a gun's refund makes up the rest", 18, [](LevelTwoInPlay& t) { t.Place("Turret", kAside); }},
      {"the Power card in the deck", 0,
       [](LevelTwoInPlay& t) {
         t.level->cards.push_back(std::make_shared<Card>(LevelFrame::powerCard, 1, CardState::Deck, "", "", "", ""));
       }},
      {"nothing left to build: two regulators and clean water", 0,
       [](LevelTwoInPlay& t) {
         t.Place("ClimateRegulator", {-3, -4.6f, 0});
         t.Place("ClimateRegulator", {3, -4.6f, 0});
         t.level->isStarTwo = true;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LevelTwoInPlay t;  // each case in a level of its own
    ASSERT_NE(t.level, nullptr);
    t.SetPower(c.power);
    c.arrange(t);
    t.sim.Seconds(5);
    EXPECT_FALSE(t.player.Lost());
    EXPECT_TRUE(t.level->CanStillBeWon());
  }
}

TEST(FailReason, AFallenBaseSaysSo) {
  Sim sim;
  Player player(sim);
  LevelFrame* level = player.StartLevel("LevelThree");
  ASSERT_NE(level, nullptr);
  sim.TapScreen({960, 540}, 1);
  sim.Frames(1);
  SceneObject* base = sim->FindWithTag("base");
  ASSERT_NE(base, nullptr);
  PlayerBuildings::HealthOf(*base)->Damage(100000);
  sim.Frames(2);
  ASSERT_TRUE(player.Lost());
  SceneObject* line = sim.Find("ResultCanvas/FailPanel/Box/Line");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->GetComponent<Label>()->text, Shown(LevelFrame::baseLostReason));
}

}  // namespace
}  // namespace sw
