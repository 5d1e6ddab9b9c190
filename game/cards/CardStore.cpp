/*
 * Shows the hint for the current language and loads the cards with the levels from the player card
 * file. Without a LanguageManager the English hint shows.
 */
#include "game/cards/CardStore.h"

#include <unordered_map>

#include "game/cards/PlayerCards.h"
#include "game/language/LanguageManager.h"
#include "game/persistence/PlayerCardFile.h"

namespace sw {

void CardStore::OnStart() {
  LanguageManager* language = LanguageManager::Instance();
  bool chinese = language && language->CurrentLanguage == LanguageOption::Chinese;
  if (SceneObject* cn = HintCN.Get()) cn->SetActive(chinese);
  if (SceneObject* en = HintEN.Get()) en->SetActive(!chinese);
}

void CardStore::LoadCardData() {
  std::unordered_map<std::int32_t, std::int32_t> levels;
  // If the file lists an id twice, the later level wins; if it cannot be read, the map stays empty
  // and the cards get level 1.
  if (auto lines = PlayerCards::Read(PlayerCardFile::Path()))
    for (const PlayerCardLine& line : *lines) levels[line.id] = line.level;
  // The lambda refers to the local map, so it may be called only while this method runs.
  LoadLists({CardState::Library, CardState::Library, [&levels](std::int32_t id) {
               auto it = levels.find(id);
               return it == levels.end() ? 1 : it->second;
             }});
}

SW_COMPONENT(CardStore)

}  // namespace sw
