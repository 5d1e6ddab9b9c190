// WorldText: text standing in the world (the world grid's cell numbers), drawn with the world's sprites
// through the main camera at the object's position. `anchor` says which point of the text block sits on
// the position (MiddleCenter: the block is centred on it); `alignment` aligns the lines inside the block.
//
// Size: one unit of `fontSize` is a tenth of a world unit of line height, so a font size of 6 is 0.6
// world units: 60 logical pixels with the default camera (100 pixels per unit). The text is rendered at
// the pixel size it is shown, again only when the text, size or alignment change; the colour is a tint.
//
//   { "type": "WorldText", "text": "0", "fontSize": 6, "color": [1, 1, 1, 1], "anchor": "MiddleCenter",
//     "alignment": "Left", "sortingOrder": 0 }
//
// A text that is empty when it starts, or emptied by SetText, is not in the drawing lists at all (an
// enemy's damage number waits empty most of its life); SetText with a text brings it back. So once
// started, change `text` through SetText.
#pragma once
#include <string>

#include "engine/render/Drawable.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextTexture.h"

namespace sw {

class WorldText : public Drawable {
 public:
  static constexpr float kUnitsPerFontSize = 0.1f;

  std::string text;
  int fontSize = 6;
  Color color = Color::White();
  TextAnchor anchor = TextAnchor::MiddleCenter;
  TextAlign alignment = TextAlign::Left;

  void SetText(const std::string& value) {
    if (text != value) text = value;
    SetIdle(text.empty());
  }
  void Draw(DrawContext& context) override;
  void OnStart() override { SetIdle(text.empty()); }
  void OnDestroy() override { texture_.Release(); }

  // The pixel size the text is rendered at for a view of `pixelsPerUnit`.
  int PixelSize(float pixelsPerUnit) const;
  int RenderCount() const { return texture_.RenderCount(); }

  static void Declare(Declaration<WorldText>& d) {
    d.Field("text", &WorldText::text)
        .Field("fontSize", &WorldText::fontSize)
        .Field("color", &WorldText::color)
        .Field("anchor", &WorldText::anchor)
        .Field("alignment", &WorldText::alignment)
        .Field("sortingOrder", &WorldText::sortingOrder)
        .Operation("SetText", &WorldText::SetText);
  }

 private:
  TextTexture texture_;
  std::string renderedText_;
  int renderedSize_ = 0;
  TextAlign renderedAlign_ = TextAlign::Left;
};

}  // namespace sw
