// The temporary files of saves that were killed before their rename: the store removes them from its
// folder when it starts (its first use after the data folder is set), and only them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "game/persistence/SaveManager.h"
#include "game/persistence/SaveReader.h"
#include "game/persistence/SaveWriter.h"
#include "support/Sim.h"
#include "support/TempDataFolder.h"
#include "tests/game/persistence/StoreFiles.h"

namespace sw {
namespace {

using test::PutStoreFile;
using test::StoreFileBytes;

std::vector<std::string> SortedNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(SaveLeftovers, TheStoreRemovesItsFoldersLeftoversWhenItStarts) {
  Log::SetEcho(false);
  TempDataFolder folder;
  PutStoreFile("LevelSettings.json", test::kDefaultLevelSettings);
  for (const char* name : {".LevelSettings.json.tmp-a1B2c3", ".Settings.json.tmp-XyZ789"})
    PutStoreFile(name, R"({"Intro":"half a save)");
  for (const char* name : {".LevelSettings.json", "LevelSettings.json.tmp-a1B2c3", "notes.txt"})
    PutStoreFile(name, "not a leftover");
  Log::Captured().Clear();

  std::string intro;
  SaveReader::Create("LevelSettings").Read<std::string>("Intro", [&](std::string v) { intro = v; });

  EXPECT_EQ(intro, "false");
  EXPECT_EQ(SortedNames(FileAccess::BasePath()),
            (std::vector<std::string>{".LevelSettings.json", "LevelSettings.json",
                                      "LevelSettings.json.tmp-a1B2c3", "notes.txt"}));
  EXPECT_EQ(Log::Captured().Count("the temporary file of a write that did not finish"), 2);
  EXPECT_TRUE(Log::Captured().Has("Removed .Settings.json.tmp-XyZ789 from " + FileAccess::BasePath()));

  // Once per start: a running game's store folder is not searched again on every save.
  PutStoreFile(".Settings.json.tmp-later1", "");
  ASSERT_TRUE(SaveWriter::Create("Settings").Write("Intro", std::string("1")).Save());
  EXPECT_TRUE(Files::IsFile(test::StorePath(".Settings.json.tmp-later1")));
  Log::SetEcho(true);
}

// A save killed for real between its temporary file and the rename, then the next start of the game.
TEST(SaveLeftovers, AKilledSaveLeavesNothingBehindAfterTheNextStart) {
  Log::SetEcho(false);
  TempDataFolder folder;
  const std::string data = folder.Path();
  PutStoreFile("LevelSettings.json", test::kDefaultLevelSettings);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Files::SetFaultAfterTempWrite([](const std::string&) -> bool { ::_exit(0); });
    SaveWriter::Create("LevelSettings").Write("Intro", std::string("True")).Save();
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_EQ(SortedNames(FileAccess::BasePath()).size(), 2u)
      << "the save file and the killed save's temporary";
  // A killed preferences write too, in the data folder itself.
  std::ofstream(Files::Join(data, ".preferences.json.tmp-Ab12Cd")) << R"({"Stars":)";

  {
    Sim sim(SimOptions{.dataFolder = data});
    ASSERT_TRUE(sim.Boot());
    ASSERT_EQ(sim->ActiveSceneName(), "TitleScene");
    EXPECT_FALSE(sim.Log().Has("Deserialization failed"));
  }

  EXPECT_EQ(SortedNames(FileAccess::BasePath()),
            (std::vector<std::string>{"LevelSettings.json", "Settings.json"}));
  EXPECT_FALSE(Files::IsFile(Files::Join(data, ".preferences.json.tmp-Ab12Cd")));
  EXPECT_EQ(StoreFileBytes("LevelSettings.json"), test::kDefaultLevelSettings)
      << "the killed save never landed";
  Log::SetEcho(true);
}

}  // namespace
}  // namespace sw
