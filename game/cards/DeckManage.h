// DeckManage: the simpler collection screen. When it starts it fills the library panel with the owned
// cards (what was there goes). SaveCard replaces the player card file with the cards of
// `generatePanel`, all in the library, and fills the library again; DeckFinish does that and records the
// finished pool in the progress, only while `isDeckFinished` is set (a control or the data sets it).
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "engine/data/Declaration.h"
#include "game/cards/CardDisplay.h"

namespace sw {

class DeckManage : public Component {
 public:
  Ref<SceneObject> deckPanel;
  Ref<SceneObject> libraryPanel;
  Ref<SceneObject> generatePanel;
  Template cardTemplate;
  bool isDeckFinished = false;

  void OnStart() override { LoadLibrary(); }
  void LoadLibrary();
  void SaveCard();
  void DeckFinish();
  void SetDeckFinished(bool finished) { isDeckFinished = finished; }

  static void Declare(Declaration<DeckManage>& d) {
    d.Field("deckPanel", &DeckManage::deckPanel)
        .Field("libraryPanel", &DeckManage::libraryPanel)
        .Field("generatePanel", &DeckManage::generatePanel)
        .Field("cardTemplate", &DeckManage::cardTemplate)
        .Field("isDeckFinished", &DeckManage::isDeckFinished)
        .Operation("LoadLibrary", &DeckManage::LoadLibrary)
        .Operation("SaveCard", &DeckManage::SaveCard)
        .Operation("DeckFinish", &DeckManage::DeckFinish)
        .Operation("SetDeckFinished", &DeckManage::SetDeckFinished);
  }

 private:
  std::vector<CardDisplay*> views_;
};

}  // namespace sw
