// Conversion between the game's values and the JSON of the store files: compact text, values by the
// library's default rules (text to a string, integers to numbers, booleans to true/false).
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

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

  // Throws when the value cannot become JSON text.
  template <typename T>
  static std::string Serialize(const T& value) {
    const JsonOutputSettings& s = _settings;
    if constexpr (std::is_same_v<T, Json>)
      return value.dump(s.indent, s.indentChar, s.ensureAscii, s.errorHandler);
    else
      return Json(value).dump(s.indent, s.indentChar, s.ensureAscii, s.errorHandler);
  }

  template <typename T>
  static Json SerializeKey(const T& key) {
    return Json(key);
  }

  // Throws when `data` holds nothing under `key` or the value does not convert to T.
  template <typename T>
  static T DeserializeKey(const std::string& key, const Json& data) {
    return data.at(key).template get<T>();
  }

 private:
  static inline const JsonOutputSettings _settings{};
};

}  // namespace sw
