/*
 * Turns a button's pointer events into a sound, a label colour or both. Every colour change goes
 * through SetLabelColor, which switches the face along with the label, so the two stay matched.
 */
#include "game/menus/ButtonEvent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/services/AudioManager.h"

namespace sw {
namespace {
void Play(SoundEffect effect) {
  if (auto* audio = AudioManager::Instance()) audio->PlaySFX(effect);
}
}  // namespace

float ButtonEvent::RelativeLuminance(Color color) {
  // Undoes the sRGB encoding of a channel in the range 0 to 1, because the weights below apply to
  // linear light. They add up to 1, so white gives 1.
  auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * linear(color.r) + 0.7152f * linear(color.g) + 0.0722f * linear(color.b);
}

float ButtonEvent::ContrastRatio(Color a, Color b) {
  float la = RelativeLuminance(a), lb = RelativeLuminance(b);
  // The order of the colours does not matter; black and white give 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

void ButtonEvent::SetLabelColor(Color color) {
  // RichLabel derives from Label, so this finds either kind.
  if (auto* label = Object().GetComponentInChildren<Label>(true)) label->color = color;
  // Halfway between black and white in contrast terms: a label above it is light.
  bool lightLabel = RelativeLuminance(color) > 0.18f;
  // kLightBlue has a luminance of about 0.61 and gets the dark face; kBlue, at about 0.07, and
  // kBlack, at 0, get white.
  if (auto* face = GetComponent<Image>()) face->color = lightLabel ? kDarkFace : Color::White();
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
