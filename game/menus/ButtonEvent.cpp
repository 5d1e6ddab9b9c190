#include "game/menus/ButtonEvent.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/services/AudioManager.h"

namespace sw {
namespace {
void Play(SoundEffect effect) {
  if (auto* audio = AudioManager::Instance()) audio->PlaySFX(effect);
}
}  // namespace

void ButtonEvent::SetLabelColor(Color color) {
  // RichLabel derives from Label, so this finds either kind.
  if (auto* label = Object().GetComponentInChildren<Label>(true)) label->color = color;
}

void ButtonEvent::TextSet() { SetLabelColor(kLightBlue); }
void ButtonEvent::TextSetBlack() { SetLabelColor(kBlack); }
void ButtonEvent::OnMouseClick() {
  SetLabelColor(kLightBlue);
  Play(SoundEffect::Click);
}
void ButtonEvent::OnMouseClickTwo() {
  SetLabelColor(kLightBlue);
  Play(SoundEffect::Click);
}
void ButtonEvent::OnMouseSelected() { Play(SoundEffect::Select); }
void ButtonEvent::OnMouseSelectedTwo() {
  SetLabelColor(kBlue);
  Play(SoundEffect::Select);
}
void ButtonEvent::OnMouseExitTwo() {
  SetLabelColor(kLightBlue);
  Play(SoundEffect::Select);
}
void ButtonEvent::SettingSounds() { Play(SoundEffect::Select); }
void ButtonEvent::SettingClickSounds() { Play(SoundEffect::Click); }

SW_COMPONENT(ButtonEvent)

}  // namespace sw
