/*
 * Raises a text while fading it out, then destroys its object.
 */
#include "game/building/FloatingText.h"

#include "engine/core/World.h"

namespace sw {

void FloatingText::OnStart() {
  text_ = Object().GetComponentInChildren<WorldText>();
  if (text_) startAlpha_ = text_->color.a;
}

void FloatingText::OnFrame() {
  float dt = DeltaTime();
  age_ += dt;
  Vec3 p = Object().LocalPosition();
  Object().SetLocalPosition({p.x, p.y + riseSpeed * dt, p.z});
  // With a lifetime of 2, age 0.5 leaves three quarters of the starting alpha. A lifetime of 0
  // skips the division and hides the text.
  if (WorldText* text = text_.Get())
    text->color.a = startAlpha_ * (lifetime > 0 ? Clamp01(1 - age_ / lifetime) : 0);
  if (age_ >= lifetime && !Object().IsDestroyed()) GetWorld().Destroy(&Object());
}

SW_COMPONENT(FloatingText)

}  // namespace sw
