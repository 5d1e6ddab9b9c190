// The data folder's files: atomic writes that leave the old file whole on failure, and the stored
// integer preferences.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "support/TempDataFolder.h"

namespace sw {
namespace {

int FilesIn(const std::string& folder) {
  int n = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(folder)) ++n;
  return n;
}

TEST(Files, FailedWriteLeavesTheOldFileWholeAndNoTemporaryBehind) {
  TempDataFolder folder;
  std::string path = Files::Join(folder.Path(), "Settings.json");
  ASSERT_TRUE(Files::WriteTextAtomic(path, "old content"));
  Files::SetFaultAfterTempWrite([](const std::string&) { return true; });
  EXPECT_FALSE(Files::WriteTextAtomic(path, "new content that never lands"));
  Files::SetFaultAfterTempWrite(nullptr);
  EXPECT_EQ(Files::ReadText(path).value(), "old content");
  EXPECT_EQ(FilesIn(folder.Path()), 1);
  ASSERT_TRUE(Files::WriteTextAtomic(path, "new"));
  EXPECT_EQ(Files::ReadText(path).value(), "new");
}

TEST(Files, WriteIntoAMissingFolderFailsCleanly) {
  TempDataFolder folder;
  EXPECT_FALSE(Files::WriteTextAtomic(Files::Join(folder.Path(), "no/such/folder/file.json"), "x"));
  EXPECT_FALSE(Files::ReadText(Files::Join(folder.Path(), "missing.json")).has_value());
}

TEST(Files, JoinUsesExactlyOneSeparator) {
  EXPECT_EQ(Files::Join("a", "b"), "a/b");
  EXPECT_EQ(Files::Join("a/", "b"), "a/b");
  EXPECT_EQ(Files::Join("a/", "/b"), "a/b");
  EXPECT_EQ(Files::Join("a", "/playerData.csv"), "a/playerData.csv");
}

TEST(Preferences, SurviveARestartAndADamagedFileFallsBackWithALogLine) {
  TempDataFolder folder;
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("Stars", -1), -1);
  Preferences::SetInt("Stars", 7);
  Preferences::Reload();  // as a new run would
  EXPECT_EQ(Preferences::GetInt("Stars"), 7);
  EXPECT_TRUE(Preferences::HasKey("Stars"));

  ASSERT_TRUE(Files::WriteTextAtomic(Preferences::FilePath(), "{not json"));
  Preferences::Reload();
  Log::SetEcho(false);
  EXPECT_EQ(Preferences::GetInt("Stars", 0), 0);
  Log::SetEcho(true);
  EXPECT_TRUE(Log::Captured().Has("preferences file"));
  Preferences::Reload();
}

}  // namespace
}  // namespace sw
