// Draws a bar over its object in one drawable: a back sprite and on it a fill sprite whose width is
// `fill` (0..1) of the whole, shrinking towards its left end. An enemy's health bar, without the two
// child objects (and two more visits per frame) that sprites of their own would cost.
//
//   { "type": "BarRenderer", "back": "ui/health_bar_back", "fillSprite": "ui/health_bar_fill",
//     "size": [0.48, 0.07], "offset": [0, 0.372], "sortingOrder": 21 }
//
// `size` is the whole bar in world units and `offset` its centre from the object, both before the
// object's scale and rotation, as a child's would be. The fill draws right after the back; an Animator
// on the object does not touch the bar (its clips are the body's).
#pragma once
#include <string>

#include "engine/data/Declaration.h"
#include "engine/render/Drawable.h"
#include "engine/render/SpriteCache.h"

namespace sw {

class BarRenderer : public Drawable {
 public:
  Vec2 size{1, 0.12f};
  Vec2 offset{0, 0};
  float fill = 1;
  Name back, fillSprite;  // last: read only for a bar that can show

  void Draw(DrawContext& context) override;

  static void Declare(Declaration<BarRenderer>& d) {
    d.Field("back", &BarRenderer::back)
        .Field("fillSprite", &BarRenderer::fillSprite)
        .Field("size", &BarRenderer::size)
        .Field("offset", &BarRenderer::offset)
        .Field("sortingOrder", &BarRenderer::sortingOrder)
        .Field("fill", &BarRenderer::fill);
  }

 private:
  SpriteCache::Memo backMemo_, fillMemo_;
};

}  // namespace sw
