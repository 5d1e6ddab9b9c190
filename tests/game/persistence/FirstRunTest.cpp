// The first run of the game and the one after it, as the executable starts: the bootstrap makes the
// managers, the title screen's controller starts the save system.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "game/persistence/SaveManager.h"
#include "game/services/AudioManager.h"
#include "support/Sim.h"
#include "support/TempDataFolder.h"
#include "tests/game/persistence/StoreFiles.h"

namespace sw {
namespace {

using test::StoreFileBytes;
using test::StorePath;

using test::kDefaultLevelSettings;
using test::kDefaultSettings;

// One run of the game from its bootstrap to a settled title screen.
void RunToTitle(Sim& sim) {
  ASSERT_TRUE(sim.Boot());
  ASSERT_EQ(sim->ActiveSceneName(), "TitleScene");
}

using test::ExpectFirstRunState;

TEST(FirstRun, WritesBothFilesWithTheirDefaultsAndZeroStars) {
  TempDataFolder folder;
  Sim sim(SimOptions{.dataFolder = folder.Path()});
  RunToTitle(sim);
  ExpectFirstRunState(SaveManager::Instance());
}

TEST(FirstRun, TheSecondRunRewritesNothingAndKeepsTheStars) {
  TempDataFolder folder;
  {
    Sim first(SimOptions{.dataFolder = folder.Path()});
    RunToTitle(first);
    Preferences::SetInt("Stars", 9);  // as a won level would
  }
  // Back-date both files, so that any rewrite shows in the modification time.
  const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 365);
  for (const char* name : {"Settings.json", "LevelSettings.json"})
    std::filesystem::last_write_time(StorePath(name), longAgo);
  const std::string preferences = Files::ReadText(Preferences::FilePath()).value_or("<missing>");

  Sim second(SimOptions{.dataFolder = folder.Path()});
  RunToTitle(second);

  EXPECT_EQ(StoreFileBytes("Settings.json"), kDefaultSettings);
  EXPECT_EQ(StoreFileBytes("LevelSettings.json"), kDefaultLevelSettings);
  for (const char* name : {"Settings.json", "LevelSettings.json"})
    EXPECT_EQ(std::filesystem::last_write_time(StorePath(name)), longAgo) << name << " was rewritten";
  EXPECT_EQ(Preferences::GetInt("Stars", -1), 9);
  EXPECT_EQ(Files::ReadText(Preferences::FilePath()).value_or("<missing>"), preferences);
}

}  // namespace
}  // namespace sw
