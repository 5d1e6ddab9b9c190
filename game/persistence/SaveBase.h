// A named key/value store kept as one JSON object in "KTR/<root>.json". Readers and writers derive from
// it; each is made for one chain of calls and dropped.
#pragma once
#include <string>

#include "game/persistence/JsonSerialiser.h"
#include "game/persistence/SaveSettings.h"

namespace sw {

class SaveBase {
 public:
  bool Exist(const std::string& key) const { return _items.contains(key); }
  // Fills the items from the store's file; a missing, empty or damaged file leaves them empty.
  void Load(bool rootMightNotExist);
  // Rewrites the whole file from the items. False (and logged) when nothing was written; the old file
  // then stays as it was.
  bool Save();

  const JsonSerialiser::Json& Items() const { return _items; }
  const std::string& Root() const { return _root; }
  const SaveSettings& Settings() const { return _settings; }

  // Deeper nesting than this is refused on load: the game's stores are flat, and a file nested
  // thousands deep would otherwise overflow the stack when the store is written back.
  static constexpr int maxNesting = 64;

 protected:
  SaveBase(std::string root, SaveSettings settings)
      : _root(std::move(root)), _settings(std::move(settings)) {}

  JsonSerialiser::Json _items = JsonSerialiser::Json::object();
  std::string _root;
  SaveSettings _settings;
};

}  // namespace sw
