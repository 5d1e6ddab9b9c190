#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace sw {
namespace {
struct LogState {
  LogCapture capture;
  bool echo = true;
  int fd = -1;  // the log file; -1 when none is open or it stopped
  std::string path;
  std::uint64_t size = 0;  // of the open file
  bool regular = false;    // only a regular file is rotated
  std::uint64_t fileLimit = Log::kFileLimit, diskReserve = Log::kDiskReserve;
  ~LogState() {
    if (fd >= 0) ::close(fd);
  }
};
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

void CloseFile(LogState& s) {
  if (s.fd >= 0) ::close(s.fd);
  s.fd = -1;
}

// The log file gives way: lines go on to standard error and the capture only.
void StopFile(LogState& s, const std::string& why) {
  CloseFile(s);
  Log::Warning("The log stops writing to " + s.path + " (" + why + "); the saves keep the disk's space");
}

bool Open(LogState& s) {
  s.fd = ::open(s.path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (s.fd < 0) return false;
  struct stat st {};
  s.regular = ::fstat(s.fd, &st) == 0 && S_ISREG(st.st_mode);
  s.size = s.regular ? std::uint64_t(st.st_size) : 0;
  return true;
}

// The full file becomes `<name>.1` (an older one goes) and a new one starts.
void Rotate(LogState& s) {
  CloseFile(s);
  if (::rename(s.path.c_str(), (s.path + ".1").c_str()) != 0) {
    Log::Warning("The log stops writing to " + s.path + " (it could not be renamed to " + s.path +
                 ".1: " + std::strerror(errno) + ")");
    return;
  }
  if (!Open(s)) Log::Warning("The log stops writing to " + s.path + " (" + std::strerror(errno) + ")");
}

// Why the disk has no room for the log, or nothing.
std::string ShortOfSpace(const LogState& s) {
  struct statvfs fs {};
  if (s.diskReserve == 0 || ::fstatvfs(s.fd, &fs) != 0) return "";
  std::uint64_t free = std::uint64_t(fs.f_bavail) * fs.f_frsize;
  if (free >= s.diskReserve) return "";
  return "the disk has only " + std::to_string(free / 1024) + " KiB free";
}

bool WriteAll(int fd, const std::string& bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    left -= size_t(n);
  }
  return true;
}

void WriteToFile(LogState& s, const std::string& line) {
  if (s.regular && s.size > 0 && s.size + line.size() > s.fileLimit) Rotate(s);
  if (s.fd < 0) return;
  if (std::string why = ShortOfSpace(s); !why.empty()) return StopFile(s, why);
  errno = 0;
  if (!WriteAll(s.fd, line)) return StopFile(s, errno ? std::strerror(errno) : "nothing written");
  s.size += line.size();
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

void Log::Write(LogLevel level, std::string_view message) {
  auto& s = State();
  // The capture is bounded so a long soak run cannot grow it without end.
  if (s.capture.entries.size() > 100000)
    s.capture.entries.erase(s.capture.entries.begin(), s.capture.entries.begin() + 50000);
  s.capture.entries.push_back({level, std::string(message)});
  if (s.echo) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(message.size()), message.data());
  if (s.fd >= 0) WriteToFile(s, "[" + std::string(LevelName(level)) + "] " + std::string(message) + "\n");
}

LogCapture& Log::Captured() { return State().capture; }

void Log::OpenFile(const std::string& path) {
  auto& s = State();
  CloseFile(s);
  s.path = path;
  if (path.empty()) return;
  if (!Open(s)) {
    Log::Warning("No log file: " + path + " does not open (" + std::strerror(errno) + ")");
    return;
  }
  if (s.regular && s.size >= s.fileLimit) Rotate(s);
}

bool Log::WritesFile() { return State().fd >= 0; }

void Log::SetFileLimits(std::uint64_t fileLimit, std::uint64_t diskReserve) {
  State().fileLimit = fileLimit;
  State().diskReserve = diskReserve;
}

void Log::SetEcho(bool toStandardError) { State().echo = toStandardError; }

}  // namespace sw
