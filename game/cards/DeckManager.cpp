/*
 * Moves owned cards between a library panel and a deck panel and stores the result. A card's place
 * is the panel its view sits in, while the view's state is the place it should go to; each frame
 * compares the two and replaces a view that is in the wrong panel with a new one in the other. The
 * panels' live children are the only count of the cards, so both the move limits and the final
 * check depend on skipping destroyed views. Finishing writes the card file first, then the
 * progress, then changes the scene.
 */
#include "game/cards/DeckManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/cards/CardRow.h"
#include "game/cards/CardStorePref.h"
#include "game/cards/PlayerCards.h"
#include "game/cards/ZoomUI.h"
#include "game/persistence/PlayerCardFile.h"
#include "game/persistence/SaveManager.h"
#include "game/services/AudioManager.h"
#include "game/services/TransManager.h"

namespace sw {

namespace {

// Counts children of any kind, not just card views. A destroyed child can still be listed under
// its panel, so it is left out; otherwise a moved card would count in both panels. A null panel
// counts as 0.
int LiveChildren(SceneObject* panel) {
  int count = 0;
  if (panel)
    for (SceneObject* child : panel->Children()) count += child->IsDestroyed() ? 0 : 1;
  return count;
}

void Show(const Ref<SceneObject>& object, bool shown) {
  if (SceneObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void DeckManager::OnStart() {
  LoadLibrary();
  Show(recheck, false);
}

CardDisplay* DeckManager::MakeView(World& world, const Template& cardTemplate, SceneObject* panel,
                                   const CardPtr& card, CardState state) {
  if (!cardTemplate || !panel) {
    Log::Error("Deck editor: the card template or the panel is not set; no card view made");
    return nullptr;
  }
  SceneObject* view = world.Instantiate(cardTemplate, panel);
  CardDisplay* display = view ? view->GetComponent<CardDisplay>() : nullptr;
  if (!display) {
    Log::Error("Deck editor: the card template \"" + cardTemplate->name + "\" has no CardDisplay");
    if (view) world.Destroy(view);
    return nullptr;
  }
  display->card = card;
  // The state is stored twice: in the card itself, through the pointer, and in the view, whose own
  // copy is the one MoveMarked compares.
  card->state = state;
  display->id = card->id;  // ShowCard sets the same when the view starts
  display->state = state;
  view->AddComponent<ZoomUI>();
  return display;
}

void DeckManager::FillLibrary(World& world, const Template& cardTemplate, SceneObject* panel,
                              const char* owner) {
  CardStorePref* store = CardStorePref::Instance();
  if (!store) {
    Log::Error(std::string(owner) + ".LoadLibrary: no CardStorePref; the library stays empty");
    return;
  }
  store->GetCard();
  for (const auto& [id, level] : store->loadPlayerCards) {
    CardPtr card = store->FindCard(id);
    if (!card) {
      Log::Warning(std::string(owner) + ".LoadLibrary: the card " + std::to_string(id) +
                   " of the player card file is not in the catalogue; skipped");
      continue;
    }
    card->id = id;
    // The level of the card file replaces the one the catalogue's card carried.
    card->level = level;
    // Template and panel are the same for every card, so one failure ends the filling.
    if (!MakeView(world, cardTemplate, panel, card, CardState::Library)) return;
  }
  CardRow::ArrangeUnder(panel);
}

void DeckManager::LiveViews(SceneObject* panel, std::vector<CardDisplay*>& out) {
  out.clear();
  if (!panel) return;
  for (SceneObject* child : panel->Children())
    if (CardDisplay* view = child->GetComponent<CardDisplay>(); view && !child->IsDestroyed())
      out.push_back(view);
}

void DeckManager::LoadLibrary() { FillLibrary(GetWorld(), cardTemplate, libraryPanel.Get(), "DeckManager"); }

// The first view with a matching mark decides the outcome: if it cannot be moved, the later ones
// are not tried in this call.
bool DeckManager::MoveMarked(SceneObject* from, SceneObject* to, CardState state) {
  LiveViews(from, views_);
  for (CardDisplay* view : views_) {
    if (view->state != state) continue;
    CardStorePref* store = CardStorePref::Instance();
    // GetCard may have loaded the catalogue anew since this view was made, so its current card
    // comes first and the view's own pointer is the fallback.
    CardPtr card = store ? store->FindCard(view->id) : nullptr;
    if (!card) card = view->card;
    if (!card) return false;  // a view without a card has nowhere to go
    if (store)
      if (const std::int32_t* level = store->PlayerCardLevel(view->id)) card->level = *level;
    // The new view first: a card whose view cannot be made stays where it is.
    if (!MakeView(GetWorld(), cardTemplate, to, card, state)) return false;
    GetWorld().Destroy(&view->Object());
    CardRow::ArrangeUnder(from);
    CardRow::ArrangeUnder(to);
    return true;
  }
  return false;
}

// With five cards in the library, marked cards leave it at 5, 4 and 3, then stop at 2 with three
// in the deck. A fourth marked card waits there until one comes back from the deck and the library
// holds 3 again.
void DeckManager::UpdateDeck() {
  isDeckFinished = false;
  SceneObject* library = libraryPanel.Get();
  SceneObject* deck = deckPanel.Get();
  if (!library || !deck) return;
  if (LiveChildren(library) > librarySize) MoveMarked(library, deck, CardState::Deck);
  // Counted after the first move, so a card that has just arrived is included. It is not sent
  // straight back, because its new view is marked Deck and this call looks for Library.
  int inDeck = LiveChildren(deck);
  if (inDeck >= 1 && inDeck <= deckSize) MoveMarked(deck, library, CardState::Library);
}

void DeckManager::RecheckDisable() {
  Show(recheck, false);
  Show(confirmBtn, true);
}

// Both "BELevelOne" and "BBLevelOne" lead to "LevelOne". For a scene that is not in the table
// DeckFinish still saves, but changes no scene.
std::string DeckManager::NextScene(const std::string& preparationScene) {
  static const std::pair<const char*, const char*> next[] = {
      {"BELevelOne", "LevelOne"},     {"BBLevelOne", "LevelOne"},   {"BELevelTwo", "LevelTwo"},
      {"BELevelThree", "LevelThree"}, {"BELevelFour", "LevelFour"}, {"BELevelFive", "LevelFive"},
      {"BELevelSix", "LevelSix"}};
  for (auto [from, to] : next)
    if (preparationScene == from) return to;
  return {};
}

void DeckManager::DeckFinish() {
  // Both counts must match exactly: 3 and 2 pass, while 3 and 3 or 2 and 3 bring up the recheck.
  // UpdateDeck clears this flag again on its next run.
  isDeckFinished =
      LiveChildren(deckPanel.Get()) == deckSize && LiveChildren(libraryPanel.Get()) == librarySize;
  if (!isDeckFinished) {
    Show(recheck, true);
    Show(confirmBtn, false);
    return;
  }
  Show(Text1, false);
  Show(Text2, false);
  Show(Text3, false);
  SaveCard();
  AudioManager* audio = AudioManager::Instance();
  if (audio) audio->PlaySFX(SoundEffect::UISelect);
  if (SaveManager* save = SaveManager::Instance()) {
    save->IsPoolFinshed = true;
    save->SaveLevel();
    save->LoadLevel();
  } else {
    Log::Error("DeckManager.DeckFinish: no SaveManager; the finished deck is not recorded in the progress");
  }
  if (audio) audio->StopBGM();
  std::string next = NextScene(GetWorld().ActiveSceneName());
  if (next.empty()) return;
  if (TransManager* trans = TransManager::Instance())
    trans->ChangeScene(next);
  else
    Log::Error("DeckManager.DeckFinish: no TransManager to start " + next);
}

void DeckManager::SaveCard() {
  std::string text;
  // The saved state comes from the panel, not from the view's mark, so a card that is marked but
  // not yet moved is stored where it still is.
  for (auto [panel, state] :
       {std::pair{libraryPanel.Get(), CardState::Library}, std::pair{deckPanel.Get(), CardState::Deck}}) {
    LiveViews(panel, views_);
    for (CardDisplay* view : views_)
      if (view->card) text += PlayerCards::CardLine(view->id, std::to_string(view->card->level), state);
  }
  PlayerCards::Write(PlayerCardFile::Path(), text);
}

SW_COMPONENT(DeckManager)

}  // namespace sw
