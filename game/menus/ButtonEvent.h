// ButtonEvent: a menu button's hover and click sounds and label colours. It acts on the first text label
// on its object or below it; its operations are bound to the button's pointer and click events in data.
//
// The button's face (the Image on the same object) takes the tone opposite to its label's: light under
// black and blue, dark under light blue. No single face reads well under all three (blue needs a face
// lighter than about 0.32 relative luminance for 3:1, light blue one darker than about 0.17), and a
// label stays light blue after its click until the pointer comes back, even while its menu is hidden.
#pragma once
#include "engine/core/Component.h"
#include "engine/data/Declaration.h"

namespace sw {

class ButtonEvent : public Component {
 public:
  static constexpr Color kLightBlue{180.0f / 255.0f, 205.0f / 255.0f, 1, 1};
  static constexpr Color kBlue{0, 0, 1, 1};
  static constexpr Color kBlack{0, 0, 0, 1};
  // Multiplies the light button art into a deep blue face, for a light label.
  static constexpr Color kDarkFace{0.165f, 0.373f, 0.565f, 1};

  // WCAG relative luminance of a colour (alpha ignored), and the contrast ratio of two colours, 1 to 21.
  static float RelativeLuminance(Color color);
  static float ContrastRatio(Color a, Color b);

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
