// CardStore: a collection screen's card loader (see SceneCardStore): its cards take the level the player
// card file gives them (1 for a card the file does not list). When it starts it shows the hint of the
// current language, HintCN or HintEN, and hides the other.
#pragma once
#include "engine/core/Ref.h"
#include "game/cards/SceneCardStore.h"

namespace sw {

class CardStore : public SceneCardStore {
 public:
  Ref<SceneObject> HintCN;
  Ref<SceneObject> HintEN;

  void OnStart() override;
  void LoadCardData();

  static void Declare(Declaration<CardStore>& d) {
    DeclareStore(d);
    d.Field("HintCN", &CardStore::HintCN)
        .Field("HintEN", &CardStore::HintEN)
        .Operation("LoadCardData", &CardStore::LoadCardData);
  }
};

}  // namespace sw
