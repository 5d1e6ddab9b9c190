// A text kept once for the whole run and shared by every Name with the same text, so that copying a
// Name and telling two apart are a pointer's work: a drawable of a big crowd compares its sprite's name
// without reading any text of its own. Meant for the names assets use (sprites and the like), a set
// that stays small: every text once made into a Name is kept until the process ends.
//
//   Name a = "ui/health_bar_back", b = std::string("ui/health_bar_back");
//   a == b;            // true, by pointer
//   a == "ui/other";   // false, by text
//   const std::string& text = a;  // the kept text, valid for good
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace sw {

class Name {
 public:
  Name() = default;  // the empty text
  Name(std::string_view text);
  Name(const std::string& text) : Name(std::string_view(text)) {}
  Name(const char* text) : Name(std::string_view(text)) {}

  const std::string& str() const { return text_ ? *text_ : Empty(); }
  operator const std::string&() const { return str(); }
  const char* c_str() const { return str().c_str(); }
  bool empty() const { return !text_; }
  size_t size() const { return str().size(); }

  bool operator==(const Name& other) const { return text_ == other.text_; }
  bool operator==(std::string_view other) const { return str() == other; }
  bool operator==(const std::string& other) const { return str() == other; }
  bool operator==(const char* other) const { return str() == other; }

 private:
  static const std::string& Empty();
  const std::string* text_ = nullptr;  // null for the empty text, so that a Name needs no static to start
};

}  // namespace sw
