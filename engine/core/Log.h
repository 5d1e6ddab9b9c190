// The engine's log: every line goes to standard error, to the log file in the data folder once one is
// opened, and to an in-memory capture that tests read.
//
//   Log::Error("Roots not exist");
//   EXPECT_TRUE(Log::Captured().Has("Roots not exist"));
#pragma once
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
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  static LogCapture& Captured();
  // Opens (appending) the log file; an empty path closes it.
  static void OpenFile(const std::string& path);
  // Tests silence standard error when they expect errors; the capture still sees everything.
  static void SetEcho(bool toStandardError);
};

}  // namespace sw
