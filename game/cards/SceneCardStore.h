// SceneCardStore: what the two scene-level card loaders, Cardstr and CardStore, have in common: their
// own copies of the card data texts, the picture list and the two sides' lists, and the draw for a pack.
// Unlike CardStorePref they keep no catalogue, load both sides' cards as Library, and the Demon team's
// roll takes the other side's list for r >= 36 and its own for r <= 34.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Declaration.h"
#include "game/cards/Card.h"
#include "game/cards/CardDataText.h"

namespace sw {

class SceneCardStore : public Component {
 public:
  std::string CNcardData;
  std::string ENcardData;
  std::string CNcardDataFile;  // text assets read when the component is created, where named
  std::string ENcardDataFile;
  std::vector<std::string> textureList;  // card id n shows entry n - 1
  std::vector<CardPtr> AcardList;
  std::vector<CardPtr> DcardList;

  void OnCreate() override;

  // A card for a pack (taken off its list), or null; progress is reloaded for the team.
  CardPtr RandomCard();
  CardPtr RandomCardWithRoll(int r);

 protected:
  // Clears both lists and loads them from the text of the current language.
  void LoadLists(const cards::CardLoad& load);

  template <class T>
  static void DeclareStore(Declaration<T>& d) {
    d.Field("CNcardData", &SceneCardStore::CNcardData)
        .Field("ENcardData", &SceneCardStore::ENcardData)
        .Field("CNcardDataFile", &SceneCardStore::CNcardDataFile)
        .Field("ENcardDataFile", &SceneCardStore::ENcardDataFile)
        .Field("textureList", &SceneCardStore::textureList);
  }
};

}  // namespace sw
