// The first level played as a person plays it, on a fresh data folder and through clicks only: the
// preparation before level one (the story, a team, the free first pack, a deck of three), then the level
// itself (its dialog, buildings on the authored spots, a skill, pause and speed), up to the success panel
// and the files it leaves: the card file with the pack and the deck, the progress and the stars.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/UiRect.h"
#include "game/cards/CardDisplay.h"
#include "game/cards/Cardstr.h"
#include "game/persistence/PlayerCardFile.h"
#include "support/Player.h"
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

  static std::vector<std::string> CardFileLines() {
    std::ifstream in(PlayerCardFile::Path());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) lines.push_back(line);
    return lines;
  }

  // Taps the first card of the row at `row` whose picture shows a skill that is cast with a charge (the
  // player reads the card), or the first card when none does. False when the row holds no card.
  bool TapCardToCast(const std::string& row) {
    SceneObject* panel = sim.Find(row);
    if (!panel) return false;
    SceneObject* chosen = nullptr;
    for (SceneObject* view : panel->Children()) {
      if (!view->ActiveSelf() || view->IsDestroyed()) continue;
      if (!chosen) chosen = view;
      Picture* picture = view->GetComponentInChildren<Picture>(true);
      if (picture && Charged(picture->sprite)) {
        chosen = view;
        break;
      }
    }
    if (!chosen) return false;
    Rect r = UiRect::ScreenRectOf(*chosen);
    sim.TapScreen({r.x + r.w / 2, r.y + r.h / 2});
    return true;
  }
  // Cards whose skill charges: all but the passive ones (5, 11) and the two that hand over a building.
  static bool Charged(const std::string& sprite) {
    for (const char* id : {"01", "02", "03", "04", "07", "08", "09", "10"})
      if (sprite == std::string("cards/card") + id) return true;
    return false;
  }

  void FirstVisit();

  Sim sim;
  Player player{sim};
};

// The first visit: story, team, the free pack, a deck of three, into level one.
void FirstLevel::FirstVisit() {
  EXPECT_TRUE(sim.Audio().Played("IntroScene"));
  EXPECT_TRUE(player.Shown("Pictures/CG0"));

  // The first dialog, its second picture from the fourth line on, then the team choice.
  ASSERT_TRUE(player.ClickThroughDialog("Canvas/DialogBox", "Pictures/CG1"));
  EXPECT_FALSE(player.Shown("Pictures/CG0"));
  ASSERT_TRUE(player.ClickThroughDialog("Canvas/DialogBox", "Canvas/TeamSelect"));

  // A tap on the Demon card shows its pop-up and asks; going back, the Angel team is chosen.
  ASSERT_TRUE(sim.Click("Canvas/TeamSelect/Demon"));
  ASSERT_TRUE(player.Shown("Canvas/TeamSelect/DemonConfirm"));
  ASSERT_TRUE(sim.Click("Canvas/TeamSelect/DemonConfirm/Dialog/Back"));
  EXPECT_FALSE(player.Shown("Canvas/TeamSelect/DemonConfirm"));
  ASSERT_TRUE(sim.Click("Canvas/TeamSelect/Angel"));
  ASSERT_TRUE(sim.Click("Canvas/TeamSelect/AngelConfirm/Dialog/Confirm"));
  EXPECT_NE(test::StoreFileBytes("LevelSettings.json").find(R"("Angel":"1")"), std::string::npos);
  EXPECT_FALSE(player.Shown("Canvas/TeamSelect"));
  EXPECT_TRUE(player.Shown("Pictures/CG2"));

  // The second dialog shows the first card, then the free pack.
  sim.Frames(3);
  EXPECT_TRUE(player.Shown("Canvas/BlackCard"));
  ASSERT_TRUE(player.ClickThroughDialog("Canvas/DialogBox", "Canvas/CardSystem"));
  EXPECT_FALSE(player.Shown("Canvas/DialogBox"));
  ASSERT_TRUE(sim.Click("Canvas/CardSystem/Keep"));  // nothing to keep before the pack is open
  EXPECT_TRUE(CardFileLines().empty());
  EXPECT_TRUE(player.Shown("Canvas/CardSystem"));
  ASSERT_TRUE(sim.Click("Canvas/CardSystem/Open"));
  sim.Frames(2);
  EXPECT_EQ(player.Children("Canvas/CardPool"), 5);
  const std::vector<SceneObject*> opened = sim.Find("Canvas/CardPool")->Children();
  ASSERT_TRUE(sim.Click("Canvas/CardSystem/Open"));  // one free pack, not one per tap
  sim.Frames(2);
  EXPECT_EQ(sim.Find("Canvas/CardPool")->Children(), opened);
  ASSERT_TRUE(sim.Click("Canvas/CardSystem/Keep"));
  std::vector<std::string> pack = CardFileLines();
  ASSERT_EQ(pack.size(), 6u) << "the coins line and five cards";
  sim.Frames(2);
  ASSERT_TRUE(player.Shown("Canvas/DeckChoice"));
  EXPECT_FALSE(player.Shown("Canvas/CardPool"));

  // The deck editor starts on the pack just kept; three cards go into the deck.
  sim.Frames(2);
  ASSERT_EQ(player.Children("Canvas/DeckChoice/Library"), 5);
  ASSERT_TRUE(sim.Click("Canvas/DeckChoice/Confirm"));  // too early: the warning
  ASSERT_TRUE(player.Shown("Canvas/DeckChoice/Recheck"));
  ASSERT_TRUE(sim.Click("Canvas/DeckChoice/Recheck/Dialog/OK"));
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(TapCardToCast("Canvas/DeckChoice/Library"));
    sim.Frames(2);
  }
  EXPECT_EQ(player.Children("Canvas/DeckChoice/Deck"), 3);
  EXPECT_EQ(player.Children("Canvas/DeckChoice/Library"), 2);
  ASSERT_TRUE(sim.Click("Canvas/DeckChoice/Confirm"));

  ASSERT_TRUE(player.ArriveAt("LevelOne"));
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

// The free pack's draw reads the team confirmed a moment before: each roll gives its side by the table
// (the team's own side from 36 up, the other side up to 34, none at 35; without a team every draw would
// be empty), and the pack opened holds five cards.
TEST_F(FirstLevel, TheFreePacksDrawReadsTheTeamJustChosen) {
  ASSERT_TRUE(player.ClickThroughDialog("Canvas/DialogBox", "Canvas/TeamSelect"));
  ASSERT_TRUE(sim.Click("Canvas/TeamSelect/Angel"));
  ASSERT_TRUE(sim.Click("Canvas/TeamSelect/AngelConfirm/Dialog/Confirm"));
  sim.Frames(3);
  ASSERT_TRUE(player.ClickThroughDialog("Canvas/DialogBox", "Canvas/CardSystem"));
  auto* store = sim.Find("Canvas/CardSystem")->GetComponent<Cardstr>();
  ASSERT_NE(store, nullptr);
  store->LoadCardData();
  struct Case {
    int roll;
    bool angel, none;
  } cases[] = {{80, true, false},  {36, true, false},  {99, true, false},
               {10, false, false}, {34, false, false}, {35, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roll);
    CardPtr card = store->RandomCardWithRoll(c.roll);
    if (c.none) {
      EXPECT_EQ(card, nullptr);
      continue;
    }
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(dynamic_cast<AngelCard*>(card.get()) != nullptr, c.angel);
  }
  ASSERT_TRUE(sim.Click("Canvas/CardSystem/Open"));
  sim.Frames(2);
  int cards = 0;
  for (SceneObject* view : sim.Find("Canvas/CardPool")->Children())
    if (CardDisplay* display = view->GetComponent<CardDisplay>()) cards += display->card ? 1 : 0;
  EXPECT_EQ(cards, 5);
}

// A later visit before level one (the guided pool is done, three stars won meanwhile): the closing text,
// a tap to the deck editor, a pack bought there and kept, a new deck, level one.
TEST_F(FirstLevel, ARepeatVisitGoesToTheDeckEditorWhereAPackCanBeBought) {
  FirstVisit();
  if (HasFatalFailure()) return;
  Preferences::SetInt("Stars", 3);
  ASSERT_TRUE(sim.Load("BELevelOne"));
  sim.Frames(2);
  ASSERT_TRUE(
      player.ClickThroughDialog("Canvas/DialogBox", "Canvas/ClosingCN"));  // a fresh folder shows Chinese
  EXPECT_FALSE(player.Shown("Canvas/ClosingEN"));
  EXPECT_FALSE(player.Shown("Canvas/TeamSelect"));
  ASSERT_TRUE(sim.Click("Canvas/DialogBox"));
  ASSERT_TRUE(player.ArriveAt("BBLevelOne"));
  sim.Frames(2);
  EXPECT_EQ(player.Children("Canvas/DeckChoice/Library"), 5);

  ASSERT_TRUE(sim.Click("Canvas/Shop/Buy"));
  ASSERT_TRUE(player.Shown("Canvas/NewPack"));
  EXPECT_EQ(Preferences::GetInt("Stars", -1), 0);
  sim.Frames(2);
  EXPECT_EQ(player.Children("Canvas/NewPack/Pool"), 5);
  ASSERT_TRUE(sim.Click("Canvas/NewPack/Keep"));
  std::vector<std::string> pack = CardFileLines();
  ASSERT_EQ(pack.size(), 6u);
  ASSERT_TRUE(player.ArriveAt("BBLevelOne"));  // opened again, on the new cards
  sim.Frames(2);
  EXPECT_FALSE(player.Shown("Canvas/NewPack"));
  ASSERT_TRUE(sim.Click("Canvas/Shop/Buy"));  // no stars left: nothing is bought
  EXPECT_FALSE(player.Shown("Canvas/NewPack"));
  EXPECT_EQ(CardFileLines(), pack);

  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(sim.Click("Canvas/DeckChoice/Library/CardView"));
    sim.Frames(2);
  }
  ASSERT_TRUE(sim.Click("Canvas/DeckChoice/Confirm"));
  ASSERT_TRUE(player.ArriveAt("LevelOne"));
  std::multiset<std::string> packIds, keptIds;
  for (size_t i = 1; i < pack.size(); ++i) packIds.insert(pack[i].substr(0, pack[i].rfind(',')));
  for (const std::string& line : CardFileLines()) keptIds.insert(line.substr(0, line.rfind(',')));
  EXPECT_EQ(keptIds, packIds) << "the deck is made of the bought pack";
}

// Spots of the level's map: the west land (room for two stations side by side), beside the path on the
// centre land, the south-east land, the north-east land and the sewage pond.
constexpr Vec2 kWestLandLeft{-8.05f, -1}, kWestLandRight{-5.95f, -1};
constexpr Vec2 kBesidePath{0, 0.9f};
constexpr Vec2 kSouthEastLand{2.4f, -3.0f};
constexpr Vec2 kNorthEastLand{5.6f, 3.8f};  // 2.2 from the path: clear of passing rats, in reach of them
constexpr Vec2 kSewage{5.3f, -1.8f};

TEST_F(FirstLevel, TheWholeFirstLevelFromThePreparationToTheSuccessPanelAndTheFilesItLeaves) {
  FirstVisit();
  if (HasFatalFailure()) return;

  // The level starts with its music and its introduction; each line takes two clicks.
  EXPECT_TRUE(sim.Audio().Played("LevelOneScene"));
  EXPECT_TRUE(player.Shown("IntroCanvas/IntroPanel"));
  for (int i = 0; i < 30 && player.Shown("IntroCanvas/IntroPanel"); ++i) {
    ASSERT_TRUE(sim.Click("IntroCanvas/IntroPanel"));
    sim.Frames(2);
  }
  ASSERT_FALSE(player.Shown("IntroCanvas/IntroPanel")) << "the introduction hands over";

  // Two stations first, then two turrets by the path before the rats come, the regulator that stops the
  // rain and the collector for the pond, each once the stations have paid for it.
  auto paidFor = [this](int amount) {
    bool paid = player.WaitForPower(amount);
    EXPECT_TRUE(paid) << "Power " << player.PowerShown() << " at " << sim->time.time << " s";
    return paid;
  };
  ASSERT_TRUE(player.Build("Solar", "SolarStation", kWestLandLeft));
  ASSERT_TRUE(player.Build("Solar", "SolarStation", kWestLandRight));
  ASSERT_TRUE(paidFor(40));
  ASSERT_TRUE(player.Build("Turret", "Turret", kBesidePath));
  ASSERT_TRUE(paidFor(40));
  ASSERT_TRUE(player.Build("Turret", "Turret", kNorthEastLand));
  ASSERT_TRUE(paidFor(50));
  ASSERT_TRUE(player.Build("Regulator", "ClimateRegulator", kSouthEastLand));
  ASSERT_TRUE(paidFor(30));
  ASSERT_TRUE(player.Build("Water", "WaterCollector", kSewage));
  EXPECT_EQ(player.Placed("Turret"), 2);
  EXPECT_EQ(player.Placed("ClimateRegulator"), 1);
  EXPECT_EQ(player.Placed("WaterCollector"), 1);
  sim.Frames(2);
  EXPECT_FALSE(player.Shown("Rain")) << "the regulator stops the rain";

  // The first deck card's skill charges (20 s from empty); once full, a tap casts it and empties it.
  Image* charge = sim.Find("SkillBar/Skill0")->GetComponent<Image>();
  for (float waited = 0; waited < 30 && charge->fillAmount < 1; waited += 0.25f) sim.Seconds(0.25f);
  ASSERT_EQ(charge->fillAmount, 1) << "charged";
  ASSERT_TRUE(sim.Click("SkillBar/Skill0"));
  EXPECT_LT(charge->fillAmount, 0.1f) << "cast: the charge starts again from empty";

  // Pause, choose double speed, resume at it.
  ASSERT_TRUE(sim.Click("PauseCanvas/PauseButton"));
  ASSERT_TRUE(player.Shown("PauseCanvas/PausePanel"));
  EXPECT_EQ(sim->time.timeScale, 0);
  ASSERT_TRUE(sim.Click("PauseCanvas/PausePanel/Box/Fast"));
  ASSERT_TRUE(sim.Click("PauseCanvas/PausePanel/Box/Continue"));
  EXPECT_FALSE(player.Shown("PauseCanvas/PausePanel"));
  EXPECT_EQ(sim->time.timeScale, 2);

  // The rats come and fall to the turrets; with the rain stopped and the pond clean the level is won.
  for (float waited = 0; waited < 240 && !player.Shown("ResultCanvas/SuccessPanel"); waited += 0.5f)
    sim.Seconds(0.5f);
  ASSERT_TRUE(player.Shown("ResultCanvas/SuccessPanel"));
  EXPECT_TRUE(sim->FindAllWithTag("Enemy").empty());

  const std::string progress = test::StoreFileBytes("LevelSettings.json");
  EXPECT_NE(progress.find(R"("LevelOne":"True")"), std::string::npos) << progress;
  EXPECT_NE(progress.find(R"("LevelOneStar":"3")"), std::string::npos) << progress;
  EXPECT_NE(progress.find(R"("Angel":"1")"), std::string::npos) << progress;
  EXPECT_EQ(Preferences::GetInt("Stars", -1), 3);
  std::vector<std::string> cards = CardFileLines();
  EXPECT_EQ(cards.size(), 5u) << "the pack's five cards, three of them the deck";
}

}  // namespace
}  // namespace sw
