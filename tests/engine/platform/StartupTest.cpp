// The real executable started as a child, as a person starts it: a command line it cannot follow ends
// with status 2 and one line saying why, having made nothing; one game per data folder, the second one
// refused and touching nothing, the folder free again once the first one dies; a run with no display
// prints only the game's own lines.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/platform/Files.h"
#include "support/TempDataFolder.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

// The game beside this test executable in the build folder.
std::string Executable() { return (fs::read_symlink("/proc/self/exe").parent_path() / "stormward").string(); }

struct Child {
  std::vector<std::string> args;
  std::vector<std::pair<std::string, std::optional<std::string>>> env;  // set, or unset with nothing
  bool asOtherUser = false;  // as "nobody" where the test runs as root (which may read any folder)
};

// Starts the game with its standard output and error going to `output`.
pid_t Start(const Child& c, const std::string& output) {
  std::vector<const char*> argv{"stormward"};
  for (auto& a : c.args) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  const std::string exe = Executable();
  pid_t pid = ::fork();
  if (pid != 0) return pid;
  int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || ::dup2(fd, 1) < 0 || ::dup2(fd, 2) < 0) ::_exit(120);
  for (auto& [name, value] : c.env)
    value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
  if (c.asOtherUser && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(121);
  ::execv(exe.c_str(), const_cast<char* const*>(argv.data()));
  ::_exit(122);
}

// The exit status (128 + the signal for a killed game), or -1 when it did not end within a minute.
int Wait(pid_t pid) {
  int status = 0;
  for (int i = 0; i < 6000; ++i) {
    if (::waitpid(pid, &status, WNOHANG) == pid)
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return -1;
}

Child Game(std::vector<std::string> args) { return Child{std::move(args), {}, false}; }

struct Outcome {
  int status;
  std::string output;
};

Outcome RunGame(const Child& c, const std::string& scratch) {
  const std::string output = Files::Join(scratch, "output.txt");
  int status = Wait(Start(c, output));
  std::string text = Files::ReadText(output).value_or("");
  fs::remove(output);
  return {status, text};
}

// Every path below `folder` with its size (0 for a folder), to tell that a run made or changed nothing.
std::map<std::string, std::uintmax_t> Contents(const std::string& folder) {
  std::map<std::string, std::uintmax_t> all;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    all[it->path().string()] = it->is_regular_file() ? it->file_size() : 0;
  return all;
}

int LineCount(const std::string& text) { return int(std::count(text.begin(), text.end(), '\n')); }

TEST(Startup, AWrongCommandLineEndsWithStatusTwoAndOneLineHavingMadeNothing) {
  TempDataFolder folder;
  const std::string root = folder.Path(), data = Files::Join(root, "data");
  const std::string scratch = Files::Join(root, "scratch");
  ASSERT_TRUE(Files::CreateFolder(scratch));
  const std::string closed = Files::Join(root, "closed");
  ASSERT_TRUE(Files::CreateFolder(closed));
  fs::permissions(closed, fs::perms::none);
  struct Case {
    std::vector<std::string> args;
    std::string message;
    bool asOtherUser = false;
  } cases[] = {
      {{"--scene", "../scenes/TitleScene"}, "--scene ../scenes/TitleScene: a scene is named with letters"},
      {{"--scene", "/tmp/LevelOne"}, "not a path"},
      {{"--scene", "NoSuchScene"}, "--scene NoSuchScene: there is no such scene"},
      {{"--scene", "Bootstrap"}, "--scene Bootstrap: that is the scene every run starts with"},
      {{"--screenshot", Files::Join(root, "missing/shot.png")}, "there is no folder"},
      {{"--data-dir", Files::Join(root, std::string(300, 'n') + "/data")},
       "(--data-dir) could not be made: File name too long"},
      {{"--data-dir", Files::Join(closed, "data")},
       "(--data-dir) could not be made: Permission denied",
       true},
  };
  for (const Case& c : cases) {
    Child child{{"--frames", "2"}, {}, c.asOtherUser};
    if (c.args[0] != "--data-dir") child.args.insert(child.args.end(), {"--data-dir", data});
    child.args.insert(child.args.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(c.args.back());
    const auto before = Contents(root);
    Outcome run = RunGame(child, scratch);
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    EXPECT_EQ(LineCount(run.output), 1) << "one line: " << run.output;
    EXPECT_EQ(Contents(root), before) << "nothing made: " << run.output;
  }
  fs::permissions(closed, fs::perms::owner_all);
}

TEST(Startup, OneGamePerDataFolderAndTheSecondTouchesNothing) {
  TempDataFolder folder;
  const std::string data = Files::Join(folder.Path(), "data"),
                    scratch = Files::Join(folder.Path(), "scratch");
  ASSERT_TRUE(Files::CreateFolder(scratch));
  ASSERT_TRUE(Files::CreateFolder(data));
  // What the first game is in the middle of writing, and its log.
  const std::string inFlight = Files::Join(data, ".preferences.json.tmp-Ab12Cd");
  ASSERT_TRUE(Files::WriteTextAtomic(inFlight, "{\"Sta"));
  ASSERT_TRUE(Files::WriteTextAtomic(Files::Join(data, "stormward.log"), "[info] the first game\n"));
  const std::string second = "Another Stormward is already using the data folder " + data;
  {
    // The first game's lock, held by this test.
    int fd = ::open(Files::Join(data, "stormward.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    const auto before = Contents(data);
    Outcome run = RunGame(Game({"--data-dir", data, "--frames", "2"}), scratch);
    ::close(fd);
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find(second), std::string::npos) << run.output;
    EXPECT_EQ(LineCount(run.output), 1) << run.output;
    EXPECT_EQ(Contents(data), before) << "no sweep, no log line, no save";
    EXPECT_TRUE(Files::IsFile(inFlight));
  }

  // Two real games: the first holds the folder while it runs, and its death lets go of it.
  const std::string firstOutput = Files::Join(scratch, "first.txt");
  pid_t first = Start(Game({"--data-dir", data, "--frames", "100000000"}), firstOutput);
  bool running = false;
  for (int i = 0; i < 3000 && !running; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Said once the folder is locked and set.
    running = Files::ReadText(firstOutput).value_or("").find("Data folder: ") != std::string::npos;
  }
  ASSERT_TRUE(running) << Files::ReadText(firstOutput).value_or("");
  Outcome refused = RunGame(Game({"--data-dir", data, "--frames", "2"}), scratch);
  EXPECT_EQ(refused.status, 2) << refused.output;
  EXPECT_NE(refused.output.find(second), std::string::npos) << refused.output;
  ::kill(first, SIGKILL);
  EXPECT_EQ(Wait(first), 128 + SIGKILL);
  Outcome after = RunGame(Game({"--data-dir", data, "--frames", "2"}), scratch);
  EXPECT_EQ(after.status, 0) << after.output;
}

TEST(Startup, ARunWithoutADisplayPrintsOnlyTheGamesOwnLines) {
  TempDataFolder folder;
  const std::string data = Files::Join(folder.Path(), "data");
  Child child{{"--data-dir", data, "--mute"},
              {{"SDL_VIDEODRIVER", std::nullopt},
               {"DISPLAY", std::nullopt},
               {"WAYLAND_DISPLAY", std::nullopt},
               {"XDG_RUNTIME_DIR", std::nullopt}}};
  Outcome run = RunGame(child, folder.Path());
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("[error] No window could be opened"), std::string::npos) << run.output;
  for (size_t at = 0; at < run.output.size(); at = run.output.find('\n', at) + 1)
    EXPECT_EQ(run.output[at], '[') << "a line not the game's: "
                                   << run.output.substr(at, run.output.find('\n', at) - at);
}

}  // namespace
}  // namespace sw
