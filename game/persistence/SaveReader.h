// Reads a store: loads its file once at creation and answers from memory.
//
//   std::string intro = "0";
//   SaveReader::Create("Settings")
//       .Read<std::string>("Intro", [&](std::string v) { intro = v; })
//       .Read<std::string>("Volume", [&](std::string v) { volume = std::stof(v); });
//
// A missing key or a value of another type (a warning: the file holds what the game cannot read) is
// logged and the callback is not called; a callback may refuse a value by throwing, which is logged the
// same way (as information), with the exception's message as the reason:
//
//   Key does not Exist: Settings.json, key "Volume"
//   Deserialisation failed: Settings.json, key "Volume" (not stored)
//
// Either way the caller's variable keeps its value and the chain goes on.
#pragma once
#include <concepts>
#include <optional>
#include <string>
#include <utility>

#include "game/persistence/SaveBase.h"

namespace sw {

class SaveReader : public SaveBase {
 public:
  static SaveReader Create(std::string root) { return Create(std::move(root), SaveSettings()); }
  static SaveReader Create(std::string root, SaveSettings settings) {
    SaveReader reader(std::move(root), std::move(settings));
    reader.Load(false);
    return reader;
  }
  // A reader of `text` as if the store's file held it, without touching the disk (the fuzz target reads
  // through here; Create's file goes through the same parse).
  static SaveReader FromText(std::string root, const std::string& text, SaveSettings settings = {}) {
    SaveReader reader(std::move(root), std::move(settings));
    reader.LoadText(text, false);
    return reader;
  }

  template <typename T, typename Callback>
  requires std::invocable<Callback&, T> SaveReader& Read(const std::string& key, Callback&& result) {
    if (!Exist(key)) {
      LogMissingKey(key);
      return *this;
    }
    // A value of another type is a file the game cannot read (a warning); a value the callback refuses
    // is a text the game did not expect.
    std::optional<T> value;
    try {
      value.emplace(JsonSerialiser::DeserializeKey<T>(key, _items));
    } catch (const std::exception& e) {
      LogWrongType(key, e.what());
      return *this;
    }
    try {
      result(std::move(*value));
    } catch (const std::exception& e) {
      LogUnreadableValue(key, e.what());
    } catch (...) {
      LogUnreadableValue(key, nullptr);
    }
    return *this;
  }

 private:
  SaveReader(std::string root, SaveSettings settings) : SaveBase(std::move(root), std::move(settings)) {}
};

}  // namespace sw
