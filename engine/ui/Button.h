// Button: a Selectable that calls its `onClick` binding when clicked (pressed and released on it with the
// primary button or a finger) while interactable. Code adds listeners with onClick.AddListener.
//
//   { "type": "Button", "onClick": [ { "object": "Canvas", "call": "PauseButton.PauseGame" } ],
//     "colors": { "pressed": [1, 0, 0, 1], "fadeDuration": 0 }, "interactable": true }
#pragma once
#include "engine/data/Binding.h"
#include "engine/ui/Selectable.h"

namespace sw {

class Button : public Selectable {
 public:
  Binding onClick;

  void OnClick(const PointerEvent& e) override;

  static void Declare(Declaration<Button>& d) {
    DeclareSelectable(d);
    d.Field("onClick", &Button::onClick).Operation("SetInteractable", &Button::SetInteractable);
  }
};

}  // namespace sw
