// The language pair file: any text must parse into pairs that translate both ways as the table says.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "game/language/LanguagePairs.h"

static bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (sw::Log::SetEcho(false), true);
  (void)quiet;
  sw::Log::Captured().Clear();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto table = sw::LanguagePairs::Parse(text);
  const auto& pairs = table.Pairs();
  for (size_t i = 0; i < pairs.size(); ++i) {
    const auto& p = pairs[i];
    if (p.english.find(':') != std::string::npos || p.chinese.find(':') != std::string::npos) ::abort();
    if (p.english.find('\n') != std::string::npos || p.chinese.find('\n') != std::string::npos) ::abort();
    for (std::string_view part : {std::string_view(p.english), std::string_view(p.chinese)})
      if (!part.empty() && (IsAsciiSpace(part.front()) || IsAsciiSpace(part.back()))) ::abort();
    if (table.Translate(true, p.english) != p.chinese) ::abort();
    // To English, the first pair with this Chinese text wins.
    std::string_view english = table.Translate(false, p.chinese);
    size_t first = 0;
    while (pairs[first].chinese != p.chinese) ++first;
    if (english != pairs[first].english) ::abort();
  }
  table.Translate(true, text);
  table.Translate(false, text);
  return 0;
}
