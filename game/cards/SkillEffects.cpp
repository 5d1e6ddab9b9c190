/*
 * Turns skill events into sound, a screen flash, sprite tints and a jump of the Power label. Each
 * tinted renderer has one record with its colour from before the first tint and a set of reasons,
 * so reasons can start and end in any order and the last one removed gives the colour back. The
 * jump is separate: BumpPower starts it, OnFrame plays it and EndBump restores the label.
 */
#include "game/cards/SkillEffects.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/building/ResourceUI.h"
#include "game/cards/SkillFlash.h"
#include "game/services/AudioManager.h"

namespace sw {
namespace {

void Play(SoundEffect effect) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(effect);
}

Color Mix(Color from, Color to, float k) {
  return {Lerp(from.r, to.r, k), Lerp(from.g, to.g, k), Lerp(from.b, to.b, k), Lerp(from.a, to.a, k)};
}

}  // namespace

void SkillEffects::Cast(int id) {
  // Ids count from 1; one outside the list is silent.
  if (id >= 1 && size_t(id) <= castSounds.size()) Play(castSounds[size_t(id) - 1]);
}

void SkillEffects::Pulse(int skill) {
  Play(pulseSound);
  if (!flash) return;
  SceneObject* made = GetWorld().Instantiate(flash);
  if (!made) return;
  if (SkillFlash* f = made->GetComponentInChildren<SkillFlash>())
    f->SetColor(skill == 10 ? tenFlashColor : sevenFlashColor);
}

void SkillEffects::BumpPower() {
  SceneObject* holder = GetWorld().FindWithTag(ResourceUI::labelTag);
  Label* label = holder ? holder->GetComponent<Label>() : nullptr;
  if (!label) return;  // a level without the Power panel
  // A bump during a jump keeps the saved base. Reading the label again would take the enlarged
  // size as its own: 20 becomes 27, then 36.
  if (bumped_.Get() != label) {
    EndBump();
    bumped_ = label;
    bumpBaseSize_ = label->fontSize;
    bumpBaseColor_ = label->color;
  }
  bumpTime_ = 0;
  label->fontSize = int(std::lround(float(bumpBaseSize_) * bumpScale));
  label->color = bumpColor;
}

void SkillEffects::EndBump() {
  if (Label* label = bumped_.Get()) {
    label->fontSize = bumpBaseSize_;
    label->color = bumpBaseColor_;
  }
  bumped_ = nullptr;
  bumpTime_ = -1;
}

void SkillEffects::OnFrame() {
  // A negative time means that no jump is running.
  if (bumpTime_ < 0) return;
  Label* label = bumped_.Get();
  bumpTime_ += GetWorld().time.unscaledDeltaTime;
  if (!label || bumpTime_ >= bumpDuration) {
    EndBump();
    return;
  }
  // Up at once, then back down: a jump rather than a swell.
  float k = 1 - bumpTime_ / bumpDuration;
  // k falls from 1 to 0, so a label of size 40 is at 47 halfway through the default jump.
  label->fontSize = int(std::lround(float(bumpBaseSize_) * (1 + (bumpScale - 1) * k)));
  label->color = Mix(bumpBaseColor_, bumpColor, k);
}

void SkillEffects::OnDestroy() {
  // The scene's objects go with it; a SkillEffects taken away alone leaves nothing tinted.
  EndBump();
  for (Tinted& t : tinted_)
    if (SpriteRenderer* r = t.renderer.Get()) r->color = t.original;
  tinted_.clear();
}

// Only one tint shows at a time: slow goes before boost, and boost before gun.
Color SkillEffects::TintOf(std::uint8_t marks) const {
  if (marks & slowMarks) return slowColor;
  if (marks & boostMarks) return boostColor;
  return gunColor;
}

void SkillEffects::Tint(SpriteRenderer* renderer, Mark mark) {
  if (!renderer) return;
  Tinted* record = nullptr;
  for (Tinted& t : tinted_)
    if (t.renderer.Get() == renderer) record = &t;
  if (!record) record = &tinted_.emplace_back(Tinted{renderer, renderer->color, 0});
  record->marks |= mark;
  // Computed from the original, not the current colour, so tinting again every frame does not
  // darken the sprite.
  renderer->color = record->original * TintOf(record->marks);
}

bool SkillEffects::Clear(size_t i, Mark mark) {
  Tinted& t = tinted_[i];
  SpriteRenderer* r = t.renderer.Get();
  t.marks &= std::uint8_t(~mark);
  if (r && t.marks) {
    r->color = t.original * TintOf(t.marks);
    return false;
  }
  // The last reason is gone, or the renderer is. After the erase, index i names the next record,
  // so a caller that loops must not step on.
  if (r) r->color = t.original;
  tinted_.erase(tinted_.begin() + std::ptrdiff_t(i));
  return true;
}

void SkillEffects::Untint(SpriteRenderer* renderer, Mark mark) {
  if (!renderer) return;
  for (size_t i = 0; i < tinted_.size(); ++i)
    if (tinted_[i].renderer.Get() == renderer) {
      Clear(i, mark);
      return;
    }
}

void SkillEffects::UntintAll(Mark mark) {
  for (size_t i = 0; i < tinted_.size();) {
    if (!tinted_[i].renderer) {
      tinted_.erase(tinted_.begin() + std::ptrdiff_t(i));
      continue;
    }
    if ((tinted_[i].marks & mark) && Clear(i, mark)) continue;
    ++i;
  }
}

bool SkillEffects::IsTinted(const SpriteRenderer* renderer, Mark mark) const {
  for (const Tinted& t : tinted_)
    if (t.renderer.Get() == renderer) return (t.marks & mark) != 0;
  return false;
}

SW_COMPONENT(SkillEffects)

}  // namespace sw
