// The save store reading a file from the player's device: any bytes must load as a store (possibly
// empty, with a log line), answer typed reads, and be writable back out; and the store's parse must
// agree with the JSON library's. The bytes go to the store's own parse of a file's text
// (SaveReader::FromText), in memory: nothing is written anywhere.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "game/persistence/SaveReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (sw::Log::SetEcho(false), true);
  (void)quiet;
  sw::Log::Captured().Clear();
  const std::string input(reinterpret_cast<const char*>(data), size);

  auto reader = sw::SaveReader::FromText("Fuzz", input);
  const auto& items = reader.Items();
  if (!items.is_object()) ::abort();
  // Typed reads of the first key only: every refused one costs an exception, which would soon cost more
  // than the parse that is under test here.
  int typedReads = 1;
  for (const auto& [key, value] : items.items()) {
    if (typedReads-- == 0) break;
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
