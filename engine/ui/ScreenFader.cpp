/*
 * Covers the canvas area with a colour whose opacity follows the world's scene transition; the
 * fader holds no progress of its own.
 */
#include "engine/ui/ScreenFader.h"

#include "engine/core/World.h"
#include "engine/ui/UiRect.h"

namespace sw {

SW_COMPONENT(ScreenFader)

bool ScreenFader::FadeTo(const std::string& sceneName) { return GetWorld().Transition().Start(sceneName); }

float ScreenFader::Alpha() const { return color.a * GetWorld().Transition().Cover(); }

bool ScreenFader::BlocksPointer() const {
  // In other phases this is false, whatever the alpha.
  return GetWorld().Transition().CurrentPhase() == SceneTransition::Phase::Covering;
}

void ScreenFader::Draw(DrawContext& context) {
  float alpha = Alpha();
  if (alpha <= 0) return;
  context.backend.FillRect(UiRect::ToScreen(UiRect::CanvasArea()), {color.r, color.g, color.b, alpha});
}

}  // namespace sw
