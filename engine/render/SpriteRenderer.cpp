#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSystem.h"

namespace sw {

SW_COMPONENT(SpriteRenderer)

namespace {
// The size the sprite is rasterised at: its drawn size without the clip's scale, in whole pixels.
void RasterSize(const SpriteRenderer& s, Vec2 scale, float ppu, int& w, int& h) {
  w = int(std::lround(std::fabs(s.size.x * scale.x) * ppu));
  h = int(std::lround(std::fabs(s.size.y * scale.y) * ppu));
}
}  // namespace

Rect SpriteRenderer::ScreenRect(const DrawContext& context) const {
  Vec2 scale = Object().LossyScale();
  int rasterW, rasterH;
  RasterSize(*this, scale, context.PixelsPerUnit(), rasterW, rasterH);
  // Whole raster pixels: a sprite that is not being scaled by a clip is copied one to one.
  float w = float(rasterW) * std::fabs(animated.scale.x);
  float h = float(rasterH) * std::fabs(animated.scale.y);
  Vec2 c = context.WorldToScreen(Object().Position());
  return {c.x - w / 2, c.y - h / 2, w, h};
}

void SpriteRenderer::Draw(DrawContext& context) {
  const std::string& name = ShownSprite();
  Color tint = color * animated.color;
  if (name.empty() || tint.a <= 0) return;
  Rect r = ScreenRect(context);
  if (r.w < 0.5f || r.h < 0.5f) return;
  // Off the picture (with room for any rotation): no draw call.
  float reach = 0.5f * (r.w + r.h);
  float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
  if (cx + reach < 0 || cy + reach < 0 || cx - reach > Screen::kReferenceWidth ||
      cy - reach > Screen::kReferenceHeight)
    return;

  // Rasterised at the size without the clip's scale, so a pulsing clip does not rasterise every frame.
  Vec2 scale = Object().LossyScale();
  int rasterW, rasterH;
  RasterSize(*this, scale, context.PixelsPerUnit(), rasterW, rasterH);
  TextureHandle texture = context.system.Sprites().Get(name, rasterW, rasterH);
  if (!texture) return;
  bool mirrorX = flipX != (scale.x * animated.scale.x < 0);
  bool mirrorY = flipY != (scale.y * animated.scale.y < 0);
  context.backend.DrawTexture(texture, r, Object().Rotation() + animated.rotation, {r.w / 2, r.h / 2},
                              mirrorX, mirrorY, tint);
}

}  // namespace sw
