// The level frame (start-up, deck, introduction, hand-over, clock) and the objectives, releases and stars
// of the six level controllers, on a small stand-in level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelScene.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichLabel.h"
#include "game/building/CursorManager.h"
#include "game/building/ResourceManager.h"
#include "game/cards/ReadId.h"
#include "game/defence/HealthSystem.h"
#include "game/language/DialogManager.h"
#include "game/levels/LevelFiveController.h"
#include "game/levels/LevelFourController.h"
#include "game/levels/LevelOneController.h"
#include "game/levels/LevelSixController.h"
#include "game/levels/LevelThreeController.h"
#include "game/levels/LevelTwoController.h"
#include "game/levels/ReleaseSchedule.h"

namespace sw {
namespace {

// The state that puts a card of the card file into the deck. A card with another state, such as
// the 1 used below for the library, gets no skill button.
constexpr int kDeck = 2;

// Compares field by field, including the multiplier and the fade time, so two sets with equal
// colours but a different fade do not count as the same.
bool SameColors(const ColorBlock& a, const ColorBlock& b) {
  return a.normal == b.normal && a.highlighted == b.highlighted && a.pressed == b.pressed &&
         a.selected == b.selected && a.disabled == b.disabled && a.colorMultiplier == b.colorMultiplier &&
         a.fadeDuration == b.fadeDuration;
}

// Looks the button up with Hidden because the button bar is inactive until the hand-over. The
// index is the slot, counted from zero, not the card id; the slot must exist, as the result is
// dereferenced unchecked.
Button& SkillButton(LevelScene& level, int i) {
  return *level.Hidden("UI/Buttons/Skill" + std::to_string(i))->GetComponent<Button>();
}

// The card id a slot's button carries. A slot that got no card still answers with the id from the
// scene, which is 0 in this fixture.
int SkillId(LevelScene& level, int i) {
  return level.Hidden("UI/Buttons/Skill" + std::to_string(i))->GetComponent<ReadId>()->id;
}

std::string LabelText(LevelScene& level, const std::string& path) {
  return level.Hidden(path)->GetComponent<RichLabel>()->text;
}

// --- the deck on the skill buttons

TEST(LevelDeck, CardsAboveSixGetTheYellowSetAndCardsFiveAndElevenEndAllRed) {
  // One card for each outcome: 2 keeps the colours of the scene, 7 is above six and gets the
  // strong set, and 11 is above six too but ends with the set of card five, which therefore has
  // the last word.
  Sim sim;
  LevelScene level(sim, {.cards = {{2, kDeck}, {7, kDeck}, {11, kDeck}}});
  const ColorBlock sceneColors;  // what the fixture's buttons have
  ASSERT_EQ(level.Frame().cards.size(), 3u);
  EXPECT_TRUE(SameColors(SkillButton(level, 0).colors, sceneColors));
  EXPECT_TRUE(SameColors(SkillButton(level, 1).colors, LevelFrame::StrongCardColors()));
  EXPECT_TRUE(SameColors(SkillButton(level, 2).colors, LevelFrame::CardFiveColors()));
  const Color yellow{1, 235.0f / 255.0f, 4.0f / 255.0f, 1}, red{1, 0, 0, 1}, green{0, 1, 0, 1};
  EXPECT_EQ(LevelFrame::StrongCardColors().normal, yellow);
  EXPECT_EQ(LevelFrame::StrongCardColors().pressed, red);
  EXPECT_EQ(LevelFrame::StrongCardColors().disabled, green);
  EXPECT_EQ(LevelFrame::CardFiveColors().highlighted, red);
  EXPECT_TRUE(LevelTwoController::isCard11);
  EXPECT_FALSE(LevelTwoController::isCard5);
  EXPECT_FALSE(LevelOneController::isCard11) << "each class keeps its own flags";

  // Ids, pictures and descriptions follow the deck's order.
  CardStorePref* store = CardStorePref::Instance();
  // The deck positions are 0, 1 and 2 while the ids are 2, 7 and 11, so a mix-up of position and
  // id would show here.
  const int ids[] = {2, 7, 11};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(SkillId(level, i), ids[i]);
    EXPECT_EQ(level.Frame().skills[i]->sprite, store->FindCard(ids[i])->tImage);
    EXPECT_EQ(level.Frame().description[i], store->FindCard(ids[i])->cardEffect);
  }
}

TEST(LevelDeck, TheSlotsFollowTheCardFileSkippingCardsNotInTheDeckAndCardsTheCatalogueLacks) {
  Sim sim;
  const int kLibrary = 1;
  // Of the four entries, 3 is not in the deck and 42 is unknown to the catalogue. The remaining
  // two close ranks: 9 takes slot 0 and 1 takes slot 1, in file order rather than by id, and no
  // gap is left for a skipped card.
  LevelScene level(sim, {.cards = {{9, kDeck}, {3, kLibrary}, {42, kDeck}, {1, kDeck}}});
  EXPECT_TRUE(sim.Log().Has("card 42 of the deck is not in the catalogue"));
  ASSERT_EQ(level.Frame().cards.size(), 2u);
  EXPECT_EQ(SkillId(level, 0), 9);
  EXPECT_EQ(SkillId(level, 1), 1);
  EXPECT_EQ(SkillId(level, 2), 0) << "the third slot keeps its scene id";
  EXPECT_EQ(level.Frame().skills[2]->sprite, "cards/back");
  EXPECT_EQ(level.Frame().description.size(), 2u);
}

TEST(LevelDeck, ADeckLargerThanTheSlotsFillsTheSlotsAndSaysSoOnce) {
  Sim sim;
  // Cards 1 and 2 take the two slots and card 5 gets none, yet it still counts as part of the
  // deck: the list holds three cards and the flag for card 5 is set.
  LevelScene level(sim, {.skillSlots = 2, .cards = {{1, kDeck}, {2, kDeck}, {5, kDeck}}});
  EXPECT_EQ(SkillId(level, 0), 1);
  EXPECT_EQ(SkillId(level, 1), 2);
  EXPECT_EQ(level.Frame().cards.size(), 3u);
  EXPECT_TRUE(LevelTwoController::isCard5) << "the deck held card 5, slot or not";
  EXPECT_TRUE(sim.Log().Has("only 2 skill slots"));
}

TEST(LevelDeck, CardFiveStaysSetForTheRestOfTheRunAfterADeckWithoutIt) {
  Sim sim;
  {
    // The inner block ends the first level before the second is built, so the two never run side
    // by side.
    LevelScene first(sim, {.cards = {{5, kDeck}}});
    EXPECT_TRUE(LevelTwoController::isCard5);
  }
  // The card store outlives the level. Its cards and states are emptied by hand so that card 5
  // cannot reach the second deck from there, and only the flag kept by the class can carry it
  // over.
  CardStorePref::Instance()->loadPlayerCards.clear();
  CardStorePref::Instance()->stateCard.clear();
  LevelScene second(sim, {.cards = {{1, kDeck}}});
  EXPECT_EQ(SkillId(second, 0), 1);
  EXPECT_TRUE(LevelTwoController::isCard5);
}

// --- descriptions

TEST(LevelDescriptions, HoversShowTheSkillAndBuildingTextsAndLeavingHidesThem) {
  Sim sim;
  LevelScene level(sim, {.cards = {{4, kDeck}}});
  EXPECT_FALSE(level.Shown("UI/SkillInfo"));
  EXPECT_FALSE(level.Shown("UI/BuildingInfoText"));

  level.Frame().SkillDescription(0);
  EXPECT_TRUE(level.Shown("UI/SkillInfo"));
  EXPECT_TRUE(level.Shown("UI/SkillInfoText"));
  EXPECT_EQ(LabelText(level, "UI/SkillInfoText"), CardStorePref::Instance()->FindCard(4)->cardEffect);
  level.Frame().DisableDescrip();
  EXPECT_FALSE(level.Shown("UI/SkillInfo"));
  EXPECT_FALSE(level.Shown("UI/SkillInfoText"));

  CardStorePref::Instance()->loadNameBuildings[0] = "Solar";
  CardStorePref::Instance()->loadDspBuildings[0] = "Makes power";
  level.Frame().BuildingDescription(0);
  EXPECT_TRUE(level.Shown("UI/BuildingInfo"));
  EXPECT_EQ(LabelText(level, "UI/BuildingInfoText"), "Solar: Makes power");  // English: a plain colon
  level.Frame().DisableBuildings();
  EXPECT_FALSE(level.Shown("UI/BuildingInfo"));
  EXPECT_FALSE(level.Shown("UI/BuildingInfoText"));
}

// The cases depend on their order, because the controller remembers that it has already reported a
// skill button without a card.
TEST(LevelDescriptions, APositionBeyondTheDeckOrABuildingWithoutTextsShowsNothingAndIsLoggedOnce) {
  Sim sim;
  LevelScene level(sim, {.cards = {{4, kDeck}}});
  struct Case {
    const char* what;
    // A pointer to the hover method under test, so that one loop can drive the skill and the
    // building descriptions alike.
    void (LevelFrame::*call)(int);
    int id;
    const char* panel;
    const char* message;
  } cases[] = {
      {"skill beyond the deck", &LevelFrame::SkillDescription, 1, "UI/SkillInfo",
       "skill button 1 has no card"},
      {"negative skill", &LevelFrame::SkillDescription, -1, "UI/SkillInfo", "skill button -1 has no card"},
      {"unknown building", &LevelFrame::BuildingDescription, 77, "UI/BuildingInfo",
       "building 77 has no name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clearing the log does not reset what the controller remembers. Position 1 is reported,
    // position -1 then stays silent although its own message would differ, and the building is
    // reported because it is remembered separately.
    sim.Log().Clear();
    (level.Frame().*c.call)(c.id);
    EXPECT_FALSE(level.Shown(c.panel));
    EXPECT_EQ(sim.Log().Count(c.message), c.id == -1 ? 0 : 1) << "logged once per controller";
  }
  // The same bad position once more, on a log that was cleared before the building case: a count
  // of 0 shows that it is not reported again.
  level.Frame().SkillDescription(1);
  EXPECT_EQ(sim.Log().Count("skill button"), 0);
}

// --- introduction and hand-over

TEST(LevelIntroduction, StartUpHidesThePlayAndShowsTheIntroductionWithTheClockStopped) {
  Sim sim;
  LevelScene level(sim);
  EXPECT_TRUE(level.Shown("UI/Intro"));
  for (const char* hidden : {"Builder", "Ghost", "UI/Buttons", "UI/TextOne", "UI/Success", "UI/SkillInfo"})
    EXPECT_FALSE(level.Shown(hidden)) << hidden;
  EXPECT_TRUE(LevelTwoController::onlyOnce);
  EXPECT_FALSE(DialogManager::Instance()->isIntroFinished);
  EXPECT_TRUE(DialogManager::Instance()->isBEfinished);
  EXPECT_EQ(DialogManager::Instance()->DContent, level.Frame().IntroDialog);
  EXPECT_TRUE(sim.Audio().Played("LevelOneScene"));

  // Longer than the first release needs: other tests see Enemy0 by 39.9 seconds on the level's
  // clock. A clock that ran during the introduction would therefore bring it out here.
  sim.Seconds(40);
  EXPECT_EQ(level.Frame().timer, 0) << "the clock waits for the introduction, however long";
  EXPECT_FALSE(level.Shown("Enemy0"));
}

TEST(LevelIntroduction, ARightClickDuringTheFirstLineHandsOverAtOnce) {
  Sim sim;
  LevelScene level(sim);
  level.HandOver();
  EXPECT_FALSE(level.Shown("UI/Intro"));
  for (const char* shown : {"Builder", "Ghost", "UI/Buttons", "UI/TextOne"})
    EXPECT_TRUE(level.Shown(shown)) << shown;
  EXPECT_FALSE(LevelTwoController::onlyOnce) << "later clicks leave the dialog alone";

  // The clock runs from the hand-over on, at the game speed.
  const float before = level.Frame().timer;
  // Sixty frames make one second of real time, so at double speed the level clock gains 2 seconds.
  // At speed 0 the ten frames that follow must add nothing.
  sim->time.timeScale = 2;
  sim.Frames(60);
  EXPECT_NEAR(level.Frame().timer - before, 2.0f, 0.05f);
  sim->time.timeScale = 0;
  sim.Frames(10);
  EXPECT_NEAR(level.Frame().timer - before, 2.0f, 0.05f);
  sim->time.timeScale = 1;
}

TEST(LevelIntroduction, TheEndOfTheDialogHandsOverToo) {
  Sim sim;
  LevelScene level(sim);
  // A few frames without any input come first, to show that the introduction stays open by itself
  // and that the flag set below is what closes it.
  sim.Frames(5);
  ASSERT_TRUE(level.Shown("UI/Intro"));
  // Set by hand, as the dialog player does at the end of its lines; the level notices it in its
  // next frame.
  DialogManager::Instance()->isIntroFinished = true;
  sim.Frames(1);
  EXPECT_FALSE(level.Shown("UI/Intro"));
  EXPECT_TRUE(level.Shown("Builder"));
  EXPECT_TRUE(level.Shown("UI/TextOne"));
}

TEST(LevelIntroduction, OnlyLevelsTwoToSixLetTheTypewriterMarkALineDone) {
  Sim sim;
  LevelScene level(sim);
  const ComponentType& two = ComponentRegistry::Get().TypeOf<LevelTwoController>();
  const ComponentType& one = ComponentRegistry::Get().TypeOf<LevelOneController>();
  // Searches the operations registered for a component type by name. This asks the registry rather
  // than the class, since a method that is not registered is not found here even if the class has
  // it.
  auto has = [](const ComponentType& t, const char* op) {
    for (const OperationInfo& o : t.operations)
      if (o.name == op) return true;
    return false;
  };
  EXPECT_TRUE(has(two, "SetFinished") && has(two, "SetFinishedFalse"));
  EXPECT_FALSE(has(one, "SetFinished") || has(one, "SetFinishedFalse"));
  EXPECT_TRUE(has(one, "PlayTypping"));
  // The cast holds because the fixture builds a LevelTwoController unless told otherwise. The flag
  // belongs to the class, so it is read without the object.
  static_cast<LevelTwoController&>(level.Frame()).SetFinished();
  EXPECT_TRUE(LevelTwoController::isFinished);
  static_cast<LevelTwoController&>(level.Frame()).SetFinishedFalse();
  EXPECT_FALSE(LevelTwoController::isFinished);
}

// --- the beep

TEST(LevelBeep, SoundsOnlyInAFrameWhoseTimeFallsInsideTheWindow) {
  // Each case places the clock at one time and then moves it by one step. The window opens just
  // after 30 and closes before 30.02, so a frame longer than the window can jump across it without
  // a beep.
  struct Case {
    float from, step;
    int beeps;
  } cases[] = {
      {29.995f, 0.01f, 1},  // 30.005 lies inside
      {29.99f, 0.03f, 0},   // 30.02: stepped over
      {30.0f, 0.0f, 0},     // 30 itself is outside
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    Sim sim;
    LevelScene level(sim);
    level.HandOver();
    sim->time.timeScale = 0;  // the clock moves only as the test says
    level.Frame().timer = c.from;
    // Counted before the first of the two frames, so a beep at the starting time would be noticed
    // as well. In the last case both frames stand at exactly 30 and neither sounds.
    const int before = sim.Audio().PlayCount("Beep");
    sim.Frames(1);
    // With the game speed at 0 this is the only movement of the clock: 29.995 becomes 30.005 in
    // the first case and 29.99 becomes 30.02 in the second.
    level.Frame().timer += c.step;
    sim.Frames(1);
    EXPECT_EQ(sim.Audio().PlayCount("Beep") - before, c.beeps);
    sim->time.timeScale = 1;
  }
}

// --- releases

TEST(LevelReleases, EnemiesShowWhenTheirTimeHasPassedAndCardFiveRemovesTheMarkedOnes) {
  // The numbers are positions in the enemy list. Without card 5 all fourteen enemies appear; with
  // it, 2, 4 and 7 are taken out of the level.
  struct Case {
    bool cardFive;
    std::vector<int> removed;
  } cases[] = {{false, {}}, {true, {2, 4, 7}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cardFive);
    Sim sim;
    LevelScene level(sim);
    // Written in both cases, since the flag belongs to the class and may still be set from an
    // earlier test. It is set directly, without a card 5 in the deck, and before the clock starts.
    LevelTwoController::isCard5 = c.cardFive;
    level.HandOver();
    // Just short of 40 seconds, when the first enemy is out and the fourth is still waiting.
    level.RunUntil(39.9f);
    EXPECT_TRUE(level.Shown("Enemy0"));
    EXPECT_FALSE(level.Shown("Enemy3"));
    // By 70 seconds every release of this level is due.
    level.RunUntil(70);
    sim.Frames(1);
    for (int i = 0; i < 14; ++i) {
      bool removed = std::find(c.removed.begin(), c.removed.end(), i) != c.removed.end();
      // Hidden finds inactive objects too, so a null pointer means that the enemy is gone from the
      // scene and not merely unreleased.
      SceneObject* enemy = level.Hidden("Enemy" + std::to_string(i));
      if (removed)
        EXPECT_EQ(enemy, nullptr) << i;
      else
        EXPECT_TRUE(enemy && enemy->ActiveInHierarchy()) << i;
    }
  }
}

TEST(LevelReleases, AMouseListShorterThanTheReleasesIsLoggedOnceAndTheOthersStillCome) {
  Sim sim;
  // The level releases fourteen enemies but the list holds five. Several releases find no enemy,
  // and still only one message may appear.
  LevelScene level(sim, {.enemies = 5});
  level.HandOver();
  level.RunUntil(70);
  EXPECT_EQ(sim.Log().Count("Mouse holds 5 enemies"), 1);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(level.Shown("Enemy" + std::to_string(i))) << i;
}

// --- objectives

TEST(LevelClimate, TheRegulatorsNeededDependOnTheLevelAndALostOneClearsTheObjectiveButNotTheSky) {
  struct Case {
    const char* controller;
    const char* scene;
    int needed;
  } cases[] = {{"LevelTwoController", "LevelTwo", 2},
               {"LevelThreeController", "LevelThree", 2},
               {"LevelFourController", "LevelFour", 2},
               {"LevelFiveController", "LevelFive", 3},
               {"LevelSixController", "LevelSix", 3}};
  // Each level goes one below its need, up to it and below again. The objective follows the
  // present count every time, while the rain changes only once. Thirty enemies are as many as the
  // largest of these levels uses in the win cases below.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.controller);
    Sim sim;
    LevelScene level(sim, {.controller = c.controller, .scene = c.scene, .enemies = 30});
    level.Regulators(c.needed - 1);
    sim.Frames(2);
    EXPECT_FALSE(level.Frame().isStarOne);
    EXPECT_TRUE(level.Shown("Rain"));
    level.Regulators(c.needed);
    sim.Frames(1);
    EXPECT_TRUE(level.Frame().isStarOne);
    EXPECT_FALSE(level.Shown("Rain"));
    level.Regulators(c.needed - 1);
    sim.Frames(1);
    EXPECT_FALSE(level.Frame().isStarOne);
    EXPECT_FALSE(level.Shown("Rain")) << "the rain stays away once stopped";
  }
}

// Unlike the levels above, level one keeps its first objective after the regulator is gone. Only
// the chime depends on the regulator still standing: three frames give three chimes, and none
// follow once it is removed.
TEST(LevelClimate, LevelOnesRegulatorCountsForGoodAndChimesEveryFrameItStands) {
  Sim sim;
  LevelScene level(sim, {.controller = "LevelOneController", .scene = "LevelOne", .enemies = 3, .spots = 1});
  int chimes = sim.Audio().PlayCount("UISelect");
  level.Regulators(1);
  sim.Frames(3);
  EXPECT_EQ(sim.Audio().PlayCount("UISelect") - chimes, 3);
  EXPECT_TRUE(level.Frame().isStarOne);
  EXPECT_FALSE(level.Shown("Rain"));
  level.Regulators(0);
  // The baseline is taken again, because the chimes of the frames above are already in the count.
  chimes = sim.Audio().PlayCount("UISelect");
  sim.Frames(3);
  EXPECT_TRUE(level.Frame().isStarOne);
  EXPECT_EQ(sim.Audio().PlayCount("UISelect"), chimes);
}

TEST(LevelWater, LevelOneIsCleanWhenTheCollectorSaysSoAndItsLandComesIntoReach) {
  Sim sim;
  LevelScene level(sim, {.controller = "LevelOneController", .scene = "LevelOne", .enemies = 3, .spots = 1});
  Collider* area = level.Object("CanPlace")->GetComponent<Collider>();
  // The land is made unreachable by moving its collider, not by switching the object off. That is
  // why the offset is what tells whether building there is possible.
  EXPECT_EQ(area->offset.y, LevelFrame::areaAwayY);
  sim.Frames(5);
  EXPECT_FALSE(level.Frame().isStarTwo);
  EXPECT_TRUE(level.Shown("Spot0"));

  // Set by hand, as the collector would. Level one goes by this flag alone; no cleaning point is
  // marked here.
  ResourceManager::Instance()->isWaterClear = true;
  const int chimes = sim.Audio().PlayCount("UISelect");
  // Two frames give two chimes, so the sound repeats while the water is clear, though the spot is
  // hidden and the land is open already.
  sim.Frames(2);
  EXPECT_TRUE(level.Frame().isStarTwo);
  EXPECT_FALSE(level.Shown("Spot0"));
  EXPECT_EQ(area->offset.y, LevelFrame::levelOneOpenY);
  EXPECT_EQ(sim.Audio().PlayCount("UISelect") - chimes, 2);
}

// Levels two to six clean the spots near the cleaning point a collector marks.
class LevelCleaning : public testing::Test {
 protected:
  // Puts the cleaning point where a collector would. The point stays there until it is marked
  // again, so a spot within reach is tested against it in each later frame.
  void Mark(Vec2 at) { CursorManager::Instance()->pos = Vec3(at, 0); }
  float OffsetY(LevelScene& level, const std::string& area) {
    return level.Object(area)->GetComponent<Collider>()->offset.y;
  }
  // Each test gets its own simulation. The level is a local of the test and so ends before the
  // simulation it runs in.
  Sim sim;
};

TEST_F(LevelCleaning, LevelTwosFirstTwoSpotsOpenTheirAreasAndTheThirdOpensNone) {
  LevelScene level(sim, {.spots = 3});
  EXPECT_EQ(OffsetY(level, "FirstWater"), LevelFrame::areaAwayY);
  EXPECT_EQ(OffsetY(level, "SecondWater"), LevelFrame::areaAwayY);

  // The fixture's spots stand at height 4 and 3 apart: 0, 3 and 6. The last spot is cleaned first,
  // to show that it moves neither area.
  Mark({6.3f, 4});  // 0.3 from spot 2
  sim.Frames(1);
  EXPECT_FALSE(level.Shown("Spot2"));
  EXPECT_EQ(OffsetY(level, "FirstWater"), LevelFrame::areaAwayY);
  EXPECT_EQ(OffsetY(level, "SecondWater"), LevelFrame::areaAwayY);

  // Levels of this kind differ in reach. In level two 0.6 is too far and 0.4 is near enough, while
  // level three below still cleans at 0.9.
  Mark({0.6f, 4});  // 0.6: out of reach of spot 0
  sim.Frames(1);
  EXPECT_TRUE(level.Shown("Spot0"));
  Mark({0.4f, 4});
  sim.Frames(1);
  EXPECT_FALSE(level.Shown("Spot0"));
  EXPECT_EQ(OffsetY(level, "FirstWater"), LevelFrame::firstWaterOpenY);
  EXPECT_TRUE(level.Frame().isWaterOneClear);
  EXPECT_FALSE(level.Frame().isStarTwo) << "spot 1, tagged water2, still shows";

  Mark({3, 4.2f});
  sim.Frames(1);
  EXPECT_EQ(OffsetY(level, "SecondWater"), LevelFrame::secondWaterOpenY);
  // The flag marks a state between the two cleanings: set when the first area opens, cleared again
  // when the second does.
  EXPECT_FALSE(level.Frame().isWaterOneClear);
  // The objective is read one frame after the last spot was cleaned, not in the same frame.
  sim.Frames(1);
  EXPECT_TRUE(level.Frame().isStarTwo);
}

// The cursor manager lives through the run; the cleaning point a collector marked in the level before
// must not clean a spot of the next that happens to lie near it.
TEST_F(LevelCleaning, ACleaningPointLeftFromTheLevelBeforeCleansNothing) {
  ASSERT_TRUE(sim.Boot());
  SceneObject* east = nullptr;
  // The first load only serves to find out where the spot stands in the real scene.
  ASSERT_TRUE(sim.Load("LevelThree"));
  sim.Frames(1);
  east = sim.Find("SewageEast");
  ASSERT_NE(east, nullptr);
  // The point lies exactly on the spot, at distance zero. If it outlived the next load, the spot
  // would be cleaned in the first frame.
  Mark(east->Position().XY());  // as a collector of an earlier level may have left it
  ASSERT_TRUE(sim.Load("LevelThree"));
  sim.Frames(5);
  EXPECT_NE(sim.Find("SewageEast"), nullptr) << "still polluted";
  EXPECT_FALSE(FindLevelFrame(sim.GetWorld())->isStarTwo);
}

TEST_F(LevelCleaning, LevelTwosSingleSpotOpensBothAreasInTwoFrames) {
  // With one spot there is no second one to open the other area. The point stays on the same spot:
  // the first frame opens the first area and the next frame the second.
  LevelScene level(sim, {.spots = 1});
  Mark({0, 4});
  sim.Frames(1);
  EXPECT_EQ(OffsetY(level, "FirstWater"), LevelFrame::firstWaterOpenY);
  EXPECT_EQ(OffsetY(level, "SecondWater"), LevelFrame::areaAwayY);
  sim.Frames(1);
  EXPECT_EQ(OffsetY(level, "SecondWater"), LevelFrame::secondWaterOpenY);
}

TEST_F(LevelCleaning, LevelThreeRaisesTheSpotsAreaOnceWhileThePointStays) {
  LevelScene level(sim,
                   {.controller = "LevelThreeController", .scene = "LevelThree", .enemies = 26, .spots = 2});
  EXPECT_FLOAT_EQ(OffsetY(level, "Water1"), 0.25f + LevelFrame::areaAwayY) << "lowered from its scene place";
  Mark({3.9f, 4});  // 0.9 from spot 1
  sim.Frames(5);
  EXPECT_FALSE(level.Shown("Spot1"));
  EXPECT_FLOAT_EQ(OffsetY(level, "Water1"), 0.25f);
  EXPECT_TRUE(level.Shown("Spot0"));
  EXPECT_FALSE(level.Frame().isStarTwo);
  Mark({0, 4});
  sim.Frames(2);
  EXPECT_TRUE(level.Frame().isStarTwo);
  Mark({-100, -100});
  level.Hidden("Spot0")->SetActive(true);  // pollution coming back does not undo the objective
  sim.Frames(1);
  EXPECT_TRUE(level.Frame().isStarTwo);
}

TEST_F(LevelCleaning, ASpotWithoutAnAreaIsLeftAndLoggedOnce) {
  LevelScene level(sim,
                   {.controller = "LevelFourController", .scene = "LevelFour", .enemies = 12, .spots = 2});
  // Cut down after start-up, so that spot 0 keeps its area and spot 1 has none. The missing entry
  // must be noticed before it is used, and the spot then stays polluted.
  level.Frame().Water.resize(1);
  Mark({3, 4});
  sim.Frames(3);
  EXPECT_TRUE(level.Shown("Spot1"));
  EXPECT_EQ(sim.Log().Count("spot 1 of pollutedWater has no area"), 1);
}

// --- defence, win and failure

TEST(LevelDefence, EveryEnemyGoneMeetsTheObjectiveAndAnEmptyListNever) {
  Sim sim;
  LevelScene level(sim, {.controller = "LevelOneController", .scene = "LevelOne", .enemies = 3, .spots = 1});
  // Two of the three enemies are destroyed first: the objective needs the whole list gone, not
  // just a part of it.
  for (int i = 0; i < 2; ++i) sim->Destroy(level.Hidden("Enemy" + std::to_string(i)));
  sim.Frames(2);
  EXPECT_FALSE(level.Frame().isStarThree);
  sim->Destroy(level.Hidden("Enemy2"));
  sim.Frames(2);
  EXPECT_TRUE(level.Frame().isStarThree);

  Sim empty;
  LevelScene none(empty, {.controller = "LevelOneController", .scene = "LevelOne", .enemies = 0, .spots = 1});
  // The other two objectives are met here, so the missing defence is the only thing that keeps the
  // success panel away.
  none.Regulators(1);
  ResourceManager::Instance()->isWaterClear = true;
  empty.Frames(5);
  EXPECT_FALSE(none.Frame().isStarThree);
  EXPECT_FALSE(none.Shown("UI/Success"));
}

// All three objectives at once, in a level of the table: the writes of the first win.
struct WinCase {
  const char* controller;
  const char* scene;
  int enemies;
  // Points to the save field that marks this level as finished, so that one test body can check a
  // different field for each level.
  bool SaveManager::*endFlag;
  int starsBefore, starsAfter;
};

class LevelWin : public testing::TestWithParam<WinCase> {};

TEST_P(LevelWin, TheFirstWinIsWrittenOnceAndEveryWinShowsTheSuccessPanel) {
  const WinCase& c = GetParam();
  Sim sim;
  // Plays a level from start to win. The level ends with the call, while the simulation and the
  // save system carry on into the second call, which is what makes the second win a repeat.
  auto play = [&](bool first) {
    LevelScene level(sim, {.controller = c.controller, .scene = c.scene, .enemies = c.enemies, .spots = 1});
    if (first) Preferences::SetInt(SaveManager::starsKey, c.starsBefore);  // the save system is up now
    EXPECT_FALSE(level.Shown("UI/Success"));
    // Three regulators meet the need of every level, since the highest need is 3.
    level.Regulators(3);
    // Level one takes its clean water from this flag, the others from the cleaning point, which is
    // put on the only spot. Setting both lets the same steps win any level.
    ResourceManager::Instance()->isWaterClear = true;
    CursorManager::Instance()->pos = Vec3(0, 4, 0);
    for (int i = 0; i < c.enemies; ++i) sim->Destroy(level.Hidden("Enemy" + std::to_string(i)));
    // More than one frame is needed: level two, for example, takes two frames to open both areas
    // from a single spot.
    sim.Frames(3);
    EXPECT_TRUE(level.Shown("UI/Success"));
    // The objectives stay met for three more frames. If the win were written in each of them, the
    // star total checked below would be too high.
    sim.Frames(3);
    EXPECT_FALSE(level.Shown("Rain"));
  };
  play(true);
  EXPECT_EQ(Preferences::GetInt(SaveManager::starsKey), c.starsAfter);
  EXPECT_TRUE(SaveManager::Instance()->*c.endFlag);
  // Reads the stored state back, so that the flag is checked as saved and not only as set in
  // memory.
  SaveManager::Instance()->LoadLevel();
  EXPECT_TRUE(SaveManager::Instance()->*c.endFlag) << "saved";
  play(false);
  EXPECT_EQ(Preferences::GetInt(SaveManager::starsKey), c.starsAfter) << "a second win adds nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelWin,
    testing::Values(WinCase{"LevelOneController", "LevelOne", 3, &SaveManager::IsLevelOneEnd, 5, 3},
                    WinCase{"LevelTwoController", "LevelTwo", 14, &SaveManager::IsLevelTwoEnd, 5, 8},
                    WinCase{"LevelThreeController", "LevelThree", 26, &SaveManager::isLevelThreeEnd, 1, 4},
                    WinCase{"LevelFourController", "LevelFour", 12, &SaveManager::isLevelFourEnd, 0, 3},
                    WinCase{"LevelFiveController", "LevelFive", 19, &SaveManager::isLevelFiveEnd, 2, 5},
                    WinCase{"LevelSixController", "LevelSix", 30, &SaveManager::isLevelSixEnd, 7, 10}),
    [](const testing::TestParamInfo<WinCase>& info) { return std::string(info.param.scene); });

TEST(LevelWinRecord, LevelsOneAndTwoAlsoKeepTheirStarRecord) {
  Sim sim;
  LevelScene level(sim, {.controller = "LevelTwoController", .scene = "LevelTwo", .enemies = 14, .spots = 1});
  level.Regulators(2);
  CursorManager::Instance()->pos = Vec3(0, 4, 0);
  for (int i = 0; i < 14; ++i) sim->Destroy(level.Hidden("Enemy" + std::to_string(i)));
  sim.Frames(3);
  // The record in memory is wiped before loading, so the 3 can only come from what the win saved.
  SaveManager::Instance()->LevelTwoStar = 0;
  SaveManager::Instance()->LoadLevel();
  EXPECT_EQ(SaveManager::Instance()->LevelTwoStar, 3);
}

TEST(LevelFail, LevelFoursBaseAtZeroShowsTheFailPanelWhileEnemiesKeepComing) {
  Sim sim;
  LevelScene level(sim, {.controller = "LevelFourController", .scene = "LevelFour", .enemies = 12});
  level.HandOver();
  level.RunUntil(31);
  EXPECT_FALSE(level.Shown("UI/Fail"));
  // Takes all the health of the fixture's base, which therefore stands at zero in the next frame.
  level.Object("Base")->GetComponent<HealthSystem>()->Damage(100);
  sim.Frames(1);
  EXPECT_TRUE(level.Shown("UI/Fail"));
  // Ten seconds after the base fell, a further enemy is out and the panel still shows: failing
  // neither stops the clock nor the releases.
  level.RunUntil(41);
  EXPECT_TRUE(level.Shown("Enemy3")) << "the level goes on";
  EXPECT_TRUE(level.Shown("UI/Fail"));
}

TEST(LevelFail, NoBaseFailsAndABaseWithoutHealthIsLoggedOnceAndCannotBeLost) {
  {
    Sim sim;
    LevelScene level(sim, {.controller = "LevelFiveController", .scene = "LevelFive", .enemies = 19});
    // A base that is gone altogether counts as lost, just like one at zero health.
    sim->Destroy(level.Object("Base"));
    sim.Frames(2);
    EXPECT_TRUE(level.Shown("UI/Fail"));
  }
  {
    Sim sim;
    LevelScene level(
        sim, {.controller = "LevelSixController", .scene = "LevelSix", .enemies = 30, .baseHealth = false});
    // Without a health component there is nothing to read, so the level cannot be lost. Three
    // frames also show that the message is not repeated in each of them.
    sim.Frames(3);
    EXPECT_FALSE(level.Shown("UI/Fail"));
    EXPECT_EQ(sim.Log().Count("has no HealthSystem"), 1);
  }
  {
    Sim sim;  // levels one and two have no failure
    LevelScene level(sim, {.enemies = 14});
    sim->Destroy(level.Object("Base"));
    sim.Frames(2);
    EXPECT_FALSE(level.Shown("UI/Fail"));
  }
}

}  // namespace
}  // namespace sw
