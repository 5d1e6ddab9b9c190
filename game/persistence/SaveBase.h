// A named key/value store kept as one JSON object in "KTR/<root>.json". Readers and writers derive from
// it; each is made for one chain of calls and dropped.
//
// The store's fixed log messages ("Roots not exist", "Deserialization failed", "Key does not Exist",
// "Deserialisation failed", "Serialization failed", "Failed to write to file") are followed on the same
// line by the file, the key where there is one, and the reason where there is one:
//
//   Key does not Exist: LevelSettings.json, key "Stars"
//   Deserialization failed: LevelSettings.json (parse error at line 1, column 18: ...)
//
// A file that is there but does not load (not JSON, not an object, nested too deep, larger than
// maxFileBytes, or something that is not to be read: a folder, a FIFO, a device, a file that does not
// open) is damaged: it stays where it is, and the first save over it keeps it aside first as
// "<name>.damaged" (then "<name>.damaged.2", ".3", ...: an older damaged file is never replaced), with a
// log line naming it; what cannot be copied is moved there. A missing or empty file is no damage: it
// holds nothing to lose. A save that would replace a value of another type than the one written (a
// number where the game writes text: a value no read could use) keeps the file aside the same way.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Files.h"
#include "engine/platform/StoredJson.h"
#include "game/persistence/JsonSerialiser.h"
#include "game/persistence/SaveSettings.h"

namespace sw {

class SaveBase {
 public:
  bool Exist(const std::string& key) const { return _items.contains(key); }
  // Fills the items from the store's file; a missing, empty or damaged file leaves them empty.
  void Load(bool rootMightNotExist);
  // Fills the items from what the file held (nothing: no readable file), as Load does once it has read
  // it: the same parse, refusals and log lines.
  void LoadText(const std::optional<std::string>& text, bool rootMightNotExist);
  // Rewrites the whole file from the items. False (and logged) when nothing was written; the old file
  // then stays as it was. A damaged file is kept aside before it is overwritten; when that cannot be
  // done, nothing is written.
  bool Save();

  const JsonSerialiser::Json& Items() const { return _items; }
  const std::string& Root() const { return _root; }
  const SaveSettings& Settings() const { return _settings; }
  // The store's file name, "<root>.json", as the log lines give it.
  std::string FileName() const;
  // Whether the file this store loaded was damaged and has not been saved over yet.
  bool LoadedDamagedFile() const { return _damaged; }
  // Whether the next save replaces a value that no read of this store could have used (see above).
  bool DropsUnreadValue() const { return _dropsUnread; }

  // Deeper nesting than this is refused on load: the game's stores are flat, and a file nested
  // thousands deep would otherwise overflow the stack when the store is written back.
  static constexpr int maxNesting = StoredJson::maxNesting;
  // A larger file is refused on load without being read: the game's stores hold a few hundred bytes,
  // and the start must not wait on a file that something else filled.
  static constexpr std::uintmax_t maxFileBytes = Files::maxStoredFileBytes;
  // How many damaged copies of one store are kept aside at most; past that a save over a damaged
  // file is refused.
  static constexpr int maxDamagedCopies = Files::maxDamagedCopies;

 protected:
  SaveBase(std::string root, SaveSettings settings)
      : _root(std::move(root)), _settings(std::move(settings)) {}

  // The read failures of SaveReader::Read, logged in the store's form.
  void RefuseOversized(std::uintmax_t size);
  void LogMissingKey(const std::string& key) const;
  void LogUnreadableValue(const std::string& key, const char* reason) const;
  // A stored value of another type than the one asked for: the file holds what the game cannot read.
  void LogWrongType(const std::string& key, const char* reason) const;

  // "<message>: <file>[, key "<key>"][ (<reason>)]", the key in JSON quotes, the reason on one line.
  std::string Describe(std::string_view message, const std::string* key = nullptr,
                       std::string_view reason = {}) const;

  JsonSerialiser::Json _items = JsonSerialiser::Json::object();
  std::string _root;
  SaveSettings _settings;
  bool _damaged = false;
  bool _dropsUnread = false;
  std::string _droppedKey;  // the first key whose value of another type the next save replaces
};

}  // namespace sw
