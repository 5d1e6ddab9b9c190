// The save store reading a file from the player's device: any bytes must load as a store (possibly
// empty, with a log line), answer typed reads, and be writable back out; and the store's parse must
// agree with the JSON library's.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "FuzzDataFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "game/persistence/FileAccess.h"
#include "game/persistence/SaveReader.h"

namespace {

// The store reads only from its file, so each input goes through one: in the process's own data folder
// (FuzzDataFolder.h, in memory where /dev/shm exists), removed at exit.
const std::string& StoreFile() {
  static const std::string path = [] {
    FuzzDataFolder::Path();
    sw::Log::SetEcho(false);
    if (!sw::FileAccess::CreateRootFolder()) ::abort();
    return sw::Files::Join(sw::FileAccess::BasePath(), "Fuzz.json");
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = StoreFile();
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  sw::Log::Captured().Clear();

  auto reader = sw::SaveReader::Create("Fuzz");
  const auto& items = reader.Items();
  if (!items.is_object()) ::abort();
  for (const auto& [key, value] : items.items()) {
    reader.Read<std::string>(key, [](const std::string& v) { (void)v.size(); })
        .Read<int>(key, [](int) {})
        .Read<bool>(key, [](bool) {})
        .Read<float>(key, [](float) {})
        .Read<sw::JsonSerialiser::Json>(key, [](const sw::JsonSerialiser::Json&) {});
  }
  reader.Read<std::string>("Intro", [](const std::string&) { throw std::invalid_argument("refused"); });

  // What was loaded must go back out as text that loads to the same keys, in the same order.
  std::string text = sw::JsonSerialiser::Serialize(items);
  auto again = sw::JsonSerialiser::Parse(text, sw::SaveBase::maxNesting);
  if (!again.is_object() || again != items || sw::JsonSerialiser::Serialize(again) != text) ::abort();

  // The store's linear parse reads every text as the library's ordered parse does (which is quadratic
  // in the keys, so only small texts are asked), or refuses it only for its nesting limit.
  if (size <= 4096) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::string linear, ordered;
    bool tooDeep = false;
    try {
      linear = sw::JsonSerialiser::Parse(input, sw::SaveBase::maxNesting).dump();
    } catch (const std::exception& e) {
      linear = "<refused>";
      tooDeep = std::string(e.what()).starts_with("nested more than");
    }
    try {
      ordered = sw::JsonSerialiser::Json::parse(input).dump();
    } catch (const std::exception&) {
      ordered = "<refused>";
    }
    if (linear != ordered && !tooDeep) ::abort();
  }
  return 0;
}
