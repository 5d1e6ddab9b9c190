// ButtonEvent: a menu button's hover and click sounds and label colours. It acts on the first text label
// on its object or below it; its operations are bound to the button's pointer and click events in data.
#pragma once
#include "engine/core/Component.h"
#include "engine/data/Declaration.h"

namespace sw {

class ButtonEvent : public Component {
 public:
  static constexpr Color kLightBlue{180.0f / 255.0f, 205.0f / 255.0f, 1, 1};
  static constexpr Color kBlue{0, 0, 1, 1};
  static constexpr Color kBlack{0, 0, 0, 1};

  void TextSet();
  void TextSetBlack();
  void OnMouseClick();
  void OnMouseClickTwo();
  void OnMouseSelected();
  void OnMouseSelectedTwo();
  void OnMouseExitTwo();
  void SettingSounds();
  void SettingClickSounds();

  static void Declare(Declaration<ButtonEvent>& d) {
    d.Operation("TextSet", &ButtonEvent::TextSet)
        .Operation("TextSetBlack", &ButtonEvent::TextSetBlack)
        .Operation("OnMouseClick", &ButtonEvent::OnMouseClick)
        .Operation("OnMouseClickTwo", &ButtonEvent::OnMouseClickTwo)
        .Operation("OnMouseSelected", &ButtonEvent::OnMouseSelected)
        .Operation("OnMouseSelectedTwo", &ButtonEvent::OnMouseSelectedTwo)
        .Operation("OnMouseExitTwo", &ButtonEvent::OnMouseExitTwo)
        .Operation("SettingSounds", &ButtonEvent::SettingSounds)
        .Operation("SettingClickSounds", &ButtonEvent::SettingClickSounds);
  }

 private:
  void SetLabelColor(Color color);
};

}  // namespace sw
