// Label: a line or paragraph of plain text in its rect, wrapped to the rect's width when `wrap` is on,
// placed by `alignment`; with `shrinkToFit` a text larger than the rect is drawn smaller to fit it, in
// proportion (a long quest line in a narrow panel). The text is rendered to a texture only when the text,
// font size, bold, alignment or wrap width change; setting the same text every frame (as the translated
// labels do) costs no render. The colour is applied when drawing, so a colour change costs no render either.
//
//   { "type": "Label", "text": "Start", "fontSize": 48, "color": "#263042", "alignment": "MiddleCenter",
//     "wrap": true, "bold": false, "shrinkToFit": false }
//
// Font sizes are pixels of the 1920 × 1080 reference picture. Labels are not raycast targets unless asked.
// A phone shows the reference picture small: text a player must read is drawn at kReadableSize or more
// (after shrinking), checked over every scene by a data test; a text only there to be looked at (a big
// title's ornament) says `"decorative": true`.
#pragma once
#include <string>

#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextTexture.h"
#include "engine/ui/UiGraphic.h"

namespace sw {

class Label : public UiGraphic {
 public:
  static constexpr int kMaxFontSize = 512;  // beyond is a typo in the data, and a huge texture
  static constexpr float kReadableSize = 30;  // 11 pt on a phone in landscape

  Label() { raycastTarget = false; }

  std::string text;
  int fontSize = 32;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  bool bold = false;
  bool shrinkToFit = false;
  bool decorative = false;  // not read, only seen: exempt from the readable size

  // Costs nothing when the text is the same (no copy, no render).
  void SetText(const std::string& value) {
    if (text != value) text = value;
  }
  void DrawUi(DrawContext& context, Rect screenRect) override;
  void OnDestroy() override { texture_.Release(); }

  // The texture of the last render and how many renders this label has made.
  TextureHandle Texture() const { return texture_.Handle(); }
  int RenderCount() const { return texture_.RenderCount(); }
  // The size its smallest letters were drawn at the last time (reference pixels, after any shrinking and
  // <size> markup); 0 before it drew any text.
  float DrawnFontSize() const { return drawnFontSize_; }

  static void Declare(Declaration<Label>& d) { DeclareLabel(d); }

 protected:
  template <class T>
  static void DeclareLabel(Declaration<T>& d) {
    DeclareGraphic(d);
    d.Field("text", &Label::text)
        .Field("fontSize", &Label::fontSize)
        .Field("alignment", &Label::alignment)
        .Field("wrap", &Label::wrap)
        .Field("bold", &Label::bold)
        .Field("shrinkToFit", &Label::shrinkToFit)
        .Field("decorative", &Label::decorative)
        .Operation("SetText", &Label::SetText);
  }
  // The style of text outside any markup.
  TextRun BaseStyle() const;
  // Whether what would be rendered now differs from the last render, and how to make the request.
  virtual bool Changed() const;
  virtual void Remember();
  virtual void BuildRequest(TextRequest& request) const;
  virtual Color Tint() const { return DrawnColor(); }

  float wrapWidth_ = 0;  // of the rect being drawn

 private:
  struct Rendered {
    std::string text;
    int fontSize = 0;
    bool bold = false;
    TextAlign align = TextAlign::Left;
    float wrapWidth = 0;
  } rendered_;
  TextTexture texture_;
  float smallestRun_ = 0;  // of the last render
  float drawnFontSize_ = 0;
};

}  // namespace sw
