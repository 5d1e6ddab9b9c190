// Reads a store: loads its file once at creation and answers from memory.
//
//   std::string intro = "0";
//   SaveReader::Create("Settings")
//       .Read<std::string>("Intro", [&](std::string v) { intro = v; })
//       .Read<std::string>("Volume", [&](std::string v) { volume = std::stof(v); });
//
// A missing key or a value of another type is logged and the callback is not called; a callback may
// refuse a value by throwing, which is logged the same way. Either way the caller's variable keeps its
// value and the chain goes on.
#pragma once
#include <concepts>
#include <string>
#include <utility>

#include "engine/core/Log.h"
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

  template <typename T, typename Callback>
  requires std::invocable<Callback&, T> SaveReader& Read(const std::string& key, Callback&& result) {
    if (!Exist(key)) Log::Error("Key does not Exist");
    try {
      result(JsonSerialiser::DeserializeKey<T>(key, _items));
    } catch (...) {
      Log::Info("Deserialisation failed");
    }
    return *this;
  }

 private:
  SaveReader(std::string root, SaveSettings settings) : SaveBase(std::move(root), std::move(settings)) {}
};

}  // namespace sw
