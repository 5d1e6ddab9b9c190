// The data folder of a fuzzing process: one fresh temporary folder per process, set as the game's data
// folder on first use and removed with everything in it when the process exits, so that what a target
// writes (saves, preferences) lands neither in the working directory nor in the temporary folder for
// good. In /dev/shm where there is one: targets that must go through files then stay in memory.
//
//   const std::string& folder = FuzzDataFolder::Path();
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/platform/Files.h"

class FuzzDataFolder {
 public:
  static const std::string& Path() {
    static FuzzDataFolder folder;
    return folder.path_;
  }

 private:
  FuzzDataFolder() {
    std::error_code ec;
    std::filesystem::path parent =
        std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (parent / "stormward-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) ::abort();
    path_ = pattern;
    sw::Files::SetDataFolder(path_);
  }
  ~FuzzDataFolder() {
    sw::Files::SetDataFolder("");
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }

  std::string path_;
};
