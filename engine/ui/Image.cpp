/*
 * Draws a sprite or a plain rectangle, cut to the filled fraction, after skipping whatever would
 * be invisible.
 */
#include "engine/ui/Image.h"

#include "engine/render/RenderSystem.h"

namespace sw {

SW_COMPONENT(Image)

void Image::DrawUi(DrawContext& context, Rect rect) {
  float fill = Clamp01(fillAmount);
  Color c = DrawnColor();
  if (fill <= 0 || c.a <= 0 || rect.w <= 0 || rect.h <= 0) return;
  if (sprite.empty()) {
    context.backend.FillRect({rect.x, rect.y, rect.w * fill, rect.h}, c);
    return;
  }
  // Asks for the full rect's size even when partly filled, rounded to the nearest pixel: 63.5 asks
  // for 64.
  TextureHandle t = context.system.Sprites().Get(sprite, int(rect.w + 0.5f), int(rect.h + 0.5f));
  if (!t) return;
  if (fill < 1)
    context.backend.DrawTexturePart(t, rect, fill, c);
  else
    context.backend.DrawTexture(t, rect, 0, {}, false, false, c);
}

}  // namespace sw
