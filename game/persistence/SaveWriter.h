// Writes a store: loads its file (or starts empty), collects writes in memory and rewrites the whole
// file on Save/Commit.
//
//   SaveWriter::Create("Settings").Write("Intro", std::string("1")).Write("Pool", std::string("0")).Save();
//
// Writing a key that is already there moves it to the end, so a save that writes every key leaves the
// file in the order of its writes.
#pragma once
#include <string>
#include <utility>

#include "game/persistence/SaveBase.h"

namespace sw {

class SaveWriter : public SaveBase {
 public:
  static SaveWriter Create(std::string root) { return Create(std::move(root), SaveSettings()); }
  static SaveWriter Create(std::string root, SaveSettings settings) {
    SaveWriter writer(std::move(root), std::move(settings));
    writer.Load(true);
    return writer;
  }

  // Replacing a value of another kind (a number where text is written) marks the file to be kept aside
  // once before the save: what the old value said is read by nothing and would be lost.
  template <typename T>
  SaveWriter& Write(const std::string& key, const T& value) {
    JsonSerialiser::Json json = JsonSerialiser::SerializeKey(value);
    if (auto old = _items.find(key); old != _items.end()) {
      const bool sameKind = old->type() == json.type() || (old->is_number() && json.is_number());
      if (!sameKind && !_dropsUnread) {
        _dropsUnread = true;
        _droppedKey = key;
      }
      _items.erase(key);
    }
    _items.emplace(key, std::move(json));
    return *this;
  }

  bool Commit() { return Save(); }

  // Whether a file of exactly this name (extension included) can be read from the store folder; an
  // empty file counts.
  static bool LoadString(const std::string& filename);
  static bool LoadString(const std::string& filename, const SaveSettings& settings);

 private:
  SaveWriter(std::string root, SaveSettings settings) : SaveBase(std::move(root), std::move(settings)) {}
};

}  // namespace sw
