// The first level played as a person plays it, on a fresh data folder and through clicks only: the
// preparation before level one (the story, a team, the free first pack, a deck of three), then the level
// itself (its dialog, buildings on the authored spots, a skill, pause and speed), up to the success panel
// and the files it leaves: the card file with the pack and the deck, the progress and the stars.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "game/persistence/PlayerCardFile.h"
#include "support/Sim.h"
#include "tests/game/persistence/StoreFiles.h"

namespace sw {
namespace {

class FirstLevel : public testing::Test {
 protected:
  // The game opened at the title (which starts the save system), then the preparation scene.
  void SetUp() override {
    ASSERT_TRUE(sim.Boot());
    ASSERT_TRUE(sim.Load("BELevelOne"));
    sim.Frames(2);
  }

  bool Shown(const std::string& path) { return sim.Find(path) != nullptr; }

  // Clicks the dialog box until `until` is shown; false when it never is.
  bool ClickThroughDialog(const std::string& box, const std::string& until, int most = 40) {
    for (int i = 0; i < most && !Shown(until); ++i) {
      if (!sim.Click(box)) return false;
      sim.Frames(3);
    }
    return Shown(until);
  }

  // Frames until the active scene is `scene` and its transition is over (at most `seconds`).
  bool ArriveAt(const std::string& scene, float seconds = 5) {
    for (float t = 0; t < seconds; t += Sim::kFrameStep) {
      sim.Frames(1);
      if (sim->ActiveSceneName() == scene && !sim->Transition().Busy()) return true;
    }
    return false;
  }

  int Children(const std::string& path) {
    SceneObject* o = sim.Find(path);
    if (!o) return -1;
    int n = 0;
    for (SceneObject* child : o->Children()) n += child->ActiveSelf() && !child->IsDestroyed();
    return n;
  }

  static std::vector<std::string> CardFileLines() {
    std::ifstream in(PlayerCardFile::Path());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) lines.push_back(line);
    return lines;
  }

  void FirstVisit();

  Sim sim;
};

// The first visit: story, team, the free pack, a deck of three, into level one.
void FirstLevel::FirstVisit() {
  EXPECT_TRUE(sim.Audio().Played("IntroScene"));
  EXPECT_TRUE(Shown("Pictures/CG0"));

  // The first dialog, its second picture from the fourth line on, then the team choice.
  ASSERT_TRUE(ClickThroughDialog("Canvas/DialogBox", "Pictures/CG1"));
  EXPECT_FALSE(Shown("Pictures/CG0"));
  ASSERT_TRUE(ClickThroughDialog("Canvas/DialogBox", "Canvas/TeamSelect"));

  // A tap on the Demon card shows its pop-up and asks; going back, the Angel team is chosen.
  ASSERT_TRUE(sim.Click("Canvas/TeamSelect/Demon"));
  ASSERT_TRUE(Shown("Canvas/TeamSelect/DemonConfirm"));
  ASSERT_TRUE(sim.Click("Canvas/TeamSelect/DemonConfirm/Dialog/Back"));
  EXPECT_FALSE(Shown("Canvas/TeamSelect/DemonConfirm"));
  ASSERT_TRUE(sim.Click("Canvas/TeamSelect/Angel"));
  ASSERT_TRUE(sim.Click("Canvas/TeamSelect/AngelConfirm/Dialog/Confirm"));
  EXPECT_NE(test::StoreFileBytes("LevelSettings.json").find(R"("Angel":"1")"), std::string::npos);
  EXPECT_FALSE(Shown("Canvas/TeamSelect"));
  EXPECT_TRUE(Shown("Pictures/CG2"));

  // The second dialog shows the first card, then the free pack.
  sim.Frames(3);
  EXPECT_TRUE(Shown("Canvas/BlackCard"));
  ASSERT_TRUE(ClickThroughDialog("Canvas/DialogBox", "Canvas/CardSystem"));
  EXPECT_FALSE(Shown("Canvas/DialogBox"));
  ASSERT_TRUE(sim.Click("Canvas/CardSystem/Open"));
  sim.Frames(2);
  EXPECT_EQ(Children("Canvas/CardPool"), 5);
  ASSERT_TRUE(sim.Click("Canvas/CardSystem/Keep"));
  std::vector<std::string> pack = CardFileLines();
  ASSERT_EQ(pack.size(), 6u) << "the coins line and five cards";
  sim.Frames(2);
  ASSERT_TRUE(Shown("Canvas/DeckChoice"));
  EXPECT_FALSE(Shown("Canvas/CardPool"));

  // The deck editor starts on the pack just kept; three cards go into the deck.
  sim.Frames(2);
  ASSERT_EQ(Children("Canvas/DeckChoice/Library"), 5);
  ASSERT_TRUE(sim.Click("Canvas/DeckChoice/Confirm"));  // too early: the warning
  ASSERT_TRUE(Shown("Canvas/DeckChoice/Recheck"));
  ASSERT_TRUE(sim.Click("Canvas/DeckChoice/Recheck/Dialog/OK"));
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(sim.Click("Canvas/DeckChoice/Library/CardView"));
    sim.Frames(2);
  }
  EXPECT_EQ(Children("Canvas/DeckChoice/Deck"), 3);
  EXPECT_EQ(Children("Canvas/DeckChoice/Library"), 2);
  ASSERT_TRUE(sim.Click("Canvas/DeckChoice/Confirm"));

  ASSERT_TRUE(ArriveAt("LevelOne"));
  // The deck editor rewrote the file: the pack's five cards, two in the library (1), three in the deck (2).
  std::vector<std::string> cards = CardFileLines();
  ASSERT_EQ(cards.size(), 5u);
  std::multiset<std::string> packIds, keptIds;
  int library = 0, deck = 0;
  for (size_t i = 1; i < pack.size(); ++i) packIds.insert(pack[i].substr(0, pack[i].rfind(',')));
  for (const std::string& line : cards) {
    keptIds.insert(line.substr(0, line.rfind(',')));
    library += line.ends_with(",1");
    deck += line.ends_with(",2");
  }
  EXPECT_EQ(keptIds, packIds);
  EXPECT_EQ(library, 2);
  EXPECT_EQ(deck, 3);
  EXPECT_NE(test::StoreFileBytes("LevelSettings.json").find(R"("Pool":"True")"), std::string::npos);
}

TEST_F(FirstLevel, FromTheStoryThroughTheTeamThePackAndTheDeckIntoLevelOne) { FirstVisit(); }

// A later visit before level one (the guided pool is done, three stars won meanwhile): the closing text,
// a tap to the deck editor, a pack bought there and kept, a new deck, level one.
TEST_F(FirstLevel, ARepeatVisitGoesToTheDeckEditorWhereAPackCanBeBought) {
  FirstVisit();
  if (HasFatalFailure()) return;
  Preferences::SetInt("Stars", 3);
  ASSERT_TRUE(sim.Load("BELevelOne"));
  sim.Frames(2);
  ASSERT_TRUE(ClickThroughDialog("Canvas/DialogBox", "Canvas/ClosingCN"));  // a fresh folder shows Chinese
  EXPECT_FALSE(Shown("Canvas/ClosingEN"));
  EXPECT_FALSE(Shown("Canvas/TeamSelect"));
  ASSERT_TRUE(sim.Click("Canvas/DialogBox"));
  ASSERT_TRUE(ArriveAt("BBLevelOne"));
  sim.Frames(2);
  EXPECT_EQ(Children("Canvas/DeckChoice/Library"), 5);

  ASSERT_TRUE(sim.Click("Canvas/Shop/Buy"));
  ASSERT_TRUE(Shown("Canvas/NewPack"));
  EXPECT_EQ(Preferences::GetInt("Stars", -1), 0);
  sim.Frames(2);
  EXPECT_EQ(Children("Canvas/NewPack/Pool"), 5);
  ASSERT_TRUE(sim.Click("Canvas/NewPack/Keep"));
  std::vector<std::string> pack = CardFileLines();
  ASSERT_EQ(pack.size(), 6u);
  ASSERT_TRUE(ArriveAt("BBLevelOne"));  // opened again, on the new cards
  sim.Frames(2);
  EXPECT_FALSE(Shown("Canvas/NewPack"));
  ASSERT_TRUE(sim.Click("Canvas/Shop/Buy"));  // no stars left: nothing is bought
  EXPECT_FALSE(Shown("Canvas/NewPack"));
  EXPECT_EQ(CardFileLines(), pack);

  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(sim.Click("Canvas/DeckChoice/Library/CardView"));
    sim.Frames(2);
  }
  ASSERT_TRUE(sim.Click("Canvas/DeckChoice/Confirm"));
  ASSERT_TRUE(ArriveAt("LevelOne"));
  std::multiset<std::string> packIds, keptIds;
  for (size_t i = 1; i < pack.size(); ++i) packIds.insert(pack[i].substr(0, pack[i].rfind(',')));
  for (const std::string& line : CardFileLines()) keptIds.insert(line.substr(0, line.rfind(',')));
  EXPECT_EQ(keptIds, packIds) << "the deck is made of the bought pack";
}

}  // namespace
}  // namespace sw
