#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/RenderSystem.h"

namespace sw {

SW_COMPONENT(SpriteRenderer)

namespace {
// The size the sprite is rasterised at: its drawn size without the clip's scale, in whole pixels.
void RasterSize(const SpriteRenderer& s, Vec2 scale, float ppu, int& w, int& h) {
  w = RoundSize(std::fabs(s.size.x * scale.x) * ppu);
  h = RoundSize(std::fabs(s.size.y * scale.y) * ppu);
}
}  // namespace

Rect SpriteRenderer::ScreenRect(const DrawContext& context) const {
  const SceneObject::Pose pose = Object().WorldPose();
  return ScreenRect(context, pose.position, pose.scale);
}

Rect SpriteRenderer::ScreenRect(const DrawContext& context, Vec3 position, Vec2 scale) const {
  int rasterW, rasterH;
  RasterSize(*this, scale, context.PixelsPerUnit(), rasterW, rasterH);
  // Whole raster pixels: a sprite that is not being scaled by a clip is copied one to one.
  float w = float(rasterW) * std::fabs(animated.scale.x);
  float h = float(rasterH) * std::fabs(animated.scale.y);
  Vec2 c = context.WorldToScreen(position);
  return {c.x - w / 2, c.y - h / 2, w, h};
}

void SpriteRenderer::Draw(DrawContext& context) {
  const SceneObject::Pose pose = Object().WorldPose();
  // Off the picture (with room for any rotation): no draw call. Most sprites of a big level are, so
  // they are told apart first, before the names are read, on their unrounded size (a pixel wider than
  // the rounded one can be).
  const float ppu = context.PixelsPerUnit();
  const Vec2 at = context.WorldToScreen(pose.position);
  const float ax = std::fabs(animated.scale.x), ay = std::fabs(animated.scale.y);
  const float most =
      0.5f * ppu * (std::fabs(size.x * pose.scale.x) * ax + std::fabs(size.y * pose.scale.y) * ay) +
      0.25f * (ax + ay) + 1;
  if (OffPicture(at, most)) return;
  const Name& name = ShownSprite();
  Color tint = color * animated.color;
  if (name.empty() || tint.a <= 0) return;
  Rect r = ScreenRect(context, pose.position, pose.scale);
  if (r.w < 0.5f || r.h < 0.5f) return;
  if (OffPicture({r.x + r.w / 2, r.y + r.h / 2}, 0.5f * (r.w + r.h))) return;

  // Rasterised at the size without the clip's scale, so a pulsing clip does not rasterise every frame.
  int rasterW, rasterH;
  RasterSize(*this, pose.scale, context.PixelsPerUnit(), rasterW, rasterH);
  TextureHandle texture = context.system.Sprites().Get(name, rasterW, rasterH, memo_);
  if (!texture) return;
  bool mirrorX = flipX != (pose.scale.x * animated.scale.x < 0);
  bool mirrorY = flipY != (pose.scale.y * animated.scale.y < 0);
  const float rotation = pose.rotation + animated.rotation;
  context.backend.DrawTexture(texture, r, rotation, {r.w / 2, r.h / 2}, mirrorX, mirrorY, tint);
  if (coverView && rotation == 0) DrawMirrors(context, texture, r, mirrorX, mirrorY, tint);
}

// A backdrop on a screen wider or taller than its art: mirrored copies beside it meet it edge to edge
// (each seam shows the same pixels on both sides), so the picture goes on with no gap and nothing
// stretched. Only the copies that reach the picture are drawn.
void SpriteRenderer::DrawMirrors(DrawContext& context, TextureHandle texture, Rect r, bool mirrorX,
                                 bool mirrorY, Color tint) {
  const float width = Screen::LogicalWidth(), height = Screen::LogicalHeight();
  const int left = int(std::ceil(r.x / r.w)), right = int(std::ceil((width - r.x - r.w) / r.w));
  const int up = int(std::ceil(r.y / r.h)), down = int(std::ceil((height - r.y - r.h) / r.h));
  for (int j = -std::max(up, 0); j <= std::max(down, 0); ++j)
    for (int i = -std::max(left, 0); i <= std::max(right, 0); ++i) {
      if (i == 0 && j == 0) continue;
      Rect copy{r.x + float(i) * r.w, r.y + float(j) * r.h, r.w, r.h};
      context.backend.DrawTexture(texture, copy, 0, {r.w / 2, r.h / 2}, mirrorX != (i % 2 != 0),
                                  mirrorY != (j % 2 != 0), tint);
    }
}

}  // namespace sw
