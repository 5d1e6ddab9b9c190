// The player card file's round trip: any bytes as playerData.csv are parsed (PlayerCards::Parse: the
// card lines before the first bad one), the cards read are written back as the game writes them (the
// coins line, then one card line each, through PlayerCards::Write into the data folder, kept in memory:
// FuzzDataFolder.h), and the file read again must give the same cards, in the same order, with no line
// refused; writing those gives the same text again. fuzz/run seeds it with small card files.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzDataFolder.h"
#include "engine/core/Log.h"
#include "game/cards/PlayerCards.h"
#include "game/persistence/PlayerCardFile.h"

namespace {

void Check(bool ok) {
  if (!ok) ::abort();
}

std::string Written(std::int32_t coins, const std::vector<sw::PlayerCardLine>& cards) {
  std::string text = sw::PlayerCards::CoinsLine(coins);
  for (const sw::PlayerCardLine& card : cards)
    text += sw::PlayerCards::CardLine(card.id, std::to_string(card.level), card.state);
  return text;
}

bool Same(const std::vector<sw::PlayerCardLine>& a, const std::vector<sw::PlayerCardLine>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].id != b[i].id || a[i].level != b[i].level || a[i].state != b[i].state) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (sw::Log::SetEcho(false), true);
  (void)quiet;
  FuzzDataFolder::Fresh();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::vector<sw::PlayerCardLine> cards = sw::PlayerCards::Parse(text, "fuzz input");
  // The coins the pack screen would write: any 32-bit count, taken from the input's first bytes.
  std::int32_t coins = 0;
  std::memcpy(&coins, data, size < sizeof coins ? size : sizeof coins);

  const std::string written = Written(coins, cards);
  const std::string path = sw::PlayerCardFile::Path();
  Check(sw::PlayerCards::Write(path, written));
  sw::Log::Captured().Clear();
  const auto again = sw::PlayerCards::Read(path);
  Check(again && Same(*again, cards));
  Check(sw::Log::Captured().Count("is damaged") == 0);
  Check(Written(coins, *again) == written);
  return 0;
}
