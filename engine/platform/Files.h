// Files of the persistent data folder. Every write goes whole to a temporary file in the same folder,
// is flushed to disk and renamed over the old file, so a crash or a full disk never leaves a file half
// written: readers see either the old content or the new one.
#pragma once
#include <functional>
#include <optional>
#include <string>

namespace sw {

class Files {
public:
  // The per-user data folder (set by the application from --data-dir, STORMWARD_DATA_DIR or SDL's
  // per-user folder; the Sim sets a fresh temporary one). Created when set.
  static void SetDataFolder(const std::string& path);
  static const std::string& DataFolder();

  // Joins two path parts with exactly one '/'.
  static std::string Join(const std::string& a, const std::string& b);

  static bool IsFile(const std::string& path);
  static bool IsFolder(const std::string& path);
  // Creates the folder and its parents; true when it exists afterwards.
  static bool CreateFolder(const std::string& path);
  // Removes a file; a missing file is no error (true).
  static bool Remove(const std::string& path);

  // The whole file as bytes, or nothing when it is missing or unreadable.
  static std::optional<std::string> ReadText(const std::string& path);
  // Writes the whole file atomically (see above). False, with the old file intact, on any failure.
  static bool WriteTextAtomic(const std::string& path, const std::string& text);

  // Test hook: called after the temporary file is written and flushed, before the rename; returning
  // true makes the write fail there, as a crash or a full disk would.
  static void SetFaultAfterTempWrite(std::function<bool(const std::string& path)> hook);
};

}  // namespace sw
