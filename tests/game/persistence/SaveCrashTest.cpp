// A process killed in the middle of saving must leave a store that loads with one whole content.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "engine/core/Log.h"
#include "game/persistence/SaveReader.h"
#include "game/persistence/SaveWriter.h"
#include "support/TempDataFolder.h"
#include "tests/game/persistence/StoreFiles.h"

namespace sw {
namespace {

// Two contents with the same keys and clearly different sizes, so a torn write could pass for neither.
void SaveContent(int which) {
  auto writer = SaveWriter::Create("LevelSettings");
  writer.Write("Content", std::string(which == 0 ? "short" : "long"));
  for (int i = 0; i < 100; ++i)
    writer.Write("Key" + std::to_string(i), std::string(which == 0 ? 1 : 40, 'k'));
  writer.Write("Blob", std::string(which == 0 ? 0 : 1 << 16, 'b'));
  writer.Save();
}

TEST(SaveCrashTest, KilledWhileSavingLeavesOneOfTheTwoContents) {
  Log::SetEcho(false);
  TempDataFolder folder;
  SaveContent(1);
  const std::string longBytes = test::StoreFileBytes("LevelSettings.json");
  SaveContent(0);
  const std::string shortBytes = test::StoreFileBytes("LevelSettings.json");

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> readsBeforeKill(1, 3000);

  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      for (int i = 0; i < 100000; ++i) {
        SaveContent(i % 2);
        if (i == 0 && ::write(ready[1], "s", 1) != 1) ::_exit(2);
      }
      ::_exit(0);
    }
    ::close(ready[1]);
    char started = 0;
    ASSERT_EQ(::read(ready[0], &started, 1), 1) << "the child saved at least once";
    ::close(ready[0]);
    // While the child saves, every look at the file finds one whole content; then it dies mid-loop.
    for (int reads = readsBeforeKill(rng); reads > 0; --reads) {
      const std::string seen = test::StoreFileBytes("LevelSettings.json");
      if (seen != shortBytes && seen != longBytes) {
        ADD_FAILURE() << "a reader saw " << seen.size() << " bytes";
        break;
      }
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    const std::string bytes = test::StoreFileBytes("LevelSettings.json");
    EXPECT_TRUE(bytes == shortBytes || bytes == longBytes) << bytes.size() << " bytes";
    Log::Captured().Clear();
    std::string content;
    SaveReader::Create("LevelSettings").Read<std::string>("Content", [&](std::string v) { content = v; });
    EXPECT_TRUE(content == "short" || content == "long");
    EXPECT_EQ(Log::Captured().Entries().size(), 0u);
  }
  Log::SetEcho(true);
}

}  // namespace
}  // namespace sw
