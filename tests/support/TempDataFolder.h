// A fresh temporary data folder for one test: set as the data folder while the fixture lives, removed
// with everything in it afterwards, and the previous data folder put back.
//
//   TempDataFolder folder;   // Files::DataFolder() == folder.Path()
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/platform/Files.h"

namespace sw {

class TempDataFolder {
 public:
  TempDataFolder() : previous(Files::DataFolder()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "stormward-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary data folder");
    path = pattern;
    Files::SetDataFolder(path);
  }
  ~TempDataFolder() {
    Files::SetDataFolder(previous);
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  TempDataFolder(const TempDataFolder&) = delete;
  TempDataFolder& operator=(const TempDataFolder&) = delete;

  const std::string& Path() const { return path; }

 private:
  std::string previous;
  std::string path;
};

}  // namespace sw
