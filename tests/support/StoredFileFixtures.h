// Fixtures for the tests of the player's stored files: what a file's place may hold that is there but
// is not to be read, and files of a given size made without writing their bytes.
//
//   for (const UnreadableThing& thing : UnreadableThings()) {
//     if (thing.Skipped()) continue;      // no permission means nothing to root
//     thing.make(path); ... EXPECT_TRUE(thing.kind(path + ".damaged"));
//   }
#pragma once
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace sw::test {

inline void PutBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A file of `size` bytes that starts with `start` and holds zeros after it, without writing them.
inline void PutSparse(const std::string& path, const std::string& start, std::uintmax_t size) {
  PutBytes(path, start);
  std::filesystem::resize_file(path, size);
}

// One thing that can stand in a file's place. `make` puts it at a path; `kind` tells it again there
// afterwards, so a test sees it was neither replaced nor emptied; `reason` is how a reader names it.
struct UnreadableThing {
  const char* name;
  std::function<void(const std::string& path)> make;
  std::function<bool(const std::string& path)> kind;
  const char* reason;
  bool needsPermissions = false;
  // Root reads a file whatever its mode: that case is skipped there.
  bool Skipped() const { return needsPermissions && ::geteuid() == 0; }
};

inline const std::vector<UnreadableThing>& UnreadableThings() {
  namespace fs = std::filesystem;
  static const std::vector<UnreadableThing> things{
      {"a FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); },
       [](const std::string& p) { return fs::is_fifo(fs::symlink_status(p)); }, "a FIFO, not a file"},
      {"a folder", [](const std::string& p) { fs::create_directory(p); },
       [](const std::string& p) { return fs::is_directory(fs::symlink_status(p)); }, "a folder, not a file"},
      {"a link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
       [](const std::string& p) { return fs::is_symlink(fs::symlink_status(p)) && fs::read_symlink(p) == "/dev/zero"; },
       "a device, not a file"},
      {"a link that leads nowhere", [](const std::string& p) { fs::create_symlink(p + ".gone", p); },
       [](const std::string& p) {
         std::error_code ec;
         return fs::is_symlink(fs::symlink_status(p)) && !fs::exists(p, ec);
       },
       "a link that leads nowhere"},
      {"a file without read permission",
       [](const std::string& p) {
         PutBytes(p, R"({"Intro":"True"})");
         fs::permissions(p, fs::perms::none);
       },
       [](const std::string& p) { return fs::is_regular_file(fs::symlink_status(p)) && fs::file_size(p) == 16; },
       "cannot be opened: Permission denied", true},
  };
  return things;
}

}  // namespace sw::test
