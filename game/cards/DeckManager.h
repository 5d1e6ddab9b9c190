// DeckManager: the deck editor of a preparation scene. When it starts it puts every owned card (the
// catalogue's collection, as the player card file gives it) into the library panel and hides `recheck`.
// A pressed card (ZoomUI) is marked for the other panel, and each frame UpdateDeck moves at most one
// marked card per panel: into the deck only while the library keeps 2, back to the library while the
// deck holds 1 to 3. The confirm control binds DeckFinish: 3 cards in the deck and 2 in the library
// are saved and the level starts; anything else shows `recheck` (whose control binds RecheckDisable).
//
// Put it on an object first shown after the pack is saved: it reads the file once, when it starts.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "engine/data/Declaration.h"
#include "game/cards/CardDisplay.h"

namespace sw {

class CardStorePref;

class DeckManager : public Component {
 public:
  static constexpr int deckSize = 3;
  static constexpr int librarySize = 2;

  Ref<SceneObject> deckPanel;
  Ref<SceneObject> libraryPanel;
  Template cardTemplate;
  bool isDeckFinished = false;
  Ref<SceneObject> recheck;
  Ref<SceneObject> confirmBtn;
  Ref<SceneObject> Text1;
  Ref<SceneObject> Text2;
  Ref<SceneObject> Text3;

  void OnStart() override;
  void OnFrame() override { UpdateDeck(); }

  void LoadLibrary();
  void UpdateDeck();
  void RecheckDisable();
  void DeckFinish();
  void SaveCard();

  // The level scene that follows a preparation scene, or empty.
  static std::string NextScene(const std::string& preparationScene);

  // What both deck screens share: a view of `card` under `panel` with a ZoomUI, the card (and the view)
  // in `state`. Null when the template cannot be copied.
  static CardDisplay* MakeView(World& world, const Template& cardTemplate, SceneObject* panel,
                               const CardPtr& card, CardState state);
  // Every owned card into `panel`, in file order (GetCard first); ids the catalogue lacks are skipped.
  static void FillLibrary(World& world, const Template& cardTemplate, SceneObject* panel, const char* owner);
  // The card views among `panel`'s children that are not being removed, in order.
  static void LiveViews(SceneObject* panel, std::vector<CardDisplay*>& out);

  static void Declare(Declaration<DeckManager>& d) {
    d.Field("deckPanel", &DeckManager::deckPanel)
        .Field("libraryPanel", &DeckManager::libraryPanel)
        .Field("cardTemplate", &DeckManager::cardTemplate)
        .Field("isDeckFinished", &DeckManager::isDeckFinished)
        .Field("recheck", &DeckManager::recheck)
        .Field("confirmBtn", &DeckManager::confirmBtn)
        .Field("Text1", &DeckManager::Text1)
        .Field("Text2", &DeckManager::Text2)
        .Field("Text3", &DeckManager::Text3)
        .Operation("LoadLibrary", &DeckManager::LoadLibrary)
        .Operation("RecheckDisable", &DeckManager::RecheckDisable)
        .Operation("DeckFinish", &DeckManager::DeckFinish)
        .Operation("SaveCard", &DeckManager::SaveCard);
  }

 private:
  // Moves the first view of `from` marked `state` into `to`; true when one moved.
  bool MoveMarked(SceneObject* from, SceneObject* to, CardState state);
  std::vector<CardDisplay*> views_;  // reused each frame
};

}  // namespace sw
