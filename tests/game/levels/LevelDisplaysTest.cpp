// The level's display extras on the small stand-in level, through the shipped template "level/Forecast":
// the next release's forecast (which enemy, how many seconds, where) and the enemies-to-come line.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "LevelScene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/WorldText.h"
#include "game/enemies/Enemy.h"
#include "game/language/LanguageManager.h"
#include "game/levels/LevelOneController.h"
#include "game/levels/ReleaseForecast.h"
#include "game/levels/ReleaseSchedule.h"

namespace sw {
namespace {

// Runs a small but whole level in a simulated game and reads what the shipped forecast and
// enemy-count displays show. Each test builds a scene with paths and extras, ends the introduction
// with a right click, puts the level clock at a chosen time, runs a frame and compares pictures,
// texts and visibility. The clock and the releases already made carry over from one check to the
// next within a scene, so times must rise in order.
constexpr int kDeck = 2;
// Must equal the first point of "GroundPath" below, since the placement test measures the marker's
// distance from it; kPath2Start pairs with "GroundPath2" in the same way.
constexpr Vec2 kPathStart{-3, 2};
constexpr Vec2 kPath2Start{-14, 8};  // beyond the top left corner of the view

// Both paths end at the fixture's base, (8, 0); the template comes after "Level" as in a level scene.
std::string PathsAndExtras() {
  // A list's contents without its brackets, so that a caller can append further objects or wrap it
  // in a scene of its own.
  return R"({"name": "GroundPath", "components": [{"type": "PathCreator", "pathBase": {"points":
              [[-3, 2], [0, 2], [4, 0], [8, 0]]}}]},
            {"name": "GroundPath2", "components": [{"type": "PathCreator", "pathBase": {"points":
              [[-14, 8], [-6, 6], [2, 2], [8, 0]]}}]},
            {"template": "level/Forecast"})";
}

// Looks the objects up afresh on every call and keeps only the level reference, so the level must
// outlive it. The lookups also find inactive objects, which lets a test read a marker that is
// switched off.
class Forecast {
 public:
  explicit Forecast(LevelScene& level) : level_(level) {}
  SceneObject* Marker() { return level_.Hidden("LevelExtras/Forecast/Marker"); }
  bool Shown() { return Marker()->ActiveSelf(); }
  std::string Sprite() {
    return level_.Hidden("LevelExtras/Forecast/Marker/Picture")->GetComponent<SpriteRenderer>()->sprite;
  }
  WorldText& Seconds() {
    return *level_.Hidden("LevelExtras/Forecast/Marker/Seconds")->GetComponent<WorldText>();
  }
  SceneObject* Count() { return level_.Hidden("LevelExtras/Forecast/Marker/Count"); }
  std::string CountText() { return Count()->GetComponent<WorldText>()->text; }

 private:
  LevelScene& level_;
};

// One frame that ends with the level clock at `seconds`.
void AtLevelTime(Sim& sim, LevelScene& level, float seconds) {
  // The clock jumps instead of running, so enemies walk for one frame only, however far the time
  // moves. The frame adds the step taken off here.
  level.Frame().timer = seconds - Sim::kFrameStep;
  sim.Frames(1);
}

TEST(ReleaseForecast, CountsDownToEachReleaseWithItsEnemysPictureAndHidesAfterTheLast) {
  Sim sim;
  LevelScene level(sim, {.enemyTemplate = "enemies/Rat", .extraObjects = PathsAndExtras()});
  // The other enemies share the template's picture, so a different one on enemy 3 proves that the
  // forecast moved on to it.
  level.Hidden("Enemy3")->GetComponent<SpriteRenderer>()->sprite = "enemies/rat_big";
  Forecast forecast(level);

  // The introduction holds the clock, and the forecast with it.
  level.Frame().timer = 25;
  sim.Frames(2);
  EXPECT_FALSE(forecast.Shown()) << "hidden during the introduction";
  level.HandOver();
  sim.Frames(1);
  ASSERT_TRUE(forecast.Shown());
  // Enemy 0 is due at 30, so at most 5 seconds are left, rounded up to "5".
  EXPECT_EQ(forecast.Seconds().text, "5");

  // Level two's first releases: enemy 0 at 30, enemy 3 at 40; its last, enemy 11 at 66.
  struct Case {
    // Seconds are rounded up: at 26.9 there are 3.1 left, shown as "4"; at 29.99 the last 0.01
    // still shows "1". With 10.5 left (19.5) the marker is hidden, with 9.5 left (20.5) it is
    // shown. The urgent colour is off at 3.1 left and on at 2.5.
    float at;
    bool shown;
    const char* sprite;
    const char* seconds;
    bool urgent;
  } cases[] = {
      {19.5f, false, "", "", false},
      {20.5f, true, "enemies/rat", "10", false},
      {26.9f, true, "enemies/rat", "4", false},
      {27.5f, true, "enemies/rat", "3", true},
      {29.99f, true, "enemies/rat", "1", true},
      {30.5f, true, "enemies/rat_big", "10", false},  // enemy 0 is out; enemy 3 is next
      {65.5f, true, "enemies/rat", "1", true},
      {66.5f, false, "", "", false},
      {120, false, "", "", false},
  };
  // Read from the component, so the test follows the template's colour instead of repeating it.
  const Color urgent = level.Hidden("LevelExtras/Forecast")->GetComponent<ReleaseForecast>()->urgentColor;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    AtLevelTime(sim, level, c.at);
    ASSERT_EQ(forecast.Shown(), c.shown);
    if (!c.shown) continue;
    EXPECT_EQ(forecast.Sprite(), c.sprite);
    EXPECT_EQ(forecast.Seconds().text, c.seconds);
    const Color shownColor = forecast.Seconds().color;
    // Checks both ways: a countdown that is not urgent must not have the urgent colour.
    EXPECT_EQ(shownColor == urgent, c.urgent);
    EXPECT_FALSE(forecast.Count()->ActiveSelf()) << "level two brings one enemy at a time";
  }
  EXPECT_FALSE(sim.Log().Has(LogLevel::Error, ""));
}

// Level five brings enemies 11 (marked for card 5) and 14 at 66, and names enemy 16 at 75 and again at 76.
TEST(ReleaseForecast, SeveralAtOneMomentShowTheFirstWithTheirNumberAndCardFiveTakesItsOnesAway) {
  struct Case {
    bool cardFive;
    const char* first;
    // The expected text is a multiplication sign in UTF-8 and a 2. Its literal is split because a
    // hex escape would otherwise take the digit 2 as part of itself.
    const char* count;
  } cases[] = {{false, "Enemy11",
                "\xC3\x97"
                "2"},
               {true, "Enemy14", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cardFive);
    Sim sim;
    std::vector<std::pair<int, int>> deck;
    // The deck has to be ready before the level is built, because LevelScene writes it out before
    // it loads the scene.
    if (c.cardFive) deck.push_back({5, kDeck});
    LevelScene level(sim, {.controller = "LevelFiveController",
                           .scene = "LevelFive",
                           .enemies = 19,
                           .cards = deck,
                           .enemyTemplate = "enemies/Rat",
                           .extraObjects = PathsAndExtras()});
    // Only the enemy expected first gets this picture, so the sprite tells which of the two was
    // chosen.
    level.Hidden(c.first)->GetComponent<SpriteRenderer>()->sprite = "enemies/alien";
    Forecast forecast(level);
    level.HandOver();
    // 66 - 62.5 leaves 3.5 seconds, shown as "4".
    AtLevelTime(sim, level, 62.5f);
    ASSERT_TRUE(forecast.Shown());
    EXPECT_EQ(forecast.Sprite(), "enemies/alien") << "the picture of " << c.first;
    EXPECT_EQ(forecast.Seconds().text, "4");
    EXPECT_EQ(forecast.Count()->ActiveSelf(), *c.count != 0);
    if (*c.count) {
      EXPECT_EQ(forecast.CountText(), c.count);
    }

    // Enemy 16 is out after 75, so the entry at 76 brings nothing: next is enemy 17 at 80.
    level.Hidden("Enemy17")->GetComponent<SpriteRenderer>()->sprite = "enemies/rat_big";
    // 80 - 75.5 leaves 4.5, shown as "5"; had the repeated entry at 76 counted, the text would be
    // "1" with the plain rat's picture.
    AtLevelTime(sim, level, 75.5f);
    ASSERT_TRUE(forecast.Shown());
    EXPECT_EQ(forecast.Sprite(), "enemies/rat_big");
    EXPECT_EQ(forecast.Seconds().text, "5");
  }
}

// The marker stands by the start of the path the enemy will walk, kept inside the view when that start
// lies beyond it.
TEST(ReleaseForecast, StandsByTheStartOfTheEnemysPathAndStaysOnScreen) {
  struct Case {
    const char* enemy;
    Vec2 start;
  } cases[] = {{"enemies/Rat", kPathStart}, {"enemies/Alien", kPath2Start}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.enemy);
    Sim sim;
    LevelScene level(sim, {.enemyTemplate = c.enemy, .extraObjects = PathsAndExtras()});
    Forecast forecast(level);
    level.HandOver();
    // Five seconds before the first release at 30, well inside the time the marker is shown.
    AtLevelTime(sim, level, 25);
    ASSERT_TRUE(forecast.Shown());
    const Vec2 at = forecast.Marker()->Position().XY();
    const float halfWidth = Camera::kDefaultSize * 16 / 9, halfHeight = Camera::kDefaultSize;
    // The badge (1.1 wide) and the seconds under it stay whole on the picture.
    EXPECT_LT(std::abs(at.x), halfWidth - 0.55f);
    EXPECT_LT(std::abs(at.y), halfHeight - 0.55f);
    // The seconds hang below the badge, so the lower edge needs more room (0.95) than the upper
    // one (0.55).
    EXPECT_GT(at.y - 0.95f, -halfHeight);
    // Picks the check by the path's start: a visible start must have the marker within 1.5 of it,
    // while one beyond the view is measured from the top left corner.
    const bool onScreen = std::abs(c.start.x) < halfWidth && std::abs(c.start.y) < halfHeight;
    if (onScreen)
      EXPECT_LT(Vec2::Distance(at, c.start), 1.5f);
    else
      EXPECT_LT(Vec2::Distance(at, {-halfWidth, halfHeight}), 2.0f) << "the view's corner nearest the start";
  }
}

TEST(ReleaseForecast, ALevelWithoutAControllerSaysSoOnceAndShowsNothing) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [)" + PathsAndExtras() + "]}"));
  // Several frames, so that a message repeated every frame would be counted more than once.
  sim.Frames(3);
  EXPECT_FALSE(World::FindPath("LevelExtras/Forecast/Marker", {&sim->SceneRoots()}, false)->ActiveSelf());
  int said = 0;
  for (const LogEntry& e : sim.Log().Entries())
    said += e.message.find("ReleaseForecast finds no level") != std::string::npos;
  EXPECT_EQ(said, 1);
}

// --- the enemies to come

class EnemiesToComeLine : public testing::Test {
 protected:
  std::string Line() { return level->Hidden("LevelExtras/Enemies/Panel/Text")->GetComponent<Label>()->text; }
  // The enemy must still exist. Callers run at least a frame before they read the line again,
  // which gives it time to recount.
  void Kill(const std::string& name) {
    Enemy* enemy = level->Hidden(name)->GetComponent<Enemy>();
    enemy->DealDamage(1000);
    enemy->Health()->Damage(1000);
  }
  void Start(std::vector<std::pair<int, int>> deck = {}) {
    // The options type is spelled out because emplace cannot deduce a bare braced list.
    level.emplace(sim, LevelSceneOptions{.controller = "LevelOneController",
                                         .scene = "LevelOne",
                                         .enemies = 3,
                                         .cards = std::move(deck),
                                         .enemyTemplate = "enemies/Rat",
                                         .extraObjects = PathsAndExtras() + R"(, {"name": "HUD"})"});
    level->HandOver();
    sim.Frames(1);
  }

  Sim sim;
  // Built in Start so that a test can add managers first. Declared after sim, it is destroyed
  // before the sim it refers to.
  std::optional<LevelScene> level;
};

// Level one releases enemy 0 at 30 and enemies 1 and 2 (both marked for card 5) at 43 and 45.
TEST_F(EnemiesToComeLine, CountsTheEnemiesNotYetReleasedAndThoseOutAndAlive) {
  Start();
  EXPECT_EQ(Line(), "Enemies to come: 3");
  // Two still waiting plus one out and alive make 3; the death of enemy 0 then leaves 2.
  AtLevelTime(sim, *level, 31);
  EXPECT_EQ(Line(), "Enemies to come: 3") << "enemy 0 is out and alive";
  Kill("Enemy0");
  sim.Frames(1);
  EXPECT_EQ(Line(), "Enemies to come: 2") << "from its death on, before it is gone";
  // All are released by now, so the 2 are enemies 1 and 2, both alive.
  AtLevelTime(sim, *level, 46);
  EXPECT_EQ(Line(), "Enemies to come: 2");
  Kill("Enemy2");
  sim.Frames(1);
  EXPECT_EQ(Line(), "Enemies to come: 1");
  Kill("Enemy1");
  sim.Seconds(1);
  EXPECT_EQ(Line(), "Enemies to come: 0");
  EXPECT_FALSE(level->Hidden("Enemy1")) << "the dead are gone";
}

TEST_F(EnemiesToComeLine, EnemiesThatCardFiveTakesAwayAreNotToCome) {
  Start({{5, kDeck}});
  EXPECT_EQ(Line(), "Enemies to come: 1");
  // Past 43 and 45, when enemies 1 and 2 would have come; only enemy 0 counts, before its release
  // and after.
  AtLevelTime(sim, *level, 50);
  EXPECT_EQ(Line(), "Enemies to come: 1");
}

TEST_F(EnemiesToComeLine, FollowsTheLanguageAndHidesWithTheHud) {
  SceneObject* languages = sim->Instantiate(sim->GetAssets().LoadTemplate("managers/LanguageManager"));
  ASSERT_NE(languages, nullptr);
  // Start loads a scene, which the language manager has to survive.
  sim->KeepAcrossLoads(languages);
  Start();
  LanguageManager* manager = LanguageManager::Instance();
  ASSERT_NE(manager, nullptr);
  struct Case {
    LanguageOption language;
    const char* line;
  } cases[] = {{LanguageOption::Chinese, "剩余敌人：3"},
               {LanguageOption::English, "Enemies to come: 3"},
               {LanguageOption::Chinese, "剩余敌人：3"}};
  // Switches there and back with the count unchanged at 3, so only the language can cause the new
  // text.
  for (const Case& c : cases) {
    manager->CurrentLanguage = c.language;
    sim.Frames(1);
    EXPECT_EQ(Line(), c.line);
  }
  AtLevelTime(sim, *level, 31);
  Kill("Enemy0");
  sim.Frames(1);
  EXPECT_EQ(Line(), "剩余敌人：2") << "a new count in the language shown";

  SceneObject* panel = level->Hidden("LevelExtras/Enemies/Panel");
  level->Hidden("HUD")->SetActive(false);
  sim.Frames(1);
  // The panel is not a child of the HUD, so its own switch has to follow the HUD's state.
  EXPECT_FALSE(panel->ActiveSelf()) << "the pause hides the HUD, and the line with it";
  level->Hidden("HUD")->SetActive(true);
  sim.Frames(1);
  EXPECT_TRUE(panel->ActiveSelf());
}

}  // namespace
}  // namespace sw
