// Files of the persistent data folder. Every write goes whole to a temporary file in the same folder,
// is flushed to disk and renamed over the old file, so a crash or a full disk never leaves a file half
// written: readers see either the old content or the new one.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sw {

class Files {
 public:
  // The per-user data folder (set by the application from --data-dir, STORMWARD_DATA_DIR or SDL's
  // per-user folder; the Sim sets a fresh temporary one). Created when set, and swept of the temporary
  // files that killed writes left in it (RemoveLeftoverTemporaries; its sub-folders are not touched).
  static void SetDataFolder(const std::string& path);
  static const std::string& DataFolder();
  // Keeps the data folder in memory: `path` becomes the data folder, and every path inside it is a file
  // of a table the process holds (read, written, copied and removed as on disk, writes whole), so
  // nothing reaches the disk and nothing is left behind when the process ends. Paths outside it (the
  // assets) are still the disk's. For the fuzz targets, which start the game thousands of times a
  // second. SetDataFolder ends it; ClearDataFolderInMemory empties the table.
  static void SetDataFolderInMemory(const std::string& path);
  static void ClearDataFolderInMemory();
  static bool IsDataFolderInMemory();

  // Joins two path parts with exactly one '/'.
  static std::string Join(const std::string& a, const std::string& b);

  static bool IsFile(const std::string& path);
  static bool IsFolder(const std::string& path);
  // Whether anything is at `path`: a file, a folder, a link (even one that leads nowhere).
  static bool Exists(const std::string& path);
  // Creates the folder and its parents; true when it exists afterwards.
  static bool CreateFolder(const std::string& path);
  // Removes a file; a missing file is no error (true).
  static bool Remove(const std::string& path);
  // The size in bytes of a regular file, or nothing when there is none at `path`.
  static std::optional<std::uintmax_t> FileSize(const std::string& path);
  // Whether `path` is a regular file that opens for reading (nothing is read).
  static bool IsReadable(const std::string& path);

  // The whole file as bytes, or nothing when it is missing or unreadable.
  static std::optional<std::string> ReadText(const std::string& path);
  // Writes the whole file atomically (see above). False, with the old file intact, on any failure.
  static bool WriteTextAtomic(const std::string& path, const std::string& text);

  // Gives the file at `path` a second name, `copyPath`, with the same bytes: a hard link where the file
  // system lets us make them (instant, whatever the size), else a copy (Android refuses apps hard
  // links). A later WriteTextAtomic of `path` then leaves `copyPath` holding the old bytes. False when
  // `copyPath` is taken already (what is there stays) or nothing could be made (nothing is left there).
  static bool KeepCopy(const std::string& path, const std::string& copyPath);

  // Whether a file name (no folder) has the form of WriteTextAtomic's temporary files,
  // ".<name>.tmp-XXXXXX" (X a letter or digit, as mkstemp fills them in).
  static bool IsTemporaryName(std::string_view fileName);
  // Removes the regular files of `folder` (not of its sub-folders) whose names have that form: what a
  // write killed between creating its temporary file and the rename leaves behind. Each removal is
  // logged; returns how many went.
  static int RemoveLeftoverTemporaries(const std::string& folder);

  // Test hook: called after the temporary file is written and flushed, before the rename; returning
  // true makes the write fail there, as a crash or a full disk would.
  static void SetFaultAfterTempWrite(std::function<bool(const std::string& path)> hook);
  // Test hook: false makes KeepCopy copy, as where the file system refuses hard links.
  static void SetHardLinksAllowed(bool allowed);
};

}  // namespace sw
