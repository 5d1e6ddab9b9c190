// The store folder "KTR" inside the data folder, and whole-file text access to the stores in it.
//
//   FileAccess::SaveString("Settings", false, R"({"Intro":"1"})");   // writes KTR/Settings.json
//   auto text = FileAccess::LoadString("Settings", false);          // the text, or nothing
//
// Writes are atomic (temporary file, flush, rename), so a failed or interrupted save leaves the old file.
#pragma once
#include <optional>
#include <string>

namespace sw {

class FileAccess {
 public:
  static constexpr const char* _defaultExtension = ".json";

  static std::string BasePath();
  static std::string GetFilenameWithExtension(const std::string& filename, bool includesExtension);
  // True when the store folder exists afterwards.
  static bool CreateRootFolder();
  static bool Exist(const std::string& filename, bool includesExtension);
  static bool SaveString(const std::string& filename, bool includesExtension, const std::string& value);
  static std::optional<std::string> LoadString(const std::string& fileName, bool includesExtension);

  // File bytes as UTF-8 text: a byte-order mark (UTF-8, UTF-16 or UTF-32, either order) is honoured and
  // dropped, and bytes that are not valid in their encoding read as U+FFFD.
  static std::string DecodeText(const std::string& bytes);
};

}  // namespace sw
