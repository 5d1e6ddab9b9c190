// Stored integer preferences ("Stars"), kept in one JSON file in the data folder and written through
// the atomic file write on every change.
#pragma once
#include <string>

namespace sw {

class Preferences {
 public:
  static int GetInt(const std::string& key, int fallback = 0);
  static void SetInt(const std::string& key, int value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  // Forget what was read, so the next access reads the file again (the data folder changed).
  static void Reload();
  static std::string FilePath();
};

}  // namespace sw
