#include "game/persistence/SaveBase.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "game/persistence/FileAccess.h"

namespace sw {
namespace {
struct TooDeep : std::runtime_error {
  TooDeep() : std::runtime_error("nested too deep") {}
};
}  // namespace

void SaveBase::Load(bool rootMightNotExist) {
  _items = JsonSerialiser::Json::object();
  std::optional<std::string> text = FileAccess::LoadString(_root, false);
  if (!text || text->empty()) {
    if (rootMightNotExist) return;
    Log::Error("Roots not exist");
  }
  try {
    auto limitDepth = [](int depth, JsonSerialiser::Json::parse_event_t, JsonSerialiser::Json&) {
      if (depth > maxNesting) throw TooDeep();
      return true;
    };
    auto parsed = JsonSerialiser::Json::parse(text.value_or(std::string()), limitDepth);
    if (!parsed.is_object()) throw std::runtime_error("not an object");
    _items = std::move(parsed);
  } catch (const std::exception&) {
    Log::Error("Deserialization failed");
  }
}

bool SaveBase::Save() {
  std::string text;
  try {
    text = JsonSerialiser::Serialize(_items);
  } catch (const std::exception&) {
    Log::Error("Serialization failed");
    return false;
  }
  if (!FileAccess::SaveString(_root, false, text)) {
    Log::Error("Failed to write to file");
    return false;
  }
  return true;
}

}  // namespace sw
