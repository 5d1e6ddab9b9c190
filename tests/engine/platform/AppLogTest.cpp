// The log file of a run holds the run's first lines too: the sweep of what killed writes left in the
// data folder, which happens as the folder is set, is logged into that folder's stormward.log.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/sdl/App.h"
#include "support/TempDataFolder.h"

namespace sw {
namespace {

TEST(AppLog, TheSweepOfLeftoverTemporaryFilesIsInTheRunsLogFile) {
  TempDataFolder folder;
  AppOptions o;
  o.dataDir = Files::Join(folder.Path(), "data");
  o.frames = 2;
  ASSERT_TRUE(Files::CreateFolder(o.dataDir));
  ASSERT_TRUE(Files::WriteTextAtomic(Files::Join(o.dataDir, ".preferences.json.tmp-Ab12Cd"), "{\"Sta"));
  Log::SetEcho(false);
  EXPECT_EQ(App::Run(o), 0);
  Log::SetEcho(true);
  EXPECT_FALSE(Files::IsFile(Files::Join(o.dataDir, ".preferences.json.tmp-Ab12Cd")));
  auto log = Files::ReadText(Files::Join(o.dataDir, "stormward.log"));
  ASSERT_TRUE(log);
  EXPECT_NE(log->find("Removed .preferences.json.tmp-Ab12Cd"), std::string::npos) << *log;
  EXPECT_LT(log->find("Removed .preferences.json.tmp-Ab12Cd"), log->find("Data folder: ")) << *log;
}

}  // namespace
}  // namespace sw
