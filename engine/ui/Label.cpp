#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>

namespace sw {

SW_COMPONENT(Label)

TextRun Label::BaseStyle() const {
  TextRun run;
  run.size = std::clamp(fontSize, 1, kMaxFontSize);
  run.bold = bold;
  return run;  // white: the colour is a tint when drawing
}

bool Label::Changed() const {
  // Only the horizontal alignment shapes the texture; a vertical change just moves it.
  return text != rendered_.text || fontSize != rendered_.fontSize || bold != rendered_.bold ||
         HorizontalAlign(alignment) != rendered_.align || wrapWidth_ != rendered_.wrapWidth;
}

void Label::Remember() {
  rendered_.text = text;
  rendered_.fontSize = fontSize;
  rendered_.bold = bold;
  rendered_.align = HorizontalAlign(alignment);
  rendered_.wrapWidth = wrapWidth_;
}

void Label::BuildRequest(TextRequest& request) const {
  TextRun run = BaseStyle();
  run.text = text;
  request.runs.push_back(std::move(run));
}

void Label::DrawUi(DrawContext& context, Rect rect) {
  wrapWidth_ = wrap ? std::max(1.0f, rect.w) : 0.0f;
  drawnFontSize_ = 0;
  if (text.empty() || fontSize <= 0) return;
  if (!texture_.HeldFor(context) || Changed()) {
    Remember();
    TextRequest request;
    request.wrapWidth = wrapWidth_;
    request.align = HorizontalAlign(alignment);
    BuildRequest(request);
    smallestRun_ = 0;
    for (const TextRun& run : request.runs)
      if (!run.text.empty() && (smallestRun_ == 0 || run.size < smallestRun_)) smallestRun_ = float(run.size);
    texture_.Render(context, request);
  }
  TextureHandle t = texture_.Handle();
  if (!t) return;
  Vec2 at = AnchorFraction(alignment);
  float width = float(t.width), height = float(t.height);
  float scale = 1;
  if (shrinkToFit && (width > rect.w || height > rect.h)) {
    scale = std::min(rect.w / width, rect.h / height);
    width *= scale;
    height *= scale;
  }
  drawnFontSize_ = smallestRun_ * scale;
  // Whole pixels keep the glyphs crisp.
  Rect box{std::round(rect.x + (rect.w - width) * at.x), std::round(rect.y + (rect.h - height) * at.y), width,
           height};
  context.backend.DrawTexture(t, box, 0, {}, false, false, Tint());
}

}  // namespace sw
