// The skill tree on the world map: purchases of each team's next buff for 4 or 7 stars (and the refusals),
// the bought pictures' colours when the tree is opened again, the chosen team's buttons, the entries'
// texts in the current language, and the six shipped entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/language/LanguageManager.h"
#include "game/services/Notice.h"
#include "game/skilltree/SkillButton.h"
#include "game/skilltree/SkillData.h"
#include "game/skilltree/SkillManager.h"
#include "tests/game/levels/StoryScenes.h"

namespace sw {
namespace {

using test::Object;
using test::Shown;
using test::Stored;

// Plays the skill tree as a player does: progress and stars are stored first, the map is loaded so
// that it starts from them, and the tree is opened and used by clicks. Results are then read from
// the stored star balance, the saved buff flags and the pictures and labels on screen. A Buff
// value is the index into both tables below, so the enum and the two tables must keep the same
// order. The last test reads the skill entries themselves instead of the screen.
const std::string kPanel = "TopCanvas/SkillTree/Panel/";
constexpr Color kNotBought{0.42f, 0.45f, 0.5f, 1};  // the scene's colour of a picture not bought

// Counts from 0, which is why messages print b + 1. The sides alternate: One, Three and Five
// belong to Angel, and Two, Four and Six to Demon.
enum Buff { One, Two, Three, Four, Five, Six };
// Pointers to members let one index serve both to set a flag when progress is prepared and to look
// it up in the stored file.
constexpr bool SaveManager::*kBuffs[] = {&SaveManager::isBuffOne,   &SaveManager::isBuffTwo,
                                         &SaveManager::isBuffThree, &SaveManager::isBuffFour,
                                         &SaveManager::isBuffFive,  &SaveManager::isBuffSix};
const char* const kPictures[] = {"Angel/One",  "Demon/Two",  "Angel/Three",
                                 "Demon/Four", "Angel/Five", "Demon/Six"};

// The map after level one, with `team`, the buffs `bought` and `stars`, and the skill tree opened from its
// entry on the top bar.
void OpenTree(Sim& sim, int team, const std::vector<Buff>& bought, int stars) {
  ASSERT_TRUE(sim.Boot());
  test::SetProgress([&](SaveManager& s) {
    s.IsIntroEnd = s.IsOpenEnd = s.IsLevelOneEnd = true;
    s.IsAngel = team;
    for (Buff b : bought) s.*kBuffs[b] = true;
  });
  // The balance is kept in the preferences, apart from the progress. Both are written after the
  // boot and before the map loads, so the scene starts with them in place.
  Preferences::SetInt(SaveManager::starsKey, stars);
  ASSERT_TRUE(sim.Load("OpenScene"));
  sim.Frames(2);
  ASSERT_TRUE(sim.Click("TopCanvas/Whole/SkillTree"));
  ASSERT_TRUE(Shown(sim, "TopCanvas/SkillTree"));
}

Color PictureColour(Sim& sim, Buff b) {
  return Object(sim, (kPanel + kPictures[b]).c_str())->GetComponent<Image>()->color;
}
Color BoughtColour(Buff b) {
  return b == One || b == Three || b == Five ? SkillManager::angelBought : SkillManager::demonBought;
}

// One case of the purchase table. `before` and `after` are complete sets of owned buffs, not
// differences, so a refusal simply repeats the set and the balance.
struct Purchase {
  const char* what;
  int team;
  std::vector<Buff> before;
  int stars;
  const char* button;
  std::vector<Buff> after;
  int starsLeft;
};

// High costs 7 stars and Low costs 4, but the price does not choose the buff. With One owned and 7
// stars, High buys Three and leaves 0; with 3 stars, Low buys nothing and the 3 remain.
TEST(SkillTree, APurchaseBuysTheTeamsNextBuffForItsPriceOrNothing) {
  for (const Purchase& p : {
           Purchase{"7 of 10 stars: the first Angel buff", 1, {}, 10, "Angel/Buy/High", {One}, 3},
           Purchase{"4 with 3 stars left: nothing", 1, {One}, 3, "Angel/Buy/Low", {One}, 3},
           Purchase{"either price buys the next in order", 1, {One}, 7, "Angel/Buy/High", {One, Three}, 0},
           Purchase{"4 of 4 stars: the first Demon buff", 2, {}, 4, "Demon/Buy/Low", {Two}, 0},
           Purchase{"the last Demon buff", 2, {Two, Four}, 7, "Demon/Buy/High", {Two, Four, Six}, 0},
           Purchase{"the Angel path complete: nothing spent",
                    1,
                    {One, Three, Five},
                    10,
                    "Angel/Buy/Low",
                    {One, Three, Five},
                    10},
       }) {
    SCOPED_TRACE(p.what);
    Sim sim;
    OpenTree(sim, p.team, p.before, p.stars);
    ASSERT_TRUE(sim.Click(kPanel + p.button));
    // The default of -1 keeps a missing entry from passing as a balance of 0.
    EXPECT_EQ(Preferences::GetInt(SaveManager::starsKey, -1), p.starsLeft);
    sim.Frames(1);
    EXPECT_EQ(Object(sim, (kPanel + "Balance/Stars").c_str())->GetComponent<Label>()->text,
              std::to_string(p.starsLeft))
        << "the tree shows the balance";
    // All six are checked, the other side's too, so a purchase that marks a wrong or additional
    // buff fails.
    for (Buff b : {One, Two, Three, Four, Five, Six}) {
      const bool bought = std::find(p.after.begin(), p.after.end(), b) != p.after.end();
      EXPECT_EQ(Stored(kBuffs[b]), bought) << "buff " << b + 1 << " in the file";
      EXPECT_EQ(PictureColour(sim, b), bought ? BoughtColour(b) : kNotBought) << "buff " << b + 1;
    }
  }
}

TEST(SkillTree, ABoughtPictureKeepsItsColourWhenTheTreeIsOpenedAgain) {
  Sim sim;
  // Four stars pay for exactly one Low purchase, so Two is bought and Four stays unbought for the
  // last check.
  OpenTree(sim, 2, {}, 4);
  ASSERT_TRUE(sim.Click(kPanel + "Demon/Buy/Low"));
  EXPECT_EQ(PictureColour(sim, Two), SkillManager::demonBought) << "yellow at once";

  ASSERT_TRUE(sim.Click(kPanel + "Close"));
  EXPECT_FALSE(Shown(sim, "TopCanvas/SkillTree"));
  // Closing and opening within one visit keeps the same scene, unlike the reload further down.
  ASSERT_TRUE(sim.Click("TopCanvas/Whole/SkillTree"));
  EXPECT_EQ(PictureColour(sim, Two), SkillManager::demonBought);

  // The next visit of the map, where the scene's pictures start grey again.
  ASSERT_TRUE(sim.Load("OpenScene"));
  sim.Frames(2);
  ASSERT_TRUE(sim.Click("TopCanvas/Whole/SkillTree"));
  // The reload discards the colour set at purchase, so this one has to come from the stored
  // progress.
  EXPECT_EQ(PictureColour(sim, Two), SkillManager::demonBought);
  EXPECT_EQ(PictureColour(sim, Four), kNotBought);
}

TEST(SkillTree, TheTreeOffersTheChosenTeamsButtonsOnly) {
  struct Case {
    int team;
    bool angel, demon;
  };
  // Team 1 is Angel and 2 is Demon. With 0 no team is chosen, and both groups of buttons are
  // shown.
  for (Case c : {Case{1, true, false}, Case{2, false, true}, Case{0, true, true}}) {
    SCOPED_TRACE(c.team);
    Sim sim;
    OpenTree(sim, c.team, {}, 0);
    EXPECT_EQ(Shown(sim, (kPanel + "Angel/Buy").c_str()), c.angel);
    EXPECT_EQ(Shown(sim, (kPanel + "Demon/Buy").c_str()), c.demon);
    EXPECT_TRUE(Shown(sim, (kPanel + "Angel/One").c_str())) << "both paths are always shown";
    EXPECT_TRUE(Shown(sim, (kPanel + "Demon/Six").c_str()));
  }
}

TEST(SkillTree, AnEntryShowsItsNameAndDetailInTheCurrentLanguage) {
  for (LanguageOption language : {LanguageOption::Chinese, LanguageOption::English}) {
    const bool chinese = language == LanguageOption::Chinese;
    SCOPED_TRACE(chinese ? "Chinese" : "English");
    Sim sim;
    OpenTree(sim, 2, {}, 0);
    // Switched while the tree is already open. The frame that follows lets the labels react before
    // an entry is clicked.
    LanguageManager::Instance()->CurrentLanguage = language;
    sim.Frames(1);
    // Counted just before the click, so that sounds from opening the tree do not satisfy the
    // check.
    const int selects = sim.Audio().PlayCount("UISelect");
    ASSERT_TRUE(sim.Click(kPanel + "Demon/Four"));
    EXPECT_GT(sim.Audio().PlayCount("UISelect"), selects);
    // The expected texts come from the entry itself, so rewording it needs no change here.
    auto four = sim->GetAssets().Load<SkillData>("skills/SkillFour", sim.GetWorld());
    sim.Frames(2);  // the labels are translated every frame: the texts must survive it
    EXPECT_EQ(Object(sim, (kPanel + "Name").c_str())->GetComponent<Label>()->text,
              chinese ? four->skillNameCN : four->skillNameEN);
    EXPECT_EQ(Object(sim, (kPanel + "Detail").c_str())->GetComponent<Label>()->text,
              chinese ? four->skillDetailCN : four->skillDetailEN);
  }
}

TEST(SkillTree, AnEntryWithoutItsSkillSaysSoOnceAndShowsNothing) {
  Sim sim;
  OpenTree(sim, 1, {}, 0);
  // Removed only after the tree has opened, so the click handler is what meets the missing entry.
  Object(sim, (kPanel + "Angel/Five").c_str())->GetComponent<SkillButton>()->skillData = nullptr;
  const std::string before = Object(sim, (kPanel + "Detail").c_str())->GetComponent<Label>()->text;
  ASSERT_TRUE(sim.Click(kPanel + "Angel/Five"));
  // The second click checks that the message is not logged again: the count must stay at 1.
  ASSERT_TRUE(sim.Click(kPanel + "Angel/Five"));
  EXPECT_EQ(sim.Log().Count("no skill entry (skillData)"), 1);
  EXPECT_EQ(Object(sim, (kPanel + "Detail").c_str())->GetComponent<Label>()->text, before);
}

TEST(SkillTree, TheSixEntriesNameEveryBuffInBothLanguagesAlongTheirPaths) {
  Sim sim;
  auto load = [&](const char* name) {
    return sim->GetAssets().Load<SkillData>(std::string("skills/") + name, sim.GetWorld());
  };
  const char* names[] = {"SkillOne", "SkillTwo", "SkillThree", "SkillFour", "SkillFive", "SkillSix"};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(names[i]);
    auto skill = load(names[i]);
    ASSERT_NE(skill, nullptr);
    // IDs count from 1 while the loop counts from 0.
    EXPECT_EQ(skill->skillID, i + 1);
    for (const std::string* text :
         {&skill->skillNameCN, &skill->skillNameEN, &skill->skillDetailCN, &skill->skillDetailEN})
      EXPECT_FALSE(text->empty());
    EXPECT_NE(skill->skillNameCN, skill->skillNameEN);
    // Each side's path: One, Three, Five and Two, Four, Six, each after the one before.
    if (i < 2)
      EXPECT_TRUE(skill->preSkills.empty());
    else {
      ASSERT_EQ(skill->preSkills.size(), 1u);
      // Compares pointers, not contents: loading a name again must give the very object that the
      // entry refers to. For SkillFive, i is 4 and the predecessor is names[2], SkillThree.
      EXPECT_EQ(skill->preSkills[0], load(names[i - 2])) << "the same shared entry";
    }
  }
}

}  // namespace
}  // namespace sw

namespace sw {
namespace {

TEST(SkillTree, AClickTheStarsDoNotPayForSaysHowManyItNeeds) {
  struct Case {
    LanguageOption language;
    const char* button;
    int stars;
    const char* line;
  };
  for (const Case& c : {Case{LanguageOption::English, "Angel/Buy/Low", 3, "This needs 4 stars; you have 3"},
                        Case{LanguageOption::English, "Angel/Buy/High", 5, "This needs 7 stars; you have 5"},
                        Case{LanguageOption::Chinese, "Angel/Buy/High", 0, "需要7颗星，你现在有0颗"},
                        Case{LanguageOption::English, "Angel/Buy/Low", 4, ""}}) {
    SCOPED_TRACE(c.line);
    Sim sim;
    OpenTree(sim, 1, {}, c.stars);
    LanguageManager::Instance()->CurrentLanguage = c.language;
    sim.Frames(1);
    ASSERT_TRUE(sim.Click(kPanel + c.button));
    EXPECT_EQ(Notice::Shown(sim.GetWorld()), c.line);
  }
}

}  // namespace
}  // namespace sw
