/*
 * Fades an image's alpha to zero on unscaled time, then destroys its object. OnCreate takes the
 * image's own colour as the start, and a later SetColor replaces it.
 */
#include "game/cards/SkillFlash.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace sw {

void SkillFlash::OnCreate() {
  image_ = Object().GetComponentInChildren<Image>(true);
  if (!image_) Log::Error("SkillFlash on \"" + Object().Path() + "\": no Image to flash");
  if (Image* image = image_.Get()) start_ = image->color;
}

void SkillFlash::SetColor(Color color) {
  start_ = color;
  if (Image* image = image_.Get()) image->color = color;
}

void SkillFlash::OnFrame() {
  elapsed_ += GetWorld().time.unscaledDeltaTime;
  if (Image* image = image_.Get()) {
    image->color = start_;
    // A duration of 0 skips the division and clears the image at once.
    image->color.a = duration > 0 ? start_.a * Clamp01(1 - elapsed_ / duration) : 0;
  }
  if (elapsed_ >= duration) GetWorld().Destroy(&Object());
}

SW_COMPONENT(SkillFlash)

}  // namespace sw
