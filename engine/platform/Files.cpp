#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace sw {
namespace {
std::string& DataFolderPath() {
  static std::string path;
  return path;
}
std::function<bool(const std::string&)>& FaultHook() {
  static std::function<bool(const std::string&)> hook;
  return hook;
}
bool WriteAll(int fd, const std::string& text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= size_t(n);
  }
  return true;
}
}  // namespace

void Files::SetDataFolder(const std::string& path) {
  DataFolderPath() = path;
  if (!path.empty() && !CreateFolder(path)) Log::Error("Cannot create the data folder " + path);
}

const std::string& Files::DataFolder() { return DataFolderPath(); }

std::string Files::Join(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  bool aSlash = a.back() == '/', bSlash = b.front() == '/';
  if (aSlash && bSlash) return a + b.substr(1);
  if (aSlash || bSlash) return a + b;
  return a + "/" + b;
}

bool Files::IsFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool Files::IsFolder(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

bool Files::CreateFolder(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return IsFolder(path);
}

bool Files::Remove(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
  return !ec;
}

std::optional<std::string> Files::ReadText(const std::string& path) {
  // A folder opens as a stream on Linux and then reads as empty text.
  if (!IsFile(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(out).str();
}

bool Files::WriteTextAtomic(const std::string& path, const std::string& text) {
  std::filesystem::path target(path);
  std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
  std::string tmpl =
      Files::Join(folder, std::string(".").append(target.filename().string()).append(".tmp-XXXXXX"));
  int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return false;
  bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok && FaultHook() && FaultHook()(path)) ok = false;
  if (ok) {
    // Keep the usual permissions of a user file rather than mkstemp's 0600.
    ::chmod(tmpl.c_str(), 0644);
    ok = ::rename(tmpl.c_str(), path.c_str()) == 0;
  }
  if (!ok) {
    ::unlink(tmpl.c_str());
    return false;
  }
  // Make the rename itself durable.
  int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

void Files::SetFaultAfterTempWrite(std::function<bool(const std::string&)> hook) { FaultHook() = std::move(hook); }

}  // namespace sw
