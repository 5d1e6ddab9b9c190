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
#pragma once
#include <string>

#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextTexture.h"
#include "engine/ui/UiGraphic.h"

namespace sw {

class Label : public UiGraphic {
 public:
  static constexpr int kMaxFontSize = 512;  // beyond is a typo in the data, and a huge texture

  Label() { raycastTarget = false; }

  std::string text;
  int fontSize = 32;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  bool bold = false;
  bool shrinkToFit = false;

  // Costs nothing when the text is the same (no copy, no render).
  void SetText(const std::string& value) {
    if (text != value) text = value;
  }
  void DrawUi(DrawContext& context, Rect screenRect) override;
  void OnDestroy() override { texture_.Release(); }

  // The texture of the last render and how many renders this label has made.
  TextureHandle Texture() const { return texture_.Handle(); }
  int RenderCount() const { return texture_.RenderCount(); }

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
};

}  // namespace sw
