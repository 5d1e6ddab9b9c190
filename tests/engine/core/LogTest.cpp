// The log file beside the saves: rotated at 1 MiB keeping one older file, and given up (standard error
// and the capture going on) when a write to it fails or the disk runs short, so the saves get the space.
#include <gtest/gtest.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "support/TempDataFolder.h"

namespace sw {
namespace {

// Standard error goes to a temporary file while this lives.
class StandardErrorCapture {
 public:
  StandardErrorCapture() : file_(std::tmpfile()) {
    std::fflush(stderr);
    saved_ = ::dup(2);
    ::dup2(::fileno(file_), 2);
  }
  ~StandardErrorCapture() {
    std::fflush(stderr);
    ::dup2(saved_, 2);
    ::close(saved_);
    std::fclose(file_);
  }
  std::string Text() {
    std::fflush(stderr);
    std::string text;
    std::rewind(file_);
    for (int c; (c = std::fgetc(file_)) != EOF;) text += char(c);
    return text;
  }

 private:
  std::FILE* file_;
  int saved_ = -1;
};

// Whatever a test did to the log, the next one finds it closed, echoing, with the usual limits.
struct LogFileScope {
  ~LogFileScope() {
    Log::OpenFile("");
    Log::SetFileLimits(Log::kFileLimit, Log::kDiskReserve);
    Log::SetEcho(true);
  }
};

std::string Line(int n) { return "line " + std::to_string(n) + " " + std::string(80, 'x'); }

// The number in the first or last "[info] line N ..." of a log file's text.
int NumberAt(const std::string& text, bool last) {
  size_t start = last ? text.rfind('\n', text.size() - 2) + 1 : 0;
  return std::atoi(text.c_str() + start + std::string("[info] line ").size());
}

TEST(LogFile, IsRotatedAtOneMebibyteKeepingOneOlderFileOfWholeLines) {
  TempDataFolder folder;
  LogFileScope scope;
  Log::SetEcho(false);
  const std::string path = Files::Join(folder.Path(), "stormward.log");
  const std::uint64_t limit = 1 << 20;
  Log::OpenFile(path);
  // Over two files' worth: the first one is rotated away and gone.
  const int lines = int(2.5 * double(limit) / double(Line(0).size() + 8));
  for (int n = 0; n < lines; ++n) Log::Info(Line(n));
  auto now = Files::ReadText(path), older = Files::ReadText(path + ".1");
  ASSERT_TRUE(now && older);
  EXPECT_LE(now->size(), limit);
  EXPECT_LE(older->size(), limit);
  EXPECT_GT(older->size(), limit - 100) << "rotated when full, not before";
  EXPECT_FALSE(Files::Exists(path + ".2")) << "one older file only";
  EXPECT_EQ(NumberAt(*now, true), lines - 1) << "the newest line is in the file";
  EXPECT_EQ(NumberAt(*now, false), NumberAt(*older, true) + 1) << "nothing lost at the rotation";
  EXPECT_EQ(now->front(), '[');
  EXPECT_EQ(older->front(), '[') << "whole lines only";

  // A run that finds its log full already starts a new one.
  Log::OpenFile("");
  ASSERT_TRUE(Files::WriteTextAtomic(path, std::string(limit, 'y') + "\n"));
  Log::OpenFile(path);
  Log::Info("a new run");
  EXPECT_EQ(*Files::ReadText(path), "[info] a new run\n");
  EXPECT_EQ(Files::FileSize(path + ".1"), limit + 1);
}

TEST(LogFile, AFailedWriteEndsTheFileButNotStandardErrorNorTheSaves) {
  TempDataFolder folder;
  LogFileScope scope;
  Log::SetFileLimits(Log::kFileLimit, 0);  // only the failed write stops it here
  StandardErrorCapture standardError;
  Log::Captured().Clear();
  Log::OpenFile("/dev/full");  // every write: no space left on the device
  Log::Info("first line");
  Log::Info("second line");
  EXPECT_TRUE(Log::Captured().Has(LogLevel::Warning, "The log stops writing to /dev/full (No space left"));
  EXPECT_EQ(Log::Captured().Count("The log stops writing"), 1) << "said once, not tried again per line";
  EXPECT_FALSE(Log::WritesFile());
  std::string echoed = standardError.Text();
  EXPECT_NE(echoed.find("[info] second line"), std::string::npos) << echoed;
  EXPECT_NE(echoed.find("The log stops writing to /dev/full"), std::string::npos) << echoed;
  EXPECT_TRUE(Files::WriteTextAtomic(Files::Join(folder.Path(), "save.json"), "{}"));
}

TEST(LogFile, WritesNothingWhereTheDiskHasNoMoreThanTheReserveFree) {
  TempDataFolder folder;
  LogFileScope scope;
  Log::SetEcho(false);
  const std::string path = Files::Join(folder.Path(), "stormward.log");
  struct statvfs disk {};
  ASSERT_EQ(::statvfs(folder.Path().c_str(), &disk), 0);
  const std::uint64_t free = std::uint64_t(disk.f_bavail) * disk.f_frsize;
  // A reserve above what is free: the disk is "nearly full" for the log.
  Log::SetFileLimits(Log::kFileLimit, free + (std::uint64_t(1) << 30));
  Log::Captured().Clear();
  Log::OpenFile(path);
  Log::Info("one");
  Log::Info("two");
  EXPECT_EQ(Files::FileSize(path), 0u) << "not a byte of the last free space";
  EXPECT_TRUE(
      Log::Captured().Has(LogLevel::Warning, "The log stops writing to " + path + " (the disk has only"));
  EXPECT_FALSE(Log::WritesFile());
  EXPECT_TRUE(Files::WriteTextAtomic(Files::Join(folder.Path(), "save.json"), "{}")) << "the saves go on";

  // With room again the next log file writes again.
  Log::SetFileLimits(Log::kFileLimit, 0);
  Log::OpenFile(path);
  Log::Info("three");
  EXPECT_TRUE(Log::WritesFile());
  EXPECT_EQ(*Files::ReadText(path), "[info] three\n");
}

}  // namespace
}  // namespace sw
