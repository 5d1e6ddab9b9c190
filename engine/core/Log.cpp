/*
 * Sends each log line to an in-memory list, to standard error and to an optional file. The level
 * helpers all funnel into Write, which works on one process-wide state that the capture, file and
 * echo settings also change.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace sw {
namespace {
struct LogState {
  LogCapture capture;
  std::FILE* file = nullptr;
  bool echo = true;
  ~LogState() {
    if (file) std::fclose(file);
  }
};
// Built on first use, so code that logs during static initialisation already finds it ready.
LogState& State() {
  static LogState state;
  return state;
}
const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}
}  // namespace

bool LogCapture::Has(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
  int n = 0;
  for (const auto& e : entries)
    if (e.message.find(text) != std::string::npos) ++n;
  return n;
}

bool LogCapture::Has(LogLevel level, std::string_view text) const {
  for (const auto& e : entries)
    if (e.level == level && e.message.find(text) != std::string::npos) return true;
  return false;
}

void Log::Info(std::string_view m) { Write(LogLevel::Info, m); }
void Log::Warning(std::string_view m) { Write(LogLevel::Warning, m); }
void Log::Error(std::string_view m) { Write(LogLevel::Error, m); }

// Trimming runs before the append: 100001 stored entries lose their oldest 50000, and the new line
// becomes number 50002.
void Log::Write(LogLevel level, std::string_view message) {
  auto& s = State();
  // The capture is bounded so a long soak run cannot grow it without end.
  if (s.capture.entries.size() > 100000)
    s.capture.entries.erase(s.capture.entries.begin(), s.capture.entries.begin() + 50000);
  s.capture.entries.push_back({level, std::string(message)});
  // A string_view need not end in a zero byte, so the length goes along with the pointer.
  if (s.echo) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(message.size()), message.data());
  if (s.file) {
    std::fprintf(s.file, "[%s] %.*s\n", LevelName(level), int(message.size()), message.data());
    // Flushed after each line, so lines already logged survive a crash of the process.
    std::fflush(s.file);
  }
}

LogCapture& Log::Captured() { return State().capture; }

void Log::OpenFile(const std::string& path) {
  auto& s = State();
  if (s.file) std::fclose(s.file);
  // A failed open leaves null here, and Write then skips the file.
  s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void Log::SetEcho(bool toStandardError) { State().echo = toStandardError; }

}  // namespace sw
