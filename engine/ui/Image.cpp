#include "engine/ui/Image.h"

#include <cmath>

#include "engine/platform/Screen.h"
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
  TextureHandle t = context.system.Sprites().Get(sprite, int(rect.w + 0.5f), int(rect.h + 0.5f));
  if (!t) return;
  if (fill < 1) {
    context.backend.DrawTexturePart(t, rect, fill, c);
  } else if (const float scale = Screen::PixelScale(); cover && t.width > 0 && t.height > 0 &&
                                                       (float(t.width) + 1 < rect.w * scale ||
                                                        float(t.height) + 1 < rect.h * scale)) {
    // The sprite keeps its shape (the rasterising fitted it into the rect): centred, with mirrored copies
    // beside it that meet it edge to edge, over the rest of the rect and a little past it.
    const float w = float(t.width) / scale, h = float(t.height) / scale;
    const float x0 = rect.x + (rect.w - w) / 2, y0 = rect.y + (rect.h - h) / 2;
    const int across = int(std::ceil((rect.w - w) / 2 / w)), down = int(std::ceil((rect.h - h) / 2 / h));
    for (int j = -down; j <= down; ++j)
      for (int i = -across; i <= across; ++i)
        context.backend.DrawTexture(t, {x0 + float(i) * w, y0 + float(j) * h, w, h}, 0, {}, i % 2 != 0,
                                    j % 2 != 0, c);
  } else {
    context.backend.DrawTexture(t, rect, 0, {}, false, false, c);
  }
}

}  // namespace sw
