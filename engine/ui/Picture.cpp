#include "engine/ui/Picture.h"

#include <cmath>

#include "engine/render/RenderSystem.h"

namespace sw {

SW_COMPONENT(Picture)

Rect Picture::Fit(Rect rect, float sourceWidth, float sourceHeight) {
  if (sourceWidth <= 0 || sourceHeight <= 0) return rect;
  float scale = std::min(rect.w / sourceWidth, rect.h / sourceHeight);
  float w = sourceWidth * scale, h = sourceHeight * scale;
  return {rect.x + (rect.w - w) / 2, rect.y + (rect.h - h) / 2, w, h};
}

void Picture::DrawUi(DrawContext& context, Rect rect) {
  Color c = DrawnColor();
  if (sprite.empty() || c.a <= 0 || rect.w <= 0 || rect.h <= 0) return;
  // An SVG is rasterised to fit the size asked, keeping its proportions, and a PNG comes at its own
  // size: either way the texture's sides give the picture's aspect.
  TextureHandle t = context.system.Sprites().Get(sprite, int(std::lround(rect.w)), int(std::lround(rect.h)));
  if (!t) return;
  Rect at = keepAspect ? Fit(rect, float(t.width), float(t.height)) : rect;
  context.backend.DrawTexture(t, at, 0, {}, false, false, c);
}

}  // namespace sw
