/*
 * Turns pointer events into flags, a hover sound and a callback, and leaves the background colours
 * and the choice itself to the listening page.
 */
#include "game/menus/SettingBtnCust.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/services/AudioManager.h"

namespace sw {

void SettingBtnCust::SettingPointerEnter() {
  if (!isPressed)
    if (auto* audio = AudioManager::Instance()) audio->PlaySFX(SoundEffect::Select);
  isHighlighted = true;
  HighlightedBtn(this);
}

void SettingBtnCust::SettingPointerExit() {
  isHighlighted = false;
  if (Label* label = Caption()) label->color = kLabelColor;
}

void SettingBtnCust::Init() {
  // Reports the flag without changing it; SelectButton's handlers are what write isPressed.
  if (isPressed)
    PressedBtn(this);
  else
    UnPressedBtn(this);
}

Label* SettingBtnCust::Caption() const { return Object().GetComponentInChildren<Label>(true); }

SW_COMPONENT(SettingBtnCust)

}  // namespace sw
