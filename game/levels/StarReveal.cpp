#include "game/levels/StarReveal.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/services/AudioManager.h"

namespace sw {

void StarReveal::OnEnable() {
  if (sizes_.size() != stars.size()) {
    sizes_.clear();
    for (const Ref<Image>& star : stars) {
      const UiRect* rect = star ? star->Object().GetComponent<UiRect>() : nullptr;
      sizes_.push_back(rect ? rect->sizeDelta : Vec2{});
    }
  }
  elapsed_ = 0;
  filled_ = 0;
  done_ = false;
  for (std::size_t i = 0; i < stars.size(); ++i)
    if (Image* star = stars[i].Get()) {
      star->sprite = emptySprite;
      SetSize(i, 1);
    }
  for (const Ref<SceneObject>& o : afterStars)
    if (SceneObject* object = o.Get()) object->SetActive(false);
}

void StarReveal::SetSize(std::size_t star, float scale) {
  if (star >= sizes_.size() || !stars[star]) return;
  if (UiRect* rect = stars[star]->Object().GetComponent<UiRect>()) rect->sizeDelta = sizes_[star] * scale;
}

void StarReveal::OnFrame() {
  if (done_) return;
  elapsed_ += GetWorld().time.unscaledDeltaTime;
  // Each star pops at its moment and shrinks back to its own size.
  for (int i = 0; i < filled_; ++i) {
    const float since = elapsed_ - (firstDelay + float(i) * starSeconds);
    const float k = popSeconds > 0 ? std::min(1.0f, since / popSeconds) : 1.0f;
    SetSize(std::size_t(i), popScale + (1 - popScale) * k);
  }
  const int due = int(stars.size());
  while (filled_ < due && elapsed_ >= firstDelay + float(filled_) * starSeconds) {
    if (Image* star = stars[filled_].Get()) star->sprite = filledSprite;
    SetSize(std::size_t(filled_), popScale);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(SoundEffect::UISelect);
    ++filled_;
  }
  if (filled_ < due || elapsed_ < firstDelay + float(due) * starSeconds) return;
  for (std::size_t i = 0; i < stars.size(); ++i) SetSize(i, 1);
  for (const Ref<SceneObject>& o : afterStars)
    if (SceneObject* object = o.Get()) object->SetActive(true);
  done_ = true;
}

SW_COMPONENT(StarReveal)

}  // namespace sw
