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

  // The whole file as bytes, or nothing when it is missing, unreadable or larger than maxTextBytes
  // (ReadStored with that cap).
  static std::optional<std::string> ReadText(const std::string& path);

  // What a reader of a stored file found at its path: nothing, the bytes, or something that is there
  // but is not to be read (a folder, a FIFO, a device, a link that leads nowhere, a file that does not
  // open, one larger than the reader's cap). The last two are damage: never taken for a missing file.
  enum class ReadStatus { Missing, Read, Unreadable, TooLarge };
  struct StoredFile {
    ReadStatus status = ReadStatus::Missing;
    std::string bytes;        // the whole file, when Read
    std::string reason;       // why it was not read, for a log line ("a FIFO, not a file")
    std::uintmax_t size = 0;  // the file's size, when Read or TooLarge
    bool Damaged() const { return status == ReadStatus::Unreadable || status == ReadStatus::TooLarge; }
  };
  // Every file the game stores for the player (the save store's, the preferences, the card file)
  // holds at most a few kilobytes; one larger than this is damaged and is never read.
  static constexpr std::uintmax_t maxStoredFileBytes = std::uintmax_t(1) << 20;
  // The cap of ReadText, which also reads the assets (the largest is about 100 KB).
  static constexpr std::uintmax_t maxTextBytes = std::uintmax_t(64) << 20;
  // Reads the file at `path` whole when it is a regular file of at most `maxBytes` bytes. Looks at
  // what is there before opening it and opens without blocking, so a FIFO or a device in a file's
  // place costs nothing; a file over the cap is refused from its size, unread.
  static StoredFile ReadStored(const std::string& path, std::uintmax_t maxBytes = maxStoredFileBytes);
  // Writes the whole file atomically (see above). False, with the old file intact, on any failure.
  static bool WriteTextAtomic(const std::string& path, const std::string& text);

  // Gives the file at `path` a second name, `copyPath`, with the same bytes: a hard link where the file
  // system lets us make them (instant, whatever the size), else a copy (Android refuses apps hard
  // links). A later WriteTextAtomic of `path` then leaves `copyPath` holding the old bytes. False when
  // `copyPath` is taken already (what is there stays) or nothing could be made (nothing is left there).
  static bool KeepCopy(const std::string& path, const std::string& copyPath);
  // Renames whatever is at `path` (a file, a folder, a FIFO, a link) to `newPath`, never replacing
  // anything there. False when nothing was moved.
  static bool MoveAside(const std::string& path, const std::string& newPath);

  // Keeping a damaged file before a write replaces it: every stored file (the save store's, the
  // preferences, the card file) goes through here, so a damaged one is never lost.
  static constexpr int maxDamagedCopies = 100;
  // The i-th name a damaged `path` is kept under: "<path>.damaged", "<path>.damaged.2", ...
  static std::string DamagedName(const std::string& path, int i);
  struct KeptAside {
    std::string path;    // where the damaged file is now
    bool moved = false;  // moved there (nothing is left at the old place) rather than given a second name
  };
  // Keeps what is at `path` under the first free DamagedName (up to `maxCopies`): a second name with
  // the same bytes for a regular file (KeepCopy), else the thing itself is moved there (a folder, a
  // FIFO, a link to a device, a file that cannot be copied). Nothing when no name was free or nothing
  // could be made; what is at `path` is then as it was.
  static std::optional<KeptAside> KeepAside(const std::string& path, int maxCopies = maxDamagedCopies);
  // Undoes KeepAside when the write it made room for failed: the damaged file is at `path` again.
  static void UndoKeepAside(const std::string& path, const KeptAside& kept);
  // WriteTextAtomic over a file that may be damaged: with `keepFirst` and something at `path`, it is
  // kept aside first and the write is refused when that cannot be done (keptAsideFailed). A failed
  // write leaves the damaged file at its place and no copy.
  struct Replaced {
    bool written = false;
    bool keptAsideFailed = false;
    std::optional<std::string> keptPath;  // set when a damaged file was kept aside by this write
  };
  static Replaced WriteOver(const std::string& path, const std::string& text, bool keepFirst,
                            int maxCopies = maxDamagedCopies);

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
