// SettingBtnCust: an option button of the settings page, a Button that knows its option and whether it
// is its row's chosen one. The page's SelectButton listens to its three callbacks; the button's
// pointer events are bound in data:
//
//   { "type": "SettingBtnCust", "onClick": [ { "object": "TitleCanvas/SettingMenu",
//       "call": "SelectButton.SettingPressedBtn", "arg": { "object": "." } } ] },
//   { "type": "PointerBindings", "onEnter": [ { "call": "SettingBtnCust.SettingPointerEnter" } ],
//                                "onLeave": [ { "call": "SettingBtnCust.SettingPointerExit" } ] }
#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "game/menus/E_nowOptions.h"

namespace sw {

class Label;

class SettingBtnCust : public Button {
 public:
  static constexpr Color kLabelColor{180.0f / 255.0f, 205.0f / 255.0f, 1, 1};

  Event<SettingBtnCust*> PressedBtn;      // raised by Init when this button is the chosen one
  Event<SettingBtnCust*> UnPressedBtn;    // raised by Init when it is not
  Event<SettingBtnCust*> HighlightedBtn;  // raised when the pointer enters
  E_nowOptions nowOptions = E_nowOptions::highReso;
  bool isFirst = false;  // the second button of its row: its partner is in the page's firstButtons
  bool isPressed = false;
  bool isHighlighted = false;

  // Plays Select unless this is the chosen button (choosing it again changes nothing to hear).
  void SettingPointerEnter();
  void SettingPointerExit();
  void Init();
  // The button's label (the first one on it or below it), or null.
  Label* Caption() const;

  static void Declare(Declaration<SettingBtnCust>& d) {
    DeclareSelectable(d);
    d.Field("onClick", &Button::onClick)
        .Field("nowOptions", &SettingBtnCust::nowOptions)
        .Operation("SetInteractable", &Button::SetInteractable)
        .Operation("SettingPointerEnter", &SettingBtnCust::SettingPointerEnter)
        .Operation("SettingPointerExit", &SettingBtnCust::SettingPointerExit)
        .Operation("Init", &SettingBtnCust::Init);
  }
};

}  // namespace sw
