#include "game/cards/ZoomUI.h"

#include "engine/core/SceneObject.h"
#include "game/services/AudioManager.h"

namespace sw {

void ZoomUI::OnStart() {
  card = GetComponent<CardDisplay>();
  if (CardDisplay* display = card.Get()) {
    id = display->id;
    state = display->state;
  }
  localScale = Object().LocalScale();
  started_ = true;
}

void ZoomUI::PointerEnter() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(SoundEffect::CardPlace);
  // Before its start the view has no scale of its own remembered yet; the pointer waits a frame.
  if (started_) Object().SetLocalScale(localScale * zoom);
}

void ZoomUI::PointerExit() {
  if (started_) Object().SetLocalScale(localScale);
}

void ZoomUI::PointerDown() {
  CardDisplay* display = card.Get();
  if (!display) return;
  if (state == CardState::Deck)
    display->state = CardState::Library;
  else if (state == CardState::Library)
    display->state = CardState::Deck;
}

SW_COMPONENT(ZoomUI)

}  // namespace sw
