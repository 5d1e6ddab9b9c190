// The engine's log: every line goes to standard error, to the log file in the data folder once one is
// opened, and to an in-memory capture that tests read.
//
//   Log::Error("Roots not exist");
//   EXPECT_TRUE(Log::Captured().Has("Roots not exist"));
//
// The file shares the data folder with the saves, and the saves come first: it is rotated at
// kFileLimit bytes (the full file becomes `<name>.1`, replacing the older one, and a new file starts),
// and it stops writing to the disk for the rest of the run, saying so on standard error, as soon as a
// write to it fails (a full disk) or the disk has less than kDiskReserve bytes free: the last bytes of
// a nearly full disk are left to the saves. Standard error and the capture go on.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sw {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string message;
};

class LogCapture {
 public:
  // True when some captured line contains `text`.
  bool Has(std::string_view text) const;
  // How many captured lines contain `text`.
  int Count(std::string_view text) const;
  bool Has(LogLevel level, std::string_view text) const;
  const std::vector<LogEntry>& Entries() const { return entries; }
  void Clear() { entries.clear(); }
  std::vector<LogEntry> entries;
};

class Log {
 public:
  static constexpr std::uint64_t kFileLimit = 1 << 20;
  static constexpr std::uint64_t kDiskReserve = 2 << 20;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  static LogCapture& Captured();
  // Opens (appending) the log file, rotating it first when it is full already; an empty path closes it.
  static void OpenFile(const std::string& path);
  // Whether lines still go to a log file (one is open and no write to it has failed).
  static bool WritesFile();
  // Tests silence standard error when they expect errors; the capture still sees everything.
  static void SetEcho(bool toStandardError);
  // Test hook: another size to rotate at and another reserve of free disk space to stop at, from
  // now on (the constants above by default).
  static void SetFileLimits(std::uint64_t fileLimit, std::uint64_t diskReserve);
};

}  // namespace sw
