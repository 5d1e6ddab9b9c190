// Picture: a shown picture (a story scene, a card's art) fitted into its rect. With `keepAspect` the
// picture keeps its proportions and is centred, letterboxed inside the rect; otherwise it fills the rect.
//
//   { "type": "Picture", "sprite": "story/landing", "keepAspect": true }
#pragma once
#include <string>

#include "engine/ui/UiGraphic.h"

namespace sw {

class Picture : public UiGraphic {
 public:
  std::string sprite;
  bool keepAspect = true;

  void DrawUi(DrawContext& context, Rect screenRect) override;
  // Where the picture goes inside `rect` for a source of the given proportions.
  static Rect Fit(Rect rect, float sourceWidth, float sourceHeight);

  static void Declare(Declaration<Picture>& d) {
    DeclareGraphic(d);
    d.Field("sprite", &Picture::sprite).Field("keepAspect", &Picture::keepAspect);
  }
};

}  // namespace sw
