/*
 * Renders the text's colours into the texture, so here, unlike in Label, a colour change needs a
 * new render and Tint leaves the RGB out. The parse is cached separately from the render:
 * revealing one more character renders again but does not parse again.
 */
#include "engine/ui/RichLabel.h"

namespace sw {

SW_COMPONENT(RichLabel)

TextRun RichLabel::RichBase() const {
  TextRun base = BaseStyle();
  base.color = {color.r, color.g, color.b, 1};  // markup colours replace it; alpha is a tint
  return base;
}

const RichText& RichLabel::Parsed() const {
  TextRun base = RichBase();
  bool same = parsedFor_.valid && parsedFor_.text == text && parsedFor_.base.color == base.color &&
              parsedFor_.base.size == base.size && parsedFor_.base.bold == base.bold;
  if (!same) {
    parsed_ = RichText::Parse(text, base);
    parsedFor_ = {text, base, true};
  }
  return parsed_;
}

bool RichLabel::Changed() const {
  Color rgb{color.r, color.g, color.b, 1};
  return Label::Changed() || rgb != renderedColor_ || visibleCharacters != renderedVisible_;
}

void RichLabel::Remember() {
  Label::Remember();
  renderedColor_ = {color.r, color.g, color.b, 1};
  renderedVisible_ = visibleCharacters;
}

void RichLabel::BuildRequest(TextRequest& request) const {
  // A copy, because LimitVisible splits and hides runs while the cached parse has to stay whole.
  request.runs = Parsed().runs;
  RichText::LimitVisible(request.runs, visibleCharacters);
}

Color RichLabel::Tint() const { return Color{1, 1, 1, color.a} * tint; }

}  // namespace sw
