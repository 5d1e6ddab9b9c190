// The card data texts and the player card file share one line form: fields split at commas, no
// quoting, the first field naming the line's kind. These helpers read them for every card loader
// (CardStorePref, Cardstr, CardStore) and the card file's readers and writers.
//
//   CardLoad load{CardState::Store, CardState::Library};
//   ReadCards(text, textureList, load, angels, demons, "CardStorePref");  // false: stopped at a bad line
//
// Nothing here throws on bad text: a bad line is logged and ends the reading, what came before stays.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/cards/Card.h"
#include "game/language/LanguageOption.h"

namespace sw {

class Random;
class World;

namespace cards {

// Fills `cn` and `en` from the text assets named `cnFile` and `enFile` (assets/text), where a name is
// given; a missing asset is logged and leaves its text as it was.
void ReadTextAssets(World& world, const std::string& cnFile, const std::string& enFile, std::string& cn,
                    std::string& en, std::string_view owner);
// The language the card texts are read in: the language manager's, English without one.
LanguageOption CurrentLanguage();
// `cn` when the current language is Chinese, else `en`.
const std::string& CurrentText(const std::string& cn, const std::string& en);

// The line's fields, split at every comma (an empty line is one empty field).
std::vector<std::string_view> SplitFields(std::string_view line);
// Calls `each` with every line of `text` split at line feeds only; a carriage return stays in the line.
void ForEachLine(std::string_view text, const std::function<bool(std::string_view line, int number)>& each);
// A whole field as a decimal integer (an optional minus sign, digits, nothing else), or nothing.
std::optional<std::int32_t> ParseDecimal(std::string_view field);

// How one loader makes its cards.
struct CardLoad {
  CardState angelState = CardState::Store;
  CardState demonState = CardState::Library;
  // The level a loaded card gets; empty: 1.
  std::function<std::int32_t(std::int32_t id)> levelOf;
};

// Appends the "Angel" and "Demon" cards of `text` to the two lists, in file order. A card line with
// too few fields, an id that is not a number, outside 1..textures.size() or seen before stops the
// reading there (logged, naming `owner` and the line); false then.
bool ReadCards(std::string_view text, const std::vector<std::string>& textures, const CardLoad& load,
               std::vector<CardPtr>& angels, std::vector<CardPtr>& demons, std::string_view owner);

// Adds the "Building" lines of `text` (id, name, description). A bad or repeated id stops the reading.
bool ReadBuildings(std::string_view text, std::map<std::int32_t, std::string>& names,
                   std::map<std::int32_t, std::string>& descriptions, std::string_view owner);

// Which list a roll r (0..99) gives for a team (0 none, 1 Angel, 2 Demon): the team's own side with
// r >= 36, the other side with r <= 34, none at 35 or without a team. `demonFlipped` is the scene
// loaders' table, where the Demon team's two sides are swapped.
enum class Side { None, Angel, Demon };
Side SideForRoll(int r, std::int32_t team, bool demonFlipped);

// Removes a uniformly chosen card from `list` and returns it; null when the list is empty.
CardPtr DrawFrom(std::vector<CardPtr>& list, Random& random);

// A pack's draw for roll r: reloads the progress for the team, picks the side by `SideForRoll` and draws
// from that list. Null without a SaveManager (logged, naming `owner`), for no side, or from an empty list.
CardPtr DrawForTeam(World& world, int r, bool demonFlipped, std::vector<CardPtr>& angels,
                    std::vector<CardPtr>& demons, std::string_view owner);

}  // namespace cards
}  // namespace sw
