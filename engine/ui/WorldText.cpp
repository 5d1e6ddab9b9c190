/*
 * Draws a cached text texture at the object's screen position, rendering it again only when what
 * it was made from differs.
 */
#include "engine/ui/WorldText.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Label.h"

namespace sw {

SW_COMPONENT(WorldText)

int WorldText::PixelSize(float pixelsPerUnit) const {
  // At least 1, so text seen from far away never asks for size zero.
  return std::clamp(int(std::lround(float(fontSize) * kUnitsPerFontSize * pixelsPerUnit)), 1,
                    Label::kMaxFontSize);
}

void WorldText::Draw(DrawContext& context) {
  if (text.empty() || fontSize <= 0 || color.a <= 0) return;
  int size = PixelSize(context.PixelsPerUnit());
  // Colour and anchor are left out because they apply only when the finished texture is drawn.
  if (!texture_.HeldFor(context) || text != renderedText_ || size != renderedSize_ ||
      alignment != renderedAlign_) {
    renderedText_ = text;
    renderedSize_ = size;
    renderedAlign_ = alignment;
    TextRequest request;
    request.align = alignment;
    TextRun run;
    run.text = text;
    run.size = size;
    request.runs.push_back(std::move(run));
    texture_.Render(context, request);
  }
  TextureHandle t = texture_.Handle();
  if (!t) return;
  Vec2 at = context.WorldToScreen(Object().Position());
  Vec2 f = AnchorFraction(anchor);
  // Rounded to whole pixels: a 101 wide block centred on 400 starts at 349.5, drawn from 350.
  Rect box{std::round(at.x - float(t.width) * f.x), std::round(at.y - float(t.height) * f.y), float(t.width),
           float(t.height)};
  context.backend.DrawTexture(t, box, 0, {}, false, false, color);
}

}  // namespace sw
