// A text kept once and shared by every Name with the same text, so that telling two Names apart is a
// pointer's work: a drawable of a big crowd compares its sprite's name without reading any text of its
// own. Meant for the names assets use (sprites and the like). A kept text goes with its last Name, so
// texts made from damaged data do not pile up; copying a Name counts one more holder.
//
//   Name a = "ui/health_bar_back", b = std::string("ui/health_bar_back");
//   a == b;            // true, by pointer
//   a == "ui/other";   // false, by text
//   const std::string& text = a;  // valid while some Name of it lives
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace sw {

class Name {
 public:
  Name() = default;  // the empty text
  Name(std::string_view text);
  Name(const std::string& text) : Name(std::string_view(text)) {}
  Name(const char* text) : Name(std::string_view(text)) {}
  Name(const Name& other) : kept_(other.kept_) { Hold(kept_); }
  Name(Name&& other) noexcept : kept_(std::exchange(other.kept_, nullptr)) {}
  Name& operator=(const Name& other) {
    if (kept_ != other.kept_) {
      Hold(other.kept_);
      Release(std::exchange(kept_, other.kept_));
    }
    return *this;
  }
  Name& operator=(Name&& other) noexcept {
    if (this != &other) Release(std::exchange(kept_, std::exchange(other.kept_, nullptr)));
    return *this;
  }
  ~Name() { Release(kept_); }

  const std::string& str() const { return kept_ ? kept_->first : Empty(); }
  operator const std::string&() const { return str(); }
  const char* c_str() const { return str().c_str(); }
  bool empty() const { return !kept_; }
  size_t size() const { return str().size(); }

  bool operator==(const Name& other) const { return kept_ == other.kept_; }
  bool operator==(std::string_view other) const { return str() == other; }
  bool operator==(const std::string& other) const { return str() == other; }
  bool operator==(const char* other) const { return str() == other; }

  // How many texts are kept now, for every Name of the process (tests).
  static size_t KeptCount();

 private:
  using Kept = std::pair<const std::string, std::atomic<uint32_t>>;  // the text and its holders
  static const std::string& Empty();
  static void Hold(Kept* kept) {
    if (kept) kept->second.fetch_add(1, std::memory_order_relaxed);
  }
  static void Release(Kept* kept);
  Kept* kept_ = nullptr;  // null for the empty text, which is never kept
};

}  // namespace sw
