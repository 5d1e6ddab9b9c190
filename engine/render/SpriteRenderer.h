// Draws one sprite at its object's world position, rotation and scale, centred there:
//
//   { "type": "SpriteRenderer", "sprite": "buildings/turret", "size": [1.2, 1.2], "sortingOrder": 10,
//     "color": [1, 1, 1, 0.5], "flipX": false, "flipY": false, "coverView": false }
//
// `size` is the drawn size in world units before the object's scale (default 1 × 1: our sprites are
// square art, and the sprite README lists the size to show each at). The sprite is rasterised at the
// size it is shown and cached. An Animator on the same object adds its clip's colour, scale, rotation
// and sprite frame on top of these fields (see `animated`), so game code and clips never fight over
// the object's transform.
#pragma once
#include <string>

#include "engine/data/Declaration.h"
#include "engine/render/Drawable.h"
#include "engine/render/SpriteCache.h"

namespace sw {

// The names come last: a frame reads them only for a sprite that can show, and most of a big level's
// are off the picture.
class SpriteRenderer : public Drawable {
 public:
  Color color = Color::White();
  bool flipX = false, flipY = false;
  Vec2 size{1, 1};
  // A backdrop: where the view reaches past the sprite (a screen wider or taller than 16:9), mirrored
  // copies of it cover the rest.
  bool coverView = false;

  // Set by an Animator each frame; neutral otherwise.
  struct Animated {
    Color color = Color::White();
    Vec2 scale{1, 1};
    float rotation = 0;  // degrees, added to the object's
    Name sprite;  // a frame that replaces `sprite` while not empty
  } animated;
  Name sprite;

  void Draw(DrawContext& context) override;
  // The sprite drawn now (an animation frame, or `sprite`).
  const Name& ShownSprite() const { return animated.sprite.empty() ? sprite : animated.sprite; }
  // Where it is drawn, in logical screen pixels (before rotation).
  Rect ScreenRect(const DrawContext& context) const;

  static void Declare(Declaration<SpriteRenderer>& d) {
    d.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("size", &SpriteRenderer::size)
        .Field("coverView", &SpriteRenderer::coverView);
  }

 private:
  Rect ScreenRect(const DrawContext& context, Vec3 position, Vec2 scale) const;
  void DrawMirrors(DrawContext& context, TextureHandle texture, Rect r, bool mirrorX, bool mirrorY, Color tint);

  SpriteCache::Memo memo_;
};

}  // namespace sw
