/*
 * Converts between the player card file's text and card entries. Read passes the file's text to
 * Parse, which cuts it into lines and checks each card line in turn; CardLine and CoinsLine build
 * single lines, which callers join and hand to Write. Parse stops at the first damaged line but
 * keeps the entries before it.
 */
#include "game/cards/PlayerCards.h"

#include <set>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "game/cards/CardDataText.h"

namespace sw {

std::optional<std::vector<PlayerCardLine>> PlayerCards::Read(const std::string& path) {
  std::optional<std::string> text = Files::ReadText(path);
  // A missing file gives no value, whereas a file without card lines gives an empty list, so
  // callers can tell the two apart.
  if (!text) return std::nullopt;
  return Parse(*text, path);
}

std::vector<PlayerCardLine> PlayerCards::Parse(const std::string& text, const std::string& path) {
  std::vector<PlayerCardLine> cards;
  std::set<std::int32_t> seen;
  std::string_view rest = text;
  int number = 0;
  while (!rest.empty()) {
    size_t end = rest.find_first_of("\r\n");
    std::string_view line = rest.substr(0, end);
    // "\r\n" is one line end; a lone "\r" or "\n" is one too.
    if (end == std::string_view::npos)
      rest = {};
    else
      rest.remove_prefix(end + (rest.compare(end, 2, "\r\n") == 0 ? 2 : 1));
    // Blank lines and the coins line are counted too, so the logged number matches the line in the
    // file.
    ++number;
    std::vector<std::string_view> f = cards::SplitFields(line);
    if (f[0] != "card") continue;
    auto refuse = [&](const std::string& why) {
      Log::Error("The player card file " + path + " is damaged at line " + std::to_string(number) + " (\"" +
                 std::string(line) + "\"): " + why + "; the cards from there on are not read");
    };
    if (f.size() < 4) {
      refuse("a card line has four fields");
      return cards;
    }
    std::optional<std::int32_t> id = cards::ParseDecimal(f[1]);
    std::optional<std::int32_t> level = cards::ParseDecimal(f[2]);
    std::optional<std::int32_t> state = cards::ParseDecimal(f[3]);
    if (!id || !level || !state) {
      refuse("a field is not a whole number");
      return cards;
    }
    if (*state < int(CardState::Store) || *state > int(CardState::Deck)) {
      refuse("the state is not 0, 1 or 2");
      return cards;
    }
    // After "coins,40", "card,3,1,1" and "card,3,2,1" the third line is refused, and the result is
    // card 3 at level 1.
    if (!seen.insert(*id).second) {
      refuse("the card " + std::to_string(*id) + " is listed twice");
      return cards;
    }
    cards.push_back({*id, *level, CardState(*state)});
  }
  return cards;
}

// The level goes in unchecked, and Parse later refuses one that is not a whole number. Id 7, level
// "2" and state Deck give "card,7,2,2".
std::string PlayerCards::CardLine(std::int32_t id, const std::string& level, CardState state) {
  return "card," + std::to_string(id) + "," + level + "," + std::to_string(int(state)) + "\n";
}

std::string PlayerCards::CoinsLine(std::int32_t coins) { return "coins," + std::to_string(coins) + "\n"; }

bool PlayerCards::Write(const std::string& path, const std::string& text) {
  if (Files::WriteTextAtomic(path, text)) return true;
  Log::Error("Failed to write to file " + path + "; the player's cards stay as they were");
  return false;
}

}  // namespace sw
