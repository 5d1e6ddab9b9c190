/*
 * Shows the owned cards in one panel and turns the views of another into the player card file,
 * using DeckManager's static helpers for both. The file is the link between the two: SaveCard
 * writes it, and the LoadLibrary at its end builds the library panel from what it now holds.
 */
#include "game/cards/DeckManage.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "game/cards/DeckManager.h"
#include "game/cards/PlayerCards.h"
#include "game/persistence/PlayerCardFile.h"
#include "game/persistence/SaveManager.h"

namespace sw {

void DeckManage::LoadLibrary() {
  SceneObject* library = libraryPanel.Get();
  if (!library) {
    Log::Error("DeckManage.LoadLibrary: libraryPanel is not set");
    return;
  }
  for (SceneObject* child : library->Children()) GetWorld().Destroy(child);
  DeckManager::FillLibrary(GetWorld(), cardTemplate, library, "DeckManage");
}

void DeckManage::SaveCard() {
  std::string path = PlayerCardFile::Path();
  Files::Remove(path);
  std::string text;
  DeckManager::LiveViews(generatePanel.Get(), views_);
  for (CardDisplay* view : views_)
    if (view->card)
      text += PlayerCards::CardLine(view->id, std::to_string(view->card->level), CardState::Library);
  PlayerCards::Write(path, text);
  LoadLibrary();
}

// Clearing the flag first makes each setting of it good for one save. The cards are written before
// the progress records the pool as finished.
void DeckManage::DeckFinish() {
  if (!isDeckFinished) return;
  isDeckFinished = false;
  SaveCard();
  if (SaveManager* save = SaveManager::Instance()) {
    save->IsPoolFinshed = true;
    save->SaveLevel();
    save->LoadLevel();
  }
}

SW_COMPONENT(DeckManage)

}  // namespace sw
