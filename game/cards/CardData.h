// CardData: saves the opened pack into the player card file (the save control of the pack screen binds
// SavePlayerData). The file gets the coins line, then one card line per card view under `playerPool` in
// child order, with the view's id, the text its level label shows and the state 1 (Library). Children
// that are no card view, and views whose draw gave no card, are left out: a line for them could not be
// read back and would cost the player the cards after it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "game/cards/CardDisplay.h"
#include "game/cards/CardStorePref.h"

namespace sw {

class CardData : public Component {
 public:
  std::string path;  // the player card file, set when the component starts
  Ref<CardStorePref> cardStorePref;
  std::int32_t playerCoins = 0;
  std::vector<Ref<CardDisplay>> playerCards;
  Ref<SceneObject> playerPool;

  void OnStart() override;
  void SavePlayerData();

  static void Declare(Declaration<CardData>& d) {
    d.Field("cardStorePref", &CardData::cardStorePref)
        .Field("playerCoins", &CardData::playerCoins)
        .Field("playerPool", &CardData::playerPool)
        .Operation("SavePlayerData", &CardData::SavePlayerData);
  }
};

}  // namespace sw
