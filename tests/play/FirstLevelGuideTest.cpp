// Level one's guide, played as a new player would: the hand walks its three steps as the player follows
// it (tapping where it points), is remembered once done or skipped (a later run shows no hand), ends when
// the player builds on their own, and lets every tap but Skip's through.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "game/language/LanguageManager.h"
#include "game/services/Notice.h"
#include "game/levels/FirstLevelGuide.h"
#include "support/Player.h"
#include "support/Sim.h"

namespace sw {
namespace {

constexpr const char* kPanel = "FirstLevelGuide/Panel";

FirstLevelGuide* Guide(Sim& sim) { return sim->FindFirst<FirstLevelGuide>(); }

Vec2 Centre(Sim& sim, const std::string& path) {
  const Rect r = UiRect::ScreenRectOf(*sim.Find(path));
  return {r.x + r.w / 2, r.y + r.h / 2};
}

// With STORMWARD_SCREENS set, the step's picture goes there (to look at).
void Picture(Sim& sim, SdlRenderBackend* picture, const std::string& name) {
  const char* folder = std::getenv("STORMWARD_SCREENS");
  if (!picture || !folder) return;
  sim.Frames(1);
  picture->SavePng((std::filesystem::path(folder) / ("guide-" + name + ".png")).string());
}

// LevelOne started and handed over (a right click ends the introduction).
FirstLevelGuide* HandedOver(Sim& sim, Player& player) {
  if (!player.StartLevel("LevelOne")) return nullptr;
  FirstLevelGuide* guide = Guide(sim);
  EXPECT_NE(guide, nullptr);
  if (!guide) return nullptr;
  EXPECT_FALSE(player.Shown(kPanel)) << "no hand over the introduction";
  sim.TapScreen({960, 540}, 1);
  sim.Frames(10);
  SettleBuildBar(sim);
  return guide;
}

TEST(FirstLevelGuide, WalksItsThreeStepsAsThePlayerFollowsTheHand) {
  Sim sim;
  Player player{sim};
  SdlRenderBackend* picture = std::getenv("STORMWARD_SCREENS") ? sim.DrawOffscreen() : nullptr;
  FirstLevelGuide* guide = HandedOver(sim, player);
  ASSERT_NE(guide, nullptr);
  ASSERT_TRUE(player.Shown(kPanel));
  const Label* caption = guide->caption.Get();
  ASSERT_NE(caption, nullptr);

  struct Step {
    const char* button;
    const char* spot;
    const char* builds;
    int cost;
  };
  const Step steps[] = {
      {"Solar", "LandWest", "SolarStation", 20},
      {"Turret", "LandCentre", "Turret", 40},
      {"Regulator", "LandSouthEast", "ClimateRegulator", 50},
  };
  for (int i = 0; i < 3; ++i) {
    const Step& s = steps[i];
    SCOPED_TRACE(s.builds);
    ASSERT_EQ(guide->Step(), i);
    EXPECT_EQ(caption->text, Notice::Compose(guide->lines[size_t(i)], {}, LanguageManager::Instance()->CurrentLanguage))
        << "the step's line, in the language shown";
    // First the hand points at the build button.
    EXPECT_FALSE(guide->AtSpot());
    const Vec2 button = Centre(sim, std::string("BuildBar/") + s.button);
    EXPECT_NEAR(guide->Target().x, button.x, 1);
    EXPECT_NEAR(guide->Target().y, button.y, 1);
    Picture(sim, picture, std::to_string(i + 1) + "-button");
    // Power for it is earned, as the hint says; the tap on the button goes through the hand.
    ASSERT_TRUE(player.WaitForPower(s.cost, 90));
    ASSERT_EQ(guide->Step(), i) << "waiting changes no step";
    ASSERT_TRUE(sim.Click(std::string("BuildBar/") + s.button));
    sim.Frames(1);
    EXPECT_TRUE(guide->AtSpot()) << "once picked, the hand points at the map";
    const Vec2 spot = Camera::WorldToScreen(sim.Find(s.spot)->Position()).XY();
    EXPECT_NEAR(guide->Target().x, spot.x, 1);
    EXPECT_NEAR(guide->Target().y, spot.y, 1);
    Picture(sim, picture, std::to_string(i + 1) + "-spot");
    // The player taps where the finger is (again if a rat passes over the spot).
    const int before = player.Placed(s.builds);
    for (int attempt = 0; attempt < 10 && player.Placed(s.builds) == before; ++attempt) {
      if (attempt > 0) sim.Seconds(0.5f);
      sim.GetInput().MoveMouse(guide->Target());
      sim.Frames(1);
      sim.TapScreen(guide->Target());
    }
    ASSERT_EQ(player.Placed(s.builds), before + 1) << "built where the hand pointed";
    sim.Frames(1);
    if (i == 0) {
      // A second station, on the player's own: one more of a type already shown keeps the guide.
      ASSERT_TRUE(player.WaitForPower(20, 90));
      ASSERT_TRUE(player.Build("Solar", "SolarStation", {5.8f, 3.3f}));
      sim.Frames(1);
      ASSERT_FALSE(guide->Over());
    }
  }
  EXPECT_TRUE(guide->Over());
  EXPECT_FALSE(player.Shown(kPanel));
  EXPECT_EQ(Preferences::GetInt(guide->preferenceKey), 1) << "remembered";
  EXPECT_FALSE(player.Lost());

  // A second play of level one shows no hand.
  ASSERT_TRUE(sim.Load("LevelOne"));
  sim.Frames(2);
  sim.TapScreen({960, 540}, 1);
  sim.Frames(10);
  ASSERT_NE(Guide(sim), nullptr);
  EXPECT_TRUE(Guide(sim)->Over());
  EXPECT_FALSE(player.Shown(kPanel));
}

TEST(FirstLevelGuide, SkipEndsItForGoodAndTheLanguageShownIsFollowed) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("guide-skip-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  {
    Sim sim({.dataFolder = folder.string()});
    Player player{sim};
    FirstLevelGuide* guide = HandedOver(sim, player);
    ASSERT_NE(guide, nullptr);
    ASSERT_TRUE(player.Shown(kPanel));
    LanguageManager::Instance()->CurrentLanguage = LanguageOption::Chinese;
    sim.Frames(2);
    EXPECT_NE(guide->caption->text, guide->lines[0]) << "the line follows a switch to Chinese";
    EXPECT_FALSE(guide->caption->text.empty());
    const Rect skip = UiRect::ScreenRectOf(*sim.Find(std::string(kPanel) + "/Skip"));
    EXPECT_GE(skip.w, 120);
    EXPECT_GE(skip.h, 120);
    ASSERT_TRUE(sim.Click(std::string(kPanel) + "/Skip"));
    sim.Frames(1);
    EXPECT_TRUE(guide->Over());
    EXPECT_FALSE(player.Shown(kPanel));
  }
  {
    Sim sim({.dataFolder = folder.string()});
    Player player{sim};
    FirstLevelGuide* guide = HandedOver(sim, player);
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->Over()) << "a later run remembers the skip";
    EXPECT_FALSE(player.Shown(kPanel));
  }
  std::filesystem::remove_all(folder);
}

TEST(FirstLevelGuide, EndsWhenThePlayerBuildsOnTheirOwn) {
  Sim sim;
  Player player{sim};
  FirstLevelGuide* guide = HandedOver(sim, player);
  ASSERT_NE(guide, nullptr);
  ASSERT_EQ(guide->Step(), 0);
  ASSERT_TRUE(player.WaitForPower(40, 90));
  ASSERT_TRUE(player.Build("Turret", "Turret", {0, 0.9f})) << "the hand lets the taps through";
  sim.Frames(1);
  EXPECT_TRUE(guide->Over()) << "a turret where a solar station was asked: the player knows the way";
  EXPECT_FALSE(player.Shown(kPanel));
  EXPECT_EQ(Preferences::GetInt(guide->preferenceKey), 1);
}

}  // namespace
}  // namespace sw
