// A game killed at random moments while it saves everything every frame (SaveStress): each kill must
// leave every stored file whole (the generation before or the new one, never a mix or a cut), and the
// game must start again from them, with no error, sweep what the killed writes left, and go on saving.
// The game runs in forked children of the test, killed with SIGKILL; scripts/kill-test does the same
// a thousand times with the real executable.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "game/persistence/SaveStress.h"
#include "support/Sim.h"
#include "support/TempDataFolder.h"

namespace sw {
namespace {

// Temporary files of atomic writes in the data folder and the store folder.
int Leftovers(const std::string& folder) {
  int count = 0;
  std::error_code ec;
  for (const std::string& f : {folder, Files::Join(folder, "KTR")})
    for (auto it = std::filesystem::directory_iterator(f, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
      count += Files::IsTemporaryName(it->path().filename().string());
  return count;
}

// A child playing the game on `folder` with the stress on; it writes one byte to `ready` once the
// stress has saved a few times, and plays until it is killed.
pid_t StartGame(const std::string& folder, int ready) {
  pid_t pid = ::fork();
  if (pid != 0) return pid;
  Log::SetEcho(false);  // the sweep of what the last kill left is expected
  SaveStress::enabled = true;
  Sim sim(SimOptions{1, false, folder});
  if (!sim.Boot()) ::_exit(3);
  sim.Frames(2);
  char byte = 1;
  if (::write(ready, &byte, 1) != 1) ::_exit(4);
  for (;;) sim.Frames(1);
}

TEST(KillTest, EveryKillLeavesWholeFilesThatTheGameStartsFromAndGoesOn) {
  TempDataFolder folder;
  const std::string data = Files::Join(folder.Path(), "data");
  std::mt19937 rng(20261223);
  int last = 0;
  for (int kill = 0; kill < 20; ++kill) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    pid_t child = StartGame(data, pipeEnds[1]);
    ASSERT_GT(child, 0);
    ::close(pipeEnds[1]);
    pollfd ready{pipeEnds[0], POLLIN, 0};
    ASSERT_EQ(::poll(&ready, 1, 20000), 1) << "the game did not start saving";
    ::close(pipeEnds[0]);
    // Anywhere in the next few frames' writes.
    ::usleep(useconds_t(std::uniform_int_distribution<int>(0, 30000)(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with " << WEXITSTATUS(status);

    int newest = -1;
    std::vector<std::string> faults = SaveStress::Check(data, &newest);
    EXPECT_TRUE(faults.empty()) << "kill " << kill << ": " << faults.front();
    EXPECT_GT(newest, last) << "kill " << kill << ": the saves of the last run went on";
    last = newest;
  }

  // A last start in this process: no error, nothing left over, and the stress goes on from the newest.
  Log::SetEcho(false);
  SaveStress::enabled = true;
  {
    Sim sim(SimOptions{1, false, data});
    ASSERT_TRUE(sim.Boot());
    sim.Frames(3);
    SaveStress::enabled = false;
    EXPECT_FALSE(sim.Log().Has(LogLevel::Error, "")) << sim.Log().Entries().front().message;
    EXPECT_TRUE(sim.Log().Has("Save stress: going on from generation " + std::to_string(last)));
    EXPECT_EQ(Leftovers(data), 0);
    int newest = 0;
    EXPECT_TRUE(SaveStress::Check(data, &newest).empty());
    EXPECT_GT(newest, last);
  }
}

// The kill test's judge: what a kill must never leave is found. From a sound set of files written by the
// stress, one file at a time is cut short, mixed with an older generation, or lost.
TEST(KillTest, TheCheckFindsCutFilesMixedGenerationsAndLostFiles) {
  TempDataFolder folder;
  const std::string data = Files::Join(folder.Path(), "data");
  {
    SaveStress::enabled = true;
    Sim sim(SimOptions{1, false, data});
    ASSERT_TRUE(sim.Boot());
    sim.Frames(4);
    SaveStress::enabled = false;
  }
  int newest = 0;
  ASSERT_TRUE(SaveStress::Check(data, &newest).empty());
  ASSERT_GT(newest, 2);
  const std::string level = Files::Join(data, "KTR/LevelSettings.json");
  const std::string cards = Files::Join(data, "playerData.csv");
  const std::string prefs = Files::Join(data, "preferences.json");
  const std::string levelText = *Files::ReadText(level), cardsText = *Files::ReadText(cards),
                    prefsText = *Files::ReadText(prefs);
  struct Case {
    const char* what;
    std::string path, text;
  } cases[] = {
      {"a cut store", level, levelText.substr(0, levelText.size() / 2)},
      {"a cut card file", cards, cardsText.substr(0, cardsText.size() - 2)},
      {"a card file of two generations", cards, "card,1," + std::to_string(newest) + ",1\ncard,2,1,1\n"},
      {"a cut preferences file", prefs, prefsText.substr(0, prefsText.size() - 1)},
      {"a lost write", prefs, R"({"Stars":1})"},
      {"a lost file", cards, ""},
  };
  for (const Case& c : cases) {
    if (c.text.empty())
      ASSERT_TRUE(Files::Remove(c.path));
    else
      ASSERT_TRUE(Files::WriteTextAtomic(c.path, c.text));
    EXPECT_FALSE(SaveStress::Check(data).empty()) << c.what;
    ASSERT_TRUE(Files::WriteTextAtomic(c.path, c.path == level   ? levelText
                                               : c.path == cards ? cardsText
                                                                 : prefsText));
    EXPECT_TRUE(SaveStress::Check(data).empty()) << "after " << c.what;
  }
}

}  // namespace
}  // namespace sw
