// CardStorePref: the card catalogue (both sides' cards of the current language, the building texts) and
// the player's collection as the player card file last gave it. Lives for the whole run.
//
//   auto* store = CardStorePref::Instance();
//   store->GetCard();                                   // catalogue loaded once, collection re-read
//   for (auto& [id, level] : store->loadPlayerCards)    // in file order
//     if (auto card = store->FindCard(id)) ...          // null: an id the catalogue does not have
//
// The card data texts are "Angel"/"Demon"/"Building" lines (comma fields, no quoting); a bad line stops
// the loading there and is logged, what came before it stays. The template names the two texts as
// assets ("ENcardDataFile": "cards/CardDataEN"), read when the manager is created; a fixture may give
// "ENcardData" itself instead.
//
// A change of language (the title's switch, the settings page) reloads the texts it loaded, in the frame
// the language changes: the shared cards get the new names, type lines and effects in place, so every
// holder of a card (a deck screen's view, a level's deck) reads the new texts, and the ids, states,
// levels and the collection stay as they are; the building names and descriptions follow too.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/data/Declaration.h"
#include "game/cards/Card.h"
#include "game/language/LanguageOption.h"
#include "game/services/Singleton.h"

namespace sw {

class CardStorePref : public Singleton<CardStorePref> {
 public:
  // The card data texts, as text, and the text assets they are read from when the manager is created.
  std::string CNcardData;
  std::string ENcardData;
  std::string CNcardDataFile;
  std::string ENcardDataFile;
  std::vector<std::string> textureList;  // card id n shows entry n - 1

  std::vector<CardPtr> AcardList;  // "Angel" cards in file order; draws remove from it
  std::vector<CardPtr> DcardList;  // "Demon" cards in file order
  std::map<std::int32_t, CardPtr> CardLibrary;

  std::unordered_map<std::int32_t, CardState> stateCard;      // from the player card file
  std::unordered_map<std::int32_t, CardState> loadStateCard;  // only ever cleared
  // Card id to level, from the player card file, in file order (a card id occurs once).
  std::vector<std::pair<std::int32_t, std::int32_t>> loadPlayerCards;
  std::map<std::int32_t, std::string> loadDspBuildings;
  std::map<std::int32_t, std::string> loadNameBuildings;

  void OnCreate() override;
  // Follows a change of language (see above).
  void OnFrame() override;

  // Rebuilds AcardList, DcardList and CardLibrary from the text of the current language.
  void LoadCardData();
  // Adds the building names and descriptions of the current language.
  void LoadBuildings();
  // Loads the catalogue and the building texts when empty, and reads the player card file again.
  void GetCard();
  // A card drawn for a pack (and taken off its list), or null: progress is reloaded for the team.
  CardPtr RandomCard();
  // The draw for a roll r of 0..99, as RandomCard makes it.
  CardPtr RandomCardWithRoll(int r);
  // The card data text of the current language.
  const std::string& CurrentCardData() const;
  // The loaded card and building texts again in the current language, in place (nothing else changes).
  void ReloadTexts();
  // A building's tip, its name and description as a level shows them: "Machine Gun: Fires fast..." in
  // English, "机枪：近距离快速射击。" (the full-width colon) in Chinese. Nothing when either text is missing.
  std::optional<std::string> BuildingTip(std::int32_t id) const;

  // CardLibrary's card under `id`, or null.
  CardPtr FindCard(std::int32_t id) const;
  // The level loadPlayerCards gives `id`, or null.
  const std::int32_t* PlayerCardLevel(std::int32_t id) const;

  static void Declare(Declaration<CardStorePref>& d);

 private:
  // The language the catalogue's and the building texts were loaded in; nothing while they were not
  // (or a fixture filled them itself), which no change of language touches.
  std::optional<LanguageOption> cardsLanguage_;
  std::optional<LanguageOption> buildingsLanguage_;
};

}  // namespace sw
