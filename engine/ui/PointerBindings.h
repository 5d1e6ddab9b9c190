// PointerBindings: operations that scene data binds to the pointer events of an object (a control or a
// collider): entering, leaving, pressing, releasing and clicking it.
//
//   { "type": "PointerBindings", "onEnter": [ { "call": "ButtonEvent.OnMouseSelected" } ],
//                                "onLeave": [ { "call": "ButtonEvent.TextSet" } ] }
#pragma once
#include "engine/core/Component.h"
#include "engine/data/Binding.h"
#include "engine/data/Declaration.h"

namespace sw {

class PointerBindings : public Component {
 public:
  Binding onEnter, onLeave, onPress, onRelease, onClick;

  void OnPointerEnter(const PointerEvent&) override { onEnter.Invoke(); }
  void OnPointerLeave(const PointerEvent&) override { onLeave.Invoke(); }
  void OnPointerPress(const PointerEvent&) override { onPress.Invoke(); }
  void OnPointerRelease(const PointerEvent&) override { onRelease.Invoke(); }
  void OnClick(const PointerEvent&) override { onClick.Invoke(); }

  static void Declare(Declaration<PointerBindings>& d) {
    d.Field("onEnter", &PointerBindings::onEnter)
        .Field("onLeave", &PointerBindings::onLeave)
        .Field("onPress", &PointerBindings::onPress)
        .Field("onRelease", &PointerBindings::onRelease)
        .Field("onClick", &PointerBindings::onClick);
  }
};

}  // namespace sw
