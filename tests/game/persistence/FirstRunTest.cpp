// The first run of the game and the one after it, through the real bootstrap (managers from their
// templates) and a title screen whose controller starts the save system.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "game/persistence/SaveManager.h"
#include "support/Sim.h"
#include "support/TempDataFolder.h"
#include "tests/game/persistence/StoreFiles.h"

namespace sw {
namespace {

using test::StoreFileBytes;
using test::StorePath;

const std::string kDefaultSettings =
    R"({"ResoOpt":"highReso","SFXvalue":"0.5","BGMvalue":"0.5","LangOpt":"engLang"})";
const std::string kDefaultLevelSettings =
    R"({"Intro":"false","Open":"false","LevelOne":"false","LevelOneStar":"0","Angel":"0","Pool":"false",)"
    R"("LevelTwo":"false","LevelTwoStar":"0","isBuffOne":"false","isBuffTwo":"false","isBuffThree":"false",)"
    R"("isBuffFour":"false","isBuffFive":"false","isBuffSix":"false","isLevelThreeEnd":"false",)"
    R"("isLevelFourEnd":"false","isLevelFiveEnd":"false","isLevelSixEnd":"false"})";

constexpr const char* kTitle = R"({"objects": [
  {"name": "TitleCanvas", "components": [{"type": "TitleController"}]}]})";

// One run of the game up to its title screen, on the data folder `folder`.
void RunToTitle(const std::string& folder) {
  Sim sim(SimOptions{.dataFolder = folder});
  ASSERT_TRUE(sim.Load("Bootstrap"));
  sim.Frames(2);
  ASSERT_NE(SaveManager::Instance(), nullptr);
  ASSERT_TRUE(sim.LoadJson(kTitle, "TitleScene"));
  sim.Frames(3);
}

TEST(FirstRun, WritesBothFilesWithTheirDefaultsAndZeroStars) {
  TempDataFolder folder;
  {
    Sim sim(SimOptions{.dataFolder = folder.Path()});
    ASSERT_TRUE(sim.Load("Bootstrap"));
    sim.Frames(2);
    ASSERT_TRUE(sim.LoadJson(kTitle, "TitleScene"));
    EXPECT_FALSE(std::filesystem::exists(StorePath("Settings.json")))
        << "nothing is written before the title";
    sim.Frames(1);
    EXPECT_EQ(StoreFileBytes("Settings.json"), kDefaultSettings);
    EXPECT_EQ(StoreFileBytes("LevelSettings.json"), kDefaultLevelSettings);
    EXPECT_TRUE(Preferences::HasKey("Stars"));
    EXPECT_EQ(Preferences::GetInt("Stars", -1), 0);
    EXPECT_EQ(Screen::Width(), 1920);
    EXPECT_EQ(Screen::Height(), 1080);
    EXPECT_TRUE(Screen::FullScreen());
    auto* save = SaveManager::Instance();
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->SFXvalue, 0.5f);
    EXPECT_EQ(save->BGMvalue, 0.5f);
  }
}

TEST(FirstRun, TheSecondRunRewritesNothingAndKeepsTheStars) {
  TempDataFolder folder;
  RunToTitle(folder.Path());
  Preferences::SetInt("Stars", 9);  // as a won level would
  // Back-date both files, so that any rewrite shows in the modification time.
  const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 365);
  for (const char* name : {"Settings.json", "LevelSettings.json"})
    std::filesystem::last_write_time(StorePath(name), longAgo);
  const auto preferencesBefore = StoreFileBytes("../preferences.json");

  RunToTitle(folder.Path());

  EXPECT_EQ(StoreFileBytes("Settings.json"), kDefaultSettings);
  EXPECT_EQ(StoreFileBytes("LevelSettings.json"), kDefaultLevelSettings);
  for (const char* name : {"Settings.json", "LevelSettings.json"})
    EXPECT_EQ(std::filesystem::last_write_time(StorePath(name)), longAgo) << name << " was rewritten";
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("Stars", -1), 9);
  EXPECT_EQ(StoreFileBytes("../preferences.json"), preferencesBefore);
}

}  // namespace
}  // namespace sw
