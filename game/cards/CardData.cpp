/*
 * Gathers the card views under the pool, builds the whole file text in memory from the coins and
 * those views, and hands it over in one write.
 */
#include "game/cards/CardData.h"

#include "engine/core/Log.h"
#include "game/cards/PlayerCards.h"
#include "game/persistence/PlayerCardFile.h"

namespace sw {

void CardData::OnStart() { path = PlayerCardFile::Path(); }

void CardData::SavePlayerData() {
  SceneObject* pool = playerPool.Get();
  if (!pool) {
    Log::Error("CardData.SavePlayerData: playerPool is not set; nothing is saved");
    return;
  }
  // A save can come before OnStart has set the path.
  if (path.empty()) path = PlayerCardFile::Path();
  playerCards.clear();
  // Views without a card are dropped here, which lets the loop below dereference view.card
  // unchecked.
  for (SceneObject* child : pool->Children())
    if (CardDisplay* view = child->GetComponent<CardDisplay>(); view && view->card && !child->IsDestroyed())
      playerCards.emplace_back(view);

  std::string text = PlayerCards::CoinsLine(playerCoins);
  for (const Ref<CardDisplay>& ref : playerCards) {
    CardDisplay& view = *ref;
    // The level as the card shows it; a view without a level label writes its card's level.
    Label* level = view.cardLevel.Get();
    // The state written is Library, whatever state the view itself holds.
    text += PlayerCards::CardLine(view.id, level ? level->text : std::to_string(view.card->level),
                                  CardState::Library);
  }
  PlayerCards::Write(path, text);
}

SW_COMPONENT(CardData)

}  // namespace sw
