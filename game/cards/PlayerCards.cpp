#include "game/cards/PlayerCards.h"

#include <set>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "game/cards/CardDataText.h"

namespace sw {

namespace {

// A line of the file as a log line may show it: printable ASCII, cut short (random bytes stay out of
// the log).
std::string Shown(std::string_view line) {
  constexpr size_t kMaxShown = 60;
  std::string out;
  for (char c : line.substr(0, kMaxShown)) out += (unsigned char)c < 0x20 || (unsigned char)c >= 0x7F ? '?' : c;
  if (line.size() > kMaxShown) out += "...";
  return out;
}

}  // namespace

std::optional<std::vector<PlayerCardLine>> PlayerCards::Read(const std::string& path) {
  Files::StoredFile file = Files::ReadStored(path);
  if (file.status == Files::ReadStatus::Missing) return std::nullopt;
  if (file.Damaged()) {
    Log::Error("The player card file " + path + " cannot be read (" + file.reason +
               "); no cards are read from it, and it is kept aside before the next save of the cards");
    return std::vector<PlayerCardLine>{};
  }
  return Parse(file.bytes, path);
}

std::vector<PlayerCardLine> PlayerCards::Parse(const std::string& text, const std::string& path) {
  return Examine(text, path).cards;
}

PlayerCards::Examined PlayerCards::Examine(const std::string& text, const std::string& path, bool quiet) {
  Examined result;
  std::vector<PlayerCardLine>& cards = result.cards;
  std::set<std::int32_t> seen;
  std::string_view rest = text;
  if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);  // a byte-order mark an editor added
  int number = 0;
  int strangeLines = 0, firstStrange = 0;
  std::string_view firstStrangeText;
  auto stop = [&](std::string_view line, const std::string& why) {
    result.whole = false;
    if (quiet) return;
    Log::Error("The player card file " + path + " is damaged at line " + std::to_string(number) + " (\"" +
               Shown(line) + "\"): " + why + "; the cards from there on are not read");
  };
  while (!rest.empty()) {
    size_t end = rest.find_first_of("\r\n");
    std::string_view line = rest.substr(0, end);
    // "\r\n" is one line end; a lone "\r" or "\n" is one too.
    if (end == std::string_view::npos)
      rest = {};
    else
      rest.remove_prefix(end + (rest.compare(end, 2, "\r\n") == 0 ? 2 : 1));
    ++number;
    std::vector<std::string_view> f = cards::SplitFields(line);
    if (f[0] != "card") {
      if (!line.empty() && f[0] != "coins" && strangeLines++ == 0) {
        firstStrange = number;
        firstStrangeText = line;
      }
      continue;
    }
    if (f.size() < 4) {
      stop(line, "a card line has four fields");
      break;
    }
    std::optional<std::int32_t> id = cards::ParseDecimal(f[1]);
    std::optional<std::int32_t> level = cards::ParseDecimal(f[2]);
    std::optional<std::int32_t> state = cards::ParseDecimal(f[3]);
    if (!id || !level || !state) {
      stop(line, "a field is not a whole number");
      break;
    }
    if (*state < int(CardState::Store) || *state > int(CardState::Deck)) {
      stop(line, "the state is not 0, 1 or 2");
      break;
    }
    if (!seen.insert(*id).second) {
      stop(line, "the card " + std::to_string(*id) + " is listed twice");
      break;
    }
    cards.push_back({*id, *level, CardState(*state)});
  }
  if (strangeLines > 0) {
    result.whole = false;
    if (!quiet)
      Log::Error("The player card file " + path + " is damaged: " + std::to_string(strangeLines) +
                 (strangeLines == 1 ? " line is" : " lines are") + " neither a card nor a coins line (line " +
                 std::to_string(firstStrange) + ": \"" + Shown(firstStrangeText) + "\"); " +
                 std::to_string(cards.size()) + " cards are read");
  }
  return result;
}

// The level goes in unchecked, and Parse later refuses one that is not a whole number. Id 7, level
// "2" and state Deck give "card,7,2,2".
std::string PlayerCards::CardLine(std::int32_t id, const std::string& level, CardState state) {
  return "card," + std::to_string(id) + "," + level + "," + std::to_string(int(state)) + "\n";
}

std::string PlayerCards::CoinsLine(std::int32_t coins) { return "coins," + std::to_string(coins) + "\n"; }

bool PlayerCards::Write(const std::string& path, const std::string& text) {
  // Every writer writes only the cards on its screen: what a damaged file held past the damage would be
  // gone. Looked at again here, since no writer need have read it first (the file is small, or refused
  // from its size alone).
  Files::StoredFile old = Files::ReadStored(path);
  const bool damaged = old.Damaged() || (old.status == Files::ReadStatus::Read && !Examine(old.bytes, path, true).whole);
  Files::Replaced written = Files::WriteOver(path, text, damaged);
  if (written.keptAsideFailed) {
    Log::Error("The player card file " + path + " is damaged and cannot be kept aside, so it is not overwritten");
    return false;
  }
  if (!written.written) {
    Log::Error("Failed to write to file " + path + "; the player's cards stay as they were");
    return false;
  }
  if (written.keptPath)
    Log::Warning("Kept the damaged player card file as " + *written.keptPath + " before overwriting it");
  return true;
}

}  // namespace sw
