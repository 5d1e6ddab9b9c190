// Conversion between the game's values and the JSON of the store files: compact text, values by the
// library's default rules (text to a string, integers to numbers, booleans to true/false), and the
// parse of a file's text.
//
//   JsonSerialiser::Json items = JsonSerialiser::Parse(text, 64);   // throws with the reason
//   std::string back = JsonSerialiser::Serialize(items);             // compact, keys in file order
#pragma once
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/platform/StoredJson.h"

namespace sw {

// Output options, shared by every store: compact, non-ASCII text written as it is, and text that is not
// UTF-8 refused rather than written into a file nothing could read back.
struct JsonOutputSettings {
  int indent = -1;
  char indentChar = ' ';
  bool ensureAscii = false;
  nlohmann::ordered_json::error_handler_t errorHandler = nlohmann::ordered_json::error_handler_t::strict;
};

class JsonSerialiser {
 public:
  using Json = nlohmann::ordered_json;

  // Throws when the value cannot become JSON text, nested more than StoredJson::maxNesting deep among
  // other reasons: the library's writer recurses, and no store needs more.
  template <typename T>
  static std::string Serialize(const T& value) {
    const JsonOutputSettings& s = _settings;
    if constexpr (std::is_same_v<T, Json>) {
      if (StoredJson::Depth(value) > StoredJson::maxNesting)
        throw std::length_error(StoredJson::TooDeep(StoredJson::maxNesting));
      return value.dump(s.indent, s.indentChar, s.ensureAscii, s.errorHandler);
    } else {
      return Serialize(Json(value));
    }
  }

  template <typename T>
  static Json SerializeKey(const T& key) {
    return Json(key);
  }

  // One JSON value from `text`, every object keeping its keys in the order of the text (a repeated key
  // keeps its first place and takes its last value). Takes time in proportion to the text: the
  // library's own parse into an ordered object searches the keys so far for every key, which a crafted
  // file of 100,000 keys turns into half a minute. Containers nested more than `maxNesting` deep are
  // refused. Throws std::invalid_argument, saying why, on anything that is not exactly one JSON value.
  static Json Parse(std::string_view text, int maxNesting);

  // Throws when `data` holds nothing under `key` or the value does not convert to T.
  template <typename T>
  static T DeserializeKey(const std::string& key, const Json& data) {
    return data.at(key).template get<T>();
  }

 private:
  static inline const JsonOutputSettings _settings{};
};

}  // namespace sw
