#include "engine/render/BarRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/RenderSystem.h"

namespace sw {

SW_COMPONENT(BarRenderer)

void BarRenderer::Draw(DrawContext& context) {
  const SceneObject::Pose pose = Object().WorldPose();
  // Whole pixels, as a sprite's: both parts are rasterised once at the whole bar's size.
  const float ppu = context.PixelsPerUnit();
  const int w = RoundSize(std::fabs(size.x * pose.scale.x) * ppu);
  const int h = RoundSize(std::fabs(size.y * pose.scale.y) * ppu);
  if (w < 1 || h < 1) return;
  // Most bars of a big level are off the picture: told apart first about the object itself, with
  // room for the offset, before the turn that places the bar is worked out.
  const Vec2 off{offset.x * pose.scale.x, offset.y * pose.scale.y};
  const float reach = 0.5f * float(w + h);
  if (OffPicture(context.WorldToScreen(pose.position), reach + ppu * (std::fabs(off.x) + std::fabs(off.y))))
    return;
  // The centre as a child at `offset` would have it.
  const float turn = pose.rotation * kDegToRad, c = std::cos(turn), s = std::sin(turn);
  const Vec2 at = context.WorldToScreen(
      {pose.position.x + off.x * c - off.y * s, pose.position.y + off.x * s + off.y * c, pose.position.z});
  if (OffPicture(at, reach)) return;

  const Rect whole{at.x - float(w) / 2, at.y - float(h) / 2, float(w), float(h)};
  const bool mirrorX = pose.scale.x < 0, mirrorY = pose.scale.y < 0;
  SpriteCache& sprites = context.system.Sprites();
  if (!back.empty())
    if (TextureHandle t = sprites.Get(back, w, h, backMemo_))
      context.backend.DrawTexture(t, whole, pose.rotation, {whole.w / 2, whole.h / 2}, mirrorX, mirrorY,
                                  Color::White());

  // The fill keeps the bar's left end (its right one on screen when mirrored) and turns about the
  // bar's centre, so it lies on the back whatever the object's pose.
  const float shown = float(w) * std::clamp(fill, 0.0f, 1.0f);
  if (fillSprite.empty() || shown < 0.5f) return;
  TextureHandle t = sprites.Get(fillSprite, w, h, fillMemo_);
  if (!t) return;
  Rect part = whole;
  part.w = shown;
  if (mirrorX) part.x += whole.w - shown;
  context.backend.DrawTexture(t, part, pose.rotation, {at.x - part.x, whole.h / 2}, mirrorX, mirrorY,
                              Color::White());
}

}  // namespace sw
