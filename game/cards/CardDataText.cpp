#include "game/cards/CardDataText.h"

#include <charconv>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "game/language/LanguageManager.h"
#include "game/persistence/SaveManager.h"

namespace sw::cards {

// The two pairs hold pointers to the caller's strings, so one loop body serves both languages and
// writes straight into `cn` and `en`.
void ReadTextAssets(World& world, const std::string& cnFile, const std::string& enFile, std::string& cn,
                    std::string& en, std::string_view owner) {
  for (auto [file, text] : {std::pair{&cnFile, &cn}, std::pair{&enFile, &en}}) {
    if (file->empty()) continue;
    if (std::optional<std::string> read = world.GetAssets().LoadText(*file))
      *text = std::move(*read);
    else
      Log::Error(std::string(owner) + ": the card data text \"" + *file + "\" is missing");
  }
}

LanguageOption CurrentLanguage() {
  LanguageManager* language = LanguageManager::Instance();
  return language ? language->CurrentLanguage : LanguageOption::English;
}

const std::string& CurrentText(const std::string& cn, const std::string& en) {
  return CurrentLanguage() == LanguageOption::Chinese ? cn : en;
}

// The views point into `line` and hold only as long as its text does. Empty fields are kept:
// "a,,b" gives "a", "" and "b", and "a," gives "a" and "". There is at least one field even for an
// empty line, so callers may read f[0] unchecked.
std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  for (;;) {
    size_t comma = line.find(',', start);
    if (comma == std::string_view::npos) {
      fields.push_back(line.substr(start));
      return fields;
    }
    fields.push_back(line.substr(start, comma - start));
    start = comma + 1;
  }
}

// Numbers start at 1 and count empty lines too. "a\n\nb\n" gives 1 "a", 2 "" and 3 "b"; the final
// line feed opens no fourth line, because `start` then equals the text's size.
void ForEachLine(std::string_view text, const std::function<bool(std::string_view, int)>& each) {
  size_t start = 0;
  int number = 1;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    if (!each(text.substr(start, end - start), number++)) return;
    start = end + 1;
  }
}

std::optional<std::int32_t> ParseDecimal(std::string_view field) {
  std::int32_t value = 0;
  const char* first = field.data();
  const char* last = field.data() + field.size();
  auto [end, error] = std::from_chars(first, last, value);
  // The `end != last` test refuses trailing characters, such as the "\r" in "3\r", which
  // from_chars alone would accept. A number too large for 32 bits comes back as an error and also
  // gives nothing.
  if (field.empty() || error != std::errc() || end != last) return std::nullopt;
  return value;
}

namespace {

void Refuse(std::string_view owner, int number, std::string_view line, std::string_view why) {
  Log::Error(std::string(owner) + ": card data line " + std::to_string(number) + " (\"" + std::string(line) +
             "\") " + std::string(why) + "; the lines from there on are not loaded");
}

}  // namespace

// Appends without clearing, so a caller that reloads must empty both lists first.
bool ReadCards(std::string_view text, const std::vector<std::string>& textures, const CardLoad& load,
               std::vector<CardPtr>& angels, std::vector<CardPtr>& demons, std::string_view owner) {
  // One set for both sides: an Angel and a Demon card in the same text cannot share an id. Ids
  // from an earlier call are not known here.
  std::set<std::int32_t> seen;
  bool whole = true;
  ForEachLine(text, [&](std::string_view line, int number) {
    std::vector<std::string_view> f = SplitFields(line);
    bool angel = f[0] == "Angel";
    // Lines of another kind, empty ones included, are passed over without an error, so cards and
    // buildings can stand in one text.
    if (!angel && f[0] != "Demon") return true;
    if (f.size() < 5) {
      Refuse(owner, number, line, "has too few fields (kind, type, name, id, effect)");
      // The assignment does two jobs: it returns false to end ForEachLine and records the result
      // that ReadCards gives back.
      return whole = false;
    }
    std::optional<std::int32_t> id = ParseDecimal(f[3]);
    if (!id) {
      Refuse(owner, number, line, "has no whole number as its id");
      return whole = false;
    }
    // This check keeps the index below in range: with 40 pictures the ids 1 to 40 pass, and id 40
    // takes textures[39].
    if (*id < 1 || size_t(*id) > textures.size()) {
      Refuse(owner, number, line,
             "has an id outside the " + std::to_string(textures.size()) + " pictures of the card list");
      return whole = false;
    }
    if (!seen.insert(*id).second) {
      Refuse(owner, number, line, "repeats the id " + std::to_string(*id));
      return whole = false;
    }
    std::int32_t level = load.levelOf ? load.levelOf(*id) : 1;
    const std::string& picture = textures[size_t(*id - 1)];
    if (angel)
      angels.push_back(std::make_shared<AngelCard>(*id, level, load.angelState, std::string(f[2]),
                                                   std::string(f[1]), std::string(f[4]), picture,
                                                   AngelCard::panelColor, AngelCard::nameColor));
    else
      demons.push_back(std::make_shared<DemonCard>(*id, level, load.demonState, std::string(f[2]),
                                                   std::string(f[1]), std::string(f[4]), picture,
                                                   DemonCard::panelColor, DemonCard::nameColor));
    return true;
  });
  return whole;
}

// Works like ReadCards, but the id is not tied to the pictures, so any 32-bit integer will do.
bool ReadBuildings(std::string_view text, std::map<std::int32_t, std::string>& names,
                   std::map<std::int32_t, std::string>& descriptions, std::string_view owner) {
  std::set<std::int32_t> seen;
  bool whole = true;
  ForEachLine(text, [&](std::string_view line, int number) {
    std::vector<std::string_view> f = SplitFields(line);
    if (f[0] != "Building") return true;
    if (f.size() < 4) {
      Refuse(owner, number, line, "has too few fields (Building, id, name, description)");
      return whole = false;
    }
    std::optional<std::int32_t> id = ParseDecimal(f[1]);
    if (!id) {
      Refuse(owner, number, line, "has no whole number as its building id");
      return whole = false;
    }
    if (!seen.insert(*id).second) {
      Refuse(owner, number, line, "repeats the building id " + std::to_string(*id));
      return whole = false;
    }
    // Assignment overwrites, so a building already in the maps from an earlier reading takes the
    // new text.
    names[*id] = std::string(f[2]);
    descriptions[*id] = std::string(f[3]);
    return true;
  });
  return whole;
}

// Over the rolls 0 to 99, a team's own side gets 64 (36 to 99), the other side 35 (0 to 34) and
// one roll gives nothing. With `demonFlipped`, team 2 and roll 50, `own` turns from true to false
// and the result is Angel.
Side SideForRoll(int r, std::int32_t team, bool demonFlipped) {
  if (r == 35) return Side::None;
  bool own = r >= 36;
  if (team == 1) return own ? Side::Angel : Side::Demon;
  if (team == 2) {
    if (demonFlipped) own = !own;
    return own ? Side::Demon : Side::Angel;
  }
  return Side::None;
}

// The list shrinks with each draw, so a card cannot come up again until the list is refilled. The
// pointer is copied before the erase, which keeps the card alive even if the list held its last
// owner.
CardPtr DrawFrom(std::vector<CardPtr>& list, Random& random) {
  if (list.empty()) return nullptr;
  int index = random.Range(0, int(list.size()));
  CardPtr card = list[size_t(index)];
  list.erase(list.begin() + index);
  return card;
}

CardPtr DrawForTeam(World& world, int r, bool demonFlipped, std::vector<CardPtr>& angels,
                    std::vector<CardPtr>& demons, std::string_view owner) {
  SaveManager* save = SaveManager::Instance();
  if (!save) {
    Log::Error(std::string(owner) + ".RandomCard: no SaveManager to tell the team; no card drawn");
    return nullptr;
  }
  save->LoadLevel();
  switch (SideForRoll(r, save->IsAngel, demonFlipped)) {
    case Side::Angel:
      return DrawFrom(angels, world.random);
    case Side::Demon:
      return DrawFrom(demons, world.random);
    case Side::None:
      break;
  }
  return nullptr;
}

}  // namespace sw::cards
