// Image: a sprite stretched over its rect, or a plain colour when it has no sprite, multiplied by
// `color` (and a button's tint). `fillAmount` (0..1) shows only the left part, for bars: health, loading,
// a slider's fill. A raycast target by default, so a panel blocks clicks to what lies behind it.
//
//   { "type": "Image", "sprite": "ui/health_bar_fill", "color": "#6cc063", "fillAmount": 0.5 }
//   { "type": "Image", "color": [0, 0, 0, 0.6] }                       // a dimmed backdrop
//   { "type": "Image", "sprite": "backgrounds/story", "cover": true }   // its shape kept, mirrored round
#pragma once
#include <string>

#include "engine/ui/UiGraphic.h"

namespace sw {

class Image : public UiGraphic {
 public:
  std::string sprite;  // path under assets/sprites without extension: "ui/pause"; empty: plain colour
  float fillAmount = 1;
  // A backdrop that keeps its art's shape on any screen: mirrored copies cover what it does not.
  bool cover = false;

  void SetFillAmount(float amount) { fillAmount = Clamp01(amount); }
  void DrawUi(DrawContext& context, Rect screenRect) override;

  static void Declare(Declaration<Image>& d) {
    DeclareGraphic(d);
    d.Field("sprite", &Image::sprite)
        .Field("fillAmount", &Image::fillAmount)
        .Field("cover", &Image::cover)
        .Operation("SetFillAmount", &Image::SetFillAmount);
  }
};

}  // namespace sw
