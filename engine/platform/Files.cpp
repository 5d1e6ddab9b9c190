/*
 * Reads, writes, copies and removes files, either on disk or, below one chosen root, in a map held
 * in memory. Functions that work on a path ask the memory folder first whether it holds that path
 * and go to the disk only when it does not, so callers use the same calls for both. The data
 * folder's path, the memory folder, the fault hook and the hard link switch are shared by the
 * whole process. A disk write goes to a temporary file that is renamed over the target; what an
 * interrupted write leaves behind is removed the next time SetDataFolder names that folder. File
 * system failures come back as false, 0 or an empty optional.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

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
bool& HardLinksAllowed() {
  static bool allowed = true;
  return allowed;
}
// WriteTextAtomic's temporary file for "name" is ".name" + kTempInfix + six characters from mkstemp.
constexpr std::string_view kTempInfix = ".tmp-";
// mkstemp requires its template to end in exactly six X characters, which it replaces.
constexpr size_t kTempRandomLength = 6;
// The data folder held in memory (SetDataFolderInMemory): files by their full path, and the folders made.
struct MemoryFolder {
  // While false, Holds refuses every path and all calls go to the disk.
  bool active = false;
  std::string root;
  std::map<std::string, std::string, std::less<>> files;
  std::set<std::string, std::less<>> folders;
  // Compares plain text. The character after the root must be a slash: root "/data" holds "/data"
  // and "/data/a" but not "/database".
  bool Holds(std::string_view path) const {
    return active && path.starts_with(root) && (path.size() == root.size() || path[root.size()] == '/');
  }
  // The root counts as a folder without being in `folders`, so clearing the set does not lose it.
  bool IsFolder(const std::string& path) const { return path == root || folders.count(path) > 0; }
  // Never climbs above the root: with root "/data", "/data/a/b" gives "/data/a", "/data/a" gives
  // "/data", and "/data" gives itself. CreateFolder's loop relies on this to end.
  std::string ParentOf(const std::string& path) const {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos || slash < root.size() ? root : path.substr(0, slash);
  }
};
MemoryFolder& Memory() {
  static MemoryFolder memory;
  return memory;
}
bool IsLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
// write may take only part of the text, so the loop goes on from where it stopped; a signal that
// interrupts it (EINTR) only means trying again.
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
  // Leaves memory mode and drops its files first, so that CreateFolder below works on the disk.
  Memory() = MemoryFolder{};
  // Set before the folder is made: DataFolder() names this path even when creating it fails.
  DataFolderPath() = path;
  if (path.empty()) return;
  if (!CreateFolder(path)) {
    Log::Error("Cannot create the data folder " + path);
    return;
  }
  RemoveLeftoverTemporaries(path);
}

const std::string& Files::DataFolder() { return DataFolderPath(); }

void Files::SetDataFolderInMemory(const std::string& path) {
  // Trailing slashes go, because Holds expects the slash right after the root: "/data//" becomes
  // "/data".
  std::string root = path;
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  Memory() = MemoryFolder{true, root, {}, {}};
  DataFolderPath() = root;
}

// The root and the active flag stay, so the data folder is still in memory, only empty.
void Files::ClearDataFolderInMemory() {
  Memory().files.clear();
  Memory().folders.clear();
}

bool Files::IsDataFolderInMemory() { return Memory().active; }

std::string Files::Join(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  bool aSlash = a.back() == '/', bSlash = b.front() == '/';
  // One of the two slashes is dropped: "a/" and "/b" give "a/b".
  if (aSlash && bSlash) return a + b.substr(1);
  if (aSlash || bSlash) return a + b;
  return a + "/" + b;
}

bool Files::IsFile(const std::string& path) {
  if (Memory().Holds(path)) return Memory().files.count(path) > 0;
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool Files::IsFolder(const std::string& path) {
  if (Memory().Holds(path)) return Memory().IsFolder(path);
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

bool Files::Exists(const std::string& path) {
  if (Memory().Holds(path)) return IsFile(path) || IsFolder(path);
  std::error_code ec;
  // symlink_status does not follow links, so a link whose target is gone still counts as existing.
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

bool Files::CreateFolder(const std::string& path) {
  if (MemoryFolder& memory = Memory(); memory.Holds(path)) {
    std::vector<std::string> made;
    // Climbs from the path to the root, gathering every folder on the way, and inserts them only
    // once no file was met. For "/data/a/b" under "/data" it gathers "/data/a/b" and "/data/a".
    for (std::string folder = path; folder != memory.root; folder = memory.ParentOf(folder)) {
      if (memory.files.count(folder)) return false;  // a file is in the way: nothing is made
      made.push_back(folder);
    }
    memory.folders.insert(made.begin(), made.end());
    return true;
  }
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // create_directories returns false for a folder that was already there, so the result is asked
  // of the disk instead.
  return IsFolder(path);
}

// True means nothing is left at the path, so removing something that was never there succeeds too.
bool Files::Remove(const std::string& path) {
  if (MemoryFolder& memory = Memory(); memory.Holds(path)) {
    if (memory.files.erase(path)) return true;
    if (!memory.folders.count(path)) return true;
    // As on disk, only an empty folder goes.
    const std::string inside = path + "/";
    // Both containers are sorted, so if anything lies inside the folder, the first key not below
    // "folder/" is such an entry. The slash keeps a neighbour like "folder2" from counting.
    auto file = memory.files.lower_bound(inside);
    auto folder = memory.folders.lower_bound(inside);
    bool empty = (file == memory.files.end() || !file->first.starts_with(inside)) &&
                 (folder == memory.folders.end() || !folder->starts_with(inside));
    if (empty) memory.folders.erase(path);
    return empty;
  }
  std::error_code ec;
  std::filesystem::remove(path, ec);
  return !ec;
}

std::optional<std::uintmax_t> Files::FileSize(const std::string& path) {
  if (MemoryFolder& memory = Memory(); memory.Holds(path)) {
    auto it = memory.files.find(path);
    if (it == memory.files.end()) return std::nullopt;
    return it->second.size();
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return std::nullopt;
  return size;
}

bool Files::IsReadable(const std::string& path) {
  if (!IsFile(path)) return false;
  if (Memory().Holds(path)) return true;
  // Opening the file is the test, as only that takes permissions into account. O_CLOEXEC keeps the
  // descriptor from passing to a program started meanwhile.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

std::optional<std::string> Files::ReadText(const std::string& path) {
  // A folder opens as a stream on Linux and then reads as empty text.
  if (!IsFile(path)) return std::nullopt;
  if (MemoryFolder& memory = Memory(); memory.Holds(path)) return memory.files.find(path)->second;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  // An empty file inserts nothing, which sets failbit on `out` but not on `in`, so it comes back
  // as empty text rather than as nullopt.
  out << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(out).str();
}

// Whoever reads the path sees the whole old text or the whole new one, since the name switches in
// a single rename. On a false return the temporary file is unlinked and the old file stays.
bool Files::WriteTextAtomic(const std::string& path, const std::string& text) {
  if (MemoryFolder& memory = Memory(); memory.Holds(path)) {
    // As on disk: the folder must be there, a folder is not written over, a fault leaves the old file.
    if (path == memory.root || !memory.IsFolder(memory.ParentOf(path)) || memory.IsFolder(path)) return false;
    if (FaultHook() && FaultHook()(path)) return false;
    memory.files[path] = text;
    return true;
  }
  std::filesystem::path target(path);
  // A bare file name has no parent path and belongs to the current folder.
  std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
  // For "save.json" the template is ".save.json.tmp-XXXXXX". It lies beside the target because
  // rename cannot cross file systems.
  std::string tmpl = Files::Join(
      folder,
      std::string(".").append(target.filename().string()).append(kTempInfix).append(kTempRandomLength, 'X'));
  // mkstemp writes the name it chose back into `tmpl`, which the later calls use.
  int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return false;
  // The bytes must reach the disk before the rename, or a power loss could leave the new name on
  // an incomplete file.
  bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
  // close stands first so that it runs even after a failed write; its own error fails the write as
  // well.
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
  // The new file is already in place, so failing to open or sync the folder does not turn the
  // result into false.
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool Files::KeepCopy(const std::string& path, const std::string& copyPath) {
  if (!IsFile(path)) return false;
  if (MemoryFolder& memory = Memory(); memory.Holds(path) || memory.Holds(copyPath)) {
    // Within the folder only; the bytes are copied, which a later write of `path` leaves as they are.
    if (!memory.Holds(path) || !memory.Holds(copyPath) || Exists(copyPath) ||
        !memory.IsFolder(memory.ParentOf(copyPath)))
      return false;
    memory.files[copyPath] = memory.files.find(path)->second;
    return true;
  }
  if (HardLinksAllowed()) {
    // The link shares the file's bytes with `path`. WriteTextAtomic puts a new file under the name
    // instead of changing the old one, so the copy keeps the old text; writing in place would
    // change both. link itself refuses a name already taken.
    if (::link(path.c_str(), copyPath.c_str()) == 0) return true;
    if (errno == EEXIST) return false;
  }
  // No hard links here (a FAT card, some FUSE folders): copy, refusing to replace anything.
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::symlink_status(copyPath, ec))) return false;
  if (std::filesystem::copy_file(path, copyPath, std::filesystem::copy_options::none, ec)) return true;
  // A copy that broke off is no copy; a copyPath that appeared meanwhile is someone else's.
  if (ec != std::errc::file_exists) std::filesystem::remove(copyPath, ec);
  return false;
}

bool Files::IsTemporaryName(std::string_view name) {
  const size_t suffix = kTempInfix.size() + kTempRandomLength;
  // The suffix is 5 + 6 = 11 characters, so the shortest name that passes has 13, such as
  // ".a.tmp-abc123".
  if (name.size() < 2 + suffix || name.front() != '.') return false;  // "." + at least one character
  std::string_view tail = name.substr(name.size() - suffix);
  if (!tail.starts_with(kTempInfix)) return false;
  for (char c : tail.substr(kTempInfix.size()))
    if (!IsLetterOrDigit(c)) return false;
  return true;
}

int Files::RemoveLeftoverTemporaries(const std::string& folder) {
  // In memory every write is whole: no write leaves a temporary file.
  if (Memory().Holds(folder)) return 0;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec), end;
  if (ec) return 0;
  // Gathered first and removed afterwards, so the folder does not change while it is being
  // iterated.
  std::vector<std::filesystem::path> leftovers;
  for (; it != end; it.increment(ec)) {
    if (ec) break;
    std::error_code typeError;
    // is_regular_file follows links, so links are ruled out separately.
    if (!it->is_regular_file(typeError) || it->is_symlink(typeError)) continue;
    if (IsTemporaryName(it->path().filename().string())) leftovers.push_back(it->path());
  }
  int removed = 0;
  for (const auto& path : leftovers) {
    std::error_code removeError;
    // A file that vanished in the meantime gives false without an error and is neither counted nor
    // logged.
    if (std::filesystem::remove(path, removeError)) {
      ++removed;
      Log::Info("Removed " + path.filename().string() + " from " + folder +
                ": the temporary file of a write that did not finish");
    } else if (removeError) {
      Log::Warning("Cannot remove the leftover temporary file " + path.string() + ": " +
                   removeError.message());
    }
  }
  return removed;
}

// The hook gets the target path, not the temporary one, and returning true makes the write fail
// just before its rename. An empty function turns it off.
void Files::SetFaultAfterTempWrite(std::function<bool(const std::string&)> hook) {
  FaultHook() = std::move(hook);
}

// With false, KeepCopy goes straight to its byte copy, as on a file system without hard links.
void Files::SetHardLinksAllowed(bool allowed) { HardLinksAllowed() = allowed; }

}  // namespace sw
