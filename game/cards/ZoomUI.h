// ZoomUI: a deck screen's card view under the pointer. Entering it plays CardPlace and grows it to 1.1
// times the scale it started with, leaving puts that scale back; a press marks the view for the other
// panel (Library to Deck, Deck to Library), reckoned from the state it started with, so pressing the same
// view again marks it the same way. The deck editor moves marked views (DeckManager::UpdateDeck).
// The deck editor adds it to each view it makes; a CardRow shows the scale as the view's size.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "game/cards/CardDisplay.h"

namespace sw {

class ZoomUI : public Component {
 public:
  static constexpr float zoom = 1.1f;

  Ref<CardDisplay> card;
  std::int32_t id = 0;
  CardState state = CardState::Store;
  Vec2 localScale{1, 1};

  void OnStart() override;
  void OnPointerEnter(const PointerEvent&) override { PointerEnter(); }
  void OnPointerLeave(const PointerEvent&) override { PointerExit(); }
  void OnPointerPress(const PointerEvent&) override { PointerDown(); }

  void PointerEnter();
  void PointerExit();
  void PointerDown();

  static void Declare(Declaration<ZoomUI>& d) {
    d.Operation("PointerEnter", &ZoomUI::PointerEnter)
        .Operation("PointerExit", &ZoomUI::PointerExit)
        .Operation("PointerDown", &ZoomUI::PointerDown);
  }

 private:
  bool started_ = false;
};

}  // namespace sw
