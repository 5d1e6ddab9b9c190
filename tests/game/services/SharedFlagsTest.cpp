// The class-wide flags: each class has its own, all start false in a fresh run, and scene loads leave
// them alone.
#include <gtest/gtest.h>

#include "game/cards/SkillGhost.h"
#include "game/levels/BELevelText.h"
#include "game/levels/IntroController.h"
#include "game/levels/LevelFiveController.h"
#include "game/levels/LevelFourController.h"
#include "game/levels/LevelNewIntro.h"
#include "game/levels/LevelOneController.h"
#include "game/levels/LevelSixController.h"
#include "game/levels/LevelThreeController.h"
#include "game/levels/LevelTwoController.h"
#include "game/menus/TitleController.h"
#include "game/services/ManagersLoader.h"
#include "support/Sim.h"

namespace sw {
namespace {

// Collects the addresses of class-wide bool flags in one table, so that a test can set one flag
// through its pointer and then read all the others. Starting a new Sim is expected to bring the
// flags back to false, while loading another scene within the same Sim is not. The last test shows
// the contrast with a flag that belongs to each object.
struct Flag {
  std::string name;
  bool* value;
};

// Taking &C::isCard5 gives a bool* only for a static member, so a per-object flag would not
// compile here. If two controllers inherited one flag from a common base, both entries would hold
// the same address and the storage check would fail.
template <class C>
void AddLevelFlags(std::vector<Flag>& out, const std::string& owner) {
  out.push_back({owner + "::isCard5", &C::isCard5});
  out.push_back({owner + "::isCard11", &C::isCard11});
  out.push_back({owner + "::isFinished", &C::isFinished});
  out.push_back({owner + "::onlyOnce", &C::onlyOnce});
}

// The table is kept by hand: a flag that is not listed here is not checked. Positions matter too,
// as one test sets the entries with even indices.
std::vector<Flag> AllFlags() {
  std::vector<Flag> flags;
  AddLevelFlags<LevelOneController>(flags, "LevelOneController");
  AddLevelFlags<LevelTwoController>(flags, "LevelTwoController");
  AddLevelFlags<LevelThreeController>(flags, "LevelThreeController");
  AddLevelFlags<LevelFourController>(flags, "LevelFourController");
  AddLevelFlags<LevelFiveController>(flags, "LevelFiveController");
  AddLevelFlags<LevelSixController>(flags, "LevelSixController");
  flags.push_back({"BELevelText::isFinished", &BELevelText::isFinished});
  flags.push_back({"IntroController::isFinished", &IntroController::isFinished});
  flags.push_back({"IntroController::isInit", &IntroController::isInit});
  flags.push_back({"LevelNewIntro::isFinished", &LevelNewIntro::isFinished});
  flags.push_back({"SkillGhost::isCardThree", &SkillGhost::isCardThree});
  flags.push_back({"ManagersLoader::isInit", &ManagersLoader::isInit});
  return flags;
}

}  // namespace

TEST(SharedFlags, EveryFlagIsItsOwnAndStartsFalseInAFreshRun) {
  const auto flags = AllFlags();
  for (size_t i = 0; i < flags.size(); ++i) {
    SCOPED_TRACE(flags[i].name);
    // A new run for each flag, so the flag set in one round must read false again at the start of
    // the next.
    Sim sim;
    for (auto& f : flags) EXPECT_FALSE(*f.value) << f.name << " at the start of a run";
    *flags[i].value = true;
    for (size_t j = 0; j < flags.size(); ++j)
      if (j != i) {
        EXPECT_FALSE(*flags[j].value) << flags[j].name << " shares storage";
      }
  }
  // The last flag set in the loop has no later round to check it, so one more run does.
  Sim fresh;
  for (auto& f : flags) EXPECT_FALSE(*f.value) << f.name << " after a fresh run";
}

TEST(SharedFlags, SceneLoadsLeaveThemAsTheyWere) {
  const auto flags = AllFlags();
  Sim sim;
  // Half are set and half left false, so a load that clears flags and a load that sets them would
  // both show.
  for (size_t i = 0; i < flags.size(); i += 2) *flags[i].value = true;
  sim.LoadJson(
      R"({"objects": [ {"name": "A", "components": [{"type": "LevelOneController"}, {"type": "SkillGhost"}]} ]})");
  // Gives the components time to start, so that any change they make to the flags is seen.
  sim.Frames(2);
  sim.LoadJson(R"({"objects": [ {"name": "B"} ]})", "Other");
  sim.Frames(2);
  // Besides what the test set, the level controller's start-up sets its class's onlyOnce: its
  // introduction runs until a hand-over that never came.
  for (size_t i = 0; i < flags.size(); ++i)
    EXPECT_EQ(*flags[i].value, i % 2 == 0 || flags[i].value == &LevelOneController::onlyOnce)
        << flags[i].name;
}

TEST(SharedFlags, TheTitleControllerFlagIsPerObjectAndStartsTrue) {
  Sim sim;
  sim.LoadJson(R"({"objects": [ {"name": "TitleCanvas", "components": [{"type": "TitleController"}]},
                               {"name": "Other", "components": [{"type": "TitleController"}]} ]})");
  auto* a = sim.Find("TitleCanvas")->GetComponent<TitleController>();
  auto* b = sim.Find("Other")->GetComponent<TitleController>();
  EXPECT_TRUE(a->hasLangChangeInTitle);
  EXPECT_TRUE(b->hasLangChangeInTitle);
  // Changing one object and reading the other proves that the two do not share the value.
  a->hasLangChangeInTitle = false;
  EXPECT_TRUE(b->hasLangChangeInTitle);
}

}  // namespace sw
