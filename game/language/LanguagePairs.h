// The English-Chinese text pairs that scene labels are translated through, read from the "Language"
// text file: one pair a line, "English text : Chinese text".
//
//   auto pairs = LanguagePairs::Parse("Start : 开始\nQuit:退出\n");
//   pairs.Translate(true, "Start");    // "开始"
//   pairs.Translate(false, "开始");    // "Start"
//   pairs.Translate(true, "Other");    // "Other": a text in no pair stays as it is
//
// Lines are split at every ASCII ':' (the full-width '：' is an ordinary character); the first two
// parts, trimmed of white space, make the pair and further parts are ignored; a line without ':' adds
// nothing. An English text that comes again ends the loading at that line, keeping the pairs before.
// Both directions are a hash lookup, since every label is re-translated every frame.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sw {

class LanguagePairs {
 public:
  struct Pair {
    std::string english;
    std::string chinese;
  };

  static LanguagePairs Parse(std::string_view fileText);

  // `text` in Chinese (toChinese) or in English, or `text` itself when no pair has it. To English, a
  // Chinese text shared by several pairs gives the English of the first of them. The view points into
  // the table or is `text`.
  std::string_view Translate(bool toChinese, std::string_view text) const;

  // In file order.
  const std::vector<Pair>& Pairs() const { return pairs; }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Index = std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>>;

  std::vector<Pair> pairs;
  Index byEnglish;
  Index byChinese;
};

}  // namespace sw
