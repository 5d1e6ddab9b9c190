// OpenPackage: opens a pack. Every opening loads the lists afresh, plays CardPlace, removes the pool's
// old views and makes five new ones from `cardTemplate` under `cardPool`, each with a card drawn from
// `cardStorePref` (or, without it, `cardStore`).
//
// A draw can come up empty (the roll 35, or a side that has run dry); such a view is drawn again while
// either list still holds cards, so a pack never leaves the player short of the five cards a deck needs.
// Only without a team is every draw empty: then the view stays without a card (logged).
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "engine/data/Declaration.h"
#include "game/cards/CardDisplay.h"
#include "game/cards/CardStorePref.h"
#include "game/cards/Cardstr.h"

namespace sw {

class OpenPackage : public Component {
 public:
  static constexpr int packSize = 5;
  static constexpr int maxDrawsPerView = 100;  // a bound only; with a team a draw fails 1 time in 100

  Template cardTemplate;
  Ref<Cardstr> cardStore;
  Ref<CardStorePref> cardStorePref;
  Ref<SceneObject> cardPool;
  std::vector<Ref<CardDisplay>> cardTempStore;

  void OnClickOpen();

  static void Declare(Declaration<OpenPackage>& d) {
    d.Field("cardTemplate", &OpenPackage::cardTemplate)
        .Field("cardStore", &OpenPackage::cardStore)
        .Field("cardStorePref", &OpenPackage::cardStorePref)
        .Field("cardPool", &OpenPackage::cardPool)
        .Operation("OnClickOpen", &OpenPackage::OnClickOpen);
  }

 private:
  CardPtr Draw();
};

}  // namespace sw
