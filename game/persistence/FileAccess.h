// The store folder "KTR" inside the data folder, and whole-file text access to the stores in it.
//
//   FileAccess::SaveString("Settings", false, R"({"Intro":"1"})");   // writes KTR/Settings.json
//   auto text = FileAccess::LoadString("Settings", false);          // the text, or nothing
//
// Writes are atomic (temporary file, flush, rename), so a failed or interrupted save leaves the old file.
// The first time the store folder is used after the data folder is set, the temporary files that killed
// writes left in it are removed.
#pragma once
#include <cstdint>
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

  // The file's full path in the store folder.
  static std::string FilePath(const std::string& fileName, bool includesExtension);
  // Whether anything is at the file's place: a file (readable or not), a folder, a FIFO, a link. A
  // store whose file is there but does not read is damaged, not missing.
  static bool AnythingAt(const std::string& fileName, bool includesExtension);
  // Whether the file is there and opens for reading, without reading it; also creates the folder.
  static bool CanLoad(const std::string& fileName, bool includesExtension);
  // The file's size in bytes, or nothing when there is no such file.
  static std::optional<std::uintmax_t> FileSize(const std::string& fileName, bool includesExtension);
  // Removes a file of the store folder; a missing file is no error.
  static bool Remove(const std::string& fileName, bool includesExtension);
  // Gives the file a second name in the store folder, the first free one of "<name>.damaged",
  // "<name>.damaged.2", ... up to `maxCopies` names, so that a save over it leaves the old bytes there.
  // The name it got (extension included), or nothing when none was free or nothing could be made.
  static std::optional<std::string> KeepAside(const std::string& fileName, bool includesExtension,
                                              int maxCopies);

  // File bytes as UTF-8 text: a byte-order mark (UTF-8, UTF-16 or UTF-32, either order) is honoured and
  // dropped, and bytes that are not valid in their encoding read as U+FFFD.
  static std::string DecodeText(const std::string& bytes);
};

}  // namespace sw
