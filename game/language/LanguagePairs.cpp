/*
 * Reads the language file into a list of pairs and answers lookups in both directions. Parse cuts
 * the text into lines and each line at its colons, trims both parts, and stores the pair once with
 * two hash indexes that hold its position. Translate goes from the text to the position to the
 * other half of the pair.
 */
#include "game/language/LanguagePairs.h"

#include <cstdint>

#include "engine/core/Log.h"

namespace sw {
namespace {

// Byte length of the white space character (Unicode White_Space, UTF-8) starting at `s[i]`, or 0.
size_t WhiteSpaceAt(std::string_view s, size_t i) {
  // Reading past the end gives 0, which matches no continuation byte, so a character cut short
  // counts as not white space.
  auto b = [&](size_t k) { return k < s.size() ? std::uint8_t(s[k]) : 0; };
  std::uint8_t c = b(i);
  if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return 1;
  if (c == 0xC2 && (b(i + 1) == 0x85 || b(i + 1) == 0xA0)) return 2;
  if (c == 0xE1 && b(i + 1) == 0x9A && b(i + 2) == 0x80) return 3;  // U+1680
  if (c == 0xE2 && b(i + 1) == 0x80) {
    std::uint8_t d = b(i + 2);
    if ((d >= 0x80 && d <= 0x8A) || d == 0xA8 || d == 0xA9 || d == 0xAF)
      return 3;  // U+2000..200A, 2028, 2029, 202F
  }
  if (c == 0xE2 && b(i + 1) == 0x81 && b(i + 2) == 0x9F) return 3;  // U+205F
  if (c == 0xE3 && b(i + 1) == 0x80 && b(i + 2) == 0x80) return 3;  // U+3000, the ideographic space
  return 0;
}

std::string_view Trim(std::string_view s) {
  size_t start = 0;
  while (start < s.size()) {
    size_t n = WhiteSpaceAt(s, start);
    if (n == 0) break;
    start += n;
  }
  size_t end = s.size();
  while (end > start) {
    // Step back over one character, then see whether it is white space.
    size_t charStart = end - 1;
    while (charStart > start && (std::uint8_t(s[charStart]) & 0xC0) == 0x80) --charStart;
    // The white space must fill the whole character: U+3000 is three bytes, so `end` moves back by
    // three and never stops inside a character.
    if (WhiteSpaceAt(s, charStart) != end - charStart) break;
    end = charStart;
  }
  return s.substr(start, end - start);
}

}  // namespace

LanguagePairs LanguagePairs::Parse(std::string_view fileText) {
  LanguagePairs table;
  // The byte order mark is not white space to Trim and would otherwise become part of the first
  // English text.
  if (fileText.starts_with("\xEF\xBB\xBF")) fileText.remove_prefix(3);
  size_t lineNumber = 0;
  while (!fileText.empty()) {
    ++lineNumber;
    size_t lineEnd = fileText.find('\n');
    std::string_view line = fileText.substr(0, lineEnd);
    fileText.remove_prefix(lineEnd == std::string_view::npos ? fileText.size() : lineEnd + 1);

    size_t firstColon = line.find(':');
    if (firstColon == std::string_view::npos) continue;
    size_t secondColon = line.find(':', firstColon + 1);
    std::string_view english = Trim(line.substr(0, firstColon));
    // For "a:b:c" the colons are at 1 and 3, so the length is 1 and the part is "b". Without a
    // second colon the length is huge and substr stops at the line's end.
    std::string_view chinese = Trim(line.substr(firstColon + 1, secondColon - (firstColon + 1)));
    if (table.byEnglish.contains(english)) {
      Log::Error("Language file, line " + std::to_string(lineNumber) + ": \"" + std::string(english) +
                 "\" is already paired; this line and the ones after it are not loaded");
      break;
    }
    // A position stays valid when `pairs` grows or the table is moved; a pointer into the vector
    // might not.
    size_t index = table.pairs.size();
    table.pairs.push_back({std::string(english), std::string(chinese)});
    table.byEnglish.emplace(english, index);
    table.byChinese.emplace(chinese, index);  // keeps the first pair of a shared Chinese text
  }
  return table;
}

// With "Quit:退出" before "Exit:退出", a label reading "Exit" becomes "退出" and then "Quit" on the way
// back.
std::string_view LanguagePairs::Translate(bool toChinese, std::string_view text) const {
  const Index& index = toChinese ? byEnglish : byChinese;
  auto it = index.find(text);
  if (it == index.end()) return text;
  const Pair& pair = pairs[it->second];
  return toChinese ? pair.chinese : pair.english;
}

}  // namespace sw
