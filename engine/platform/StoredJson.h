// JSON of the files the game stores, read and written with a bound on nesting. The game's own files
// are flat objects; a file nested a hundred thousand deep would otherwise pass the parse (whose own
// nesting lives on the heap) and then overflow the stack in the writer, which recurses.
//
//   std::string why;
//   std::optional<nlohmann::json> prefs = StoredJson::Parse<nlohmann::json>(text, why);  // why: "..."
//   if (StoredJson::Depth(*prefs) <= StoredJson::maxNesting) text = prefs->dump();
#pragma once
#include <algorithm>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sw {

class StoredJson {
 public:
  // Far deeper than any file the game writes (1), shallow enough for any recursion over it.
  static constexpr int maxNesting = 64;

  // One JSON value from `text`, or nothing with `reason` saying why (not JSON, or containers nested more
  // than `maxDepth` deep, refused as soon as the parse reaches that depth).
  template <class JsonT>
  static std::optional<JsonT> Parse(std::string_view text, std::string& reason, int maxDepth = maxNesting) {
    JsonT root;
    DepthLimited<JsonT> sax(root, maxDepth);
    if (!JsonT::sax_parse(text.begin(), text.end(), &sax)) {
      reason = sax.reason.empty() ? std::string("not JSON") : sax.reason;
      return std::nullopt;
    }
    return root;
  }

  // How deep containers nest in `value` (0 for a number or a text, 1 for a flat object), counted
  // without recursion.
  template <class JsonT>
  static int Depth(const JsonT& value) {
    int deepest = 0;
    std::vector<std::pair<const JsonT*, int>> open{{&value, 0}};
    while (!open.empty()) {
      auto [at, depth] = open.back();
      open.pop_back();
      if (!at->is_structured()) continue;
      deepest = std::max(deepest, depth + 1);
      for (const JsonT& child : *at) open.emplace_back(&child, depth + 1);
    }
    return deepest;
  }

  static std::string TooDeep(int maxDepth) { return "nested more than " + std::to_string(maxDepth) + " deep"; }

 private:
  // The library's document builder, refusing to open a container past the depth.
  template <class JsonT>
  class DepthLimited {
   public:
    DepthLimited(JsonT& root, int maxDepth) : dom(root, false), maxDepth(maxDepth) {}
    bool null() { return dom.null(); }
    bool boolean(bool v) { return dom.boolean(v); }
    bool number_integer(typename JsonT::number_integer_t v) { return dom.number_integer(v); }
    bool number_unsigned(typename JsonT::number_unsigned_t v) { return dom.number_unsigned(v); }
    bool number_float(typename JsonT::number_float_t v, const typename JsonT::string_t& s) {
      return dom.number_float(v, s);
    }
    bool string(typename JsonT::string_t& v) { return dom.string(v); }
    bool binary(typename JsonT::binary_t& v) { return dom.binary(v); }
    bool start_object(std::size_t n) { return Open() && dom.start_object(n); }
    bool key(typename JsonT::string_t& v) { return dom.key(v); }
    bool end_object() {
      --depth;
      return dom.end_object();
    }
    bool start_array(std::size_t n) { return Open() && dom.start_array(n); }
    bool end_array() {
      --depth;
      return dom.end_array();
    }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& error) {
      reason = error.what();
      return false;
    }
    std::string reason;

   private:
    bool Open() {
      if (++depth <= maxDepth) return true;
      reason = TooDeep(maxDepth);
      return false;
    }
    nlohmann::detail::json_sax_dom_parser<JsonT> dom;
    int maxDepth;
    int depth = 0;
  };
};

}  // namespace sw
