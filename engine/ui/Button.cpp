/*
 * A click calls the listeners only for button 0 while interactable.
 */
#include "engine/ui/Button.h"

namespace sw {

SW_COMPONENT(Button)

void Button::OnClick(const PointerEvent& e) {
  if (e.button != 0 || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace sw
