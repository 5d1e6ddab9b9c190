// The data folder of a fuzz target: one folder per target, shared by all its processes (libFuzzer's
// -jobs and -workers) and used again by the next run, so that what the target writes (saves,
// preferences) lands neither in the working directory nor in a new folder per process that a crash or
// a kill would leave behind. In /dev/shm where there is one, so it stays in memory; fuzz/run removes it
// when the run is over. The game writes every file atomically, so processes sharing it are no harm.
//
//   const std::string& folder = FuzzDataFolder::Path();   // e.g. /dev/shm/stormward-fuzz_scene_loader
#pragma once
#include <errno.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/platform/Files.h"

class FuzzDataFolder {
 public:
  static const std::string& Path() {
    static const std::string path = [] {
      std::error_code ec;
      std::filesystem::path parent =
          std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
      std::string folder = (parent / ("stormward-" + std::string(program_invocation_short_name))).string();
      sw::Files::SetDataFolder(folder);
      if (!sw::Files::IsFolder(folder)) ::abort();
      return folder;
    }();
    return path;
  }
};
