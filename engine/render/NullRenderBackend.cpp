#include "engine/render/NullRenderBackend.h"

#include <cmath>
#include <fstream>

#include "engine/render/TextLayout.h"

namespace sw {
namespace {
class MadeUpMetrics : public TextMeasure {
 public:
  float Width(const TextRun& style, std::string_view text) override {
    // Summed in font sizes and scaled at the end: two Latin letters and one CJK character at size
    // 32 give (0.5 + 0.5 + 1) * 32 = 64.
    float w = 0;
    for (size_t i = 0; i < text.size();)
      w += TextLayout::IsCjk(TextLayout::NextCodePoint(text, i)) ? 1.0f : 0.5f;
    return w * float(style.size);
  }
  float LineHeight(const TextRun& style) override { return 1.45f * float(style.size); }
  float Ascent(const TextRun& style) override { return 1.16f * float(style.size); }
};
}  // namespace

TextureHandle NullRenderBackend::Make(int width, int height) {
  TextureHandle t{nextId_++, width, height};
  // Ids start at 1, so slot 0 stays false and an empty handle is never live.
  if (live_.size() <= t.id) live_.resize(size_t(t.id) + 1);
  live_[t.id] = true;
  ++liveCount_;
  return t;
}

TextureHandle NullRenderBackend::LoadImage(const std::string& path, int width, int height) {
  if (!std::ifstream(path).good()) return {};
  ++counts_.imagesLoaded;
  return Make(width > 0 ? width : 64, height > 0 ? height : 64);
}

TextureHandle NullRenderBackend::RenderText(const TextRequest& request) {
  MadeUpMetrics metrics;
  TextLayoutResult layout = TextLayout::Lay(request, metrics);
  if (layout.lines.empty() || layout.width <= 0) return {};
  ++counts_.textRenders;
  // Rounded up so that a fractional width still fits: 40.5 becomes 41.
  return Make(int(std::ceil(layout.width)), int(std::ceil(layout.height)));
}

void NullRenderBackend::Release(TextureHandle texture) {
  if (texture.id < live_.size() && live_[texture.id]) {
    live_[texture.id] = false;
    --liveCount_;
    ++counts_.released;
  }
}

void NullRenderBackend::BeginFrame(Color clear) {
  clear_ = clear;
  drawCalls_ = 0;
  textureChanges_ = 0;
  lastTexture_ = UINT32_MAX;
  ++counts_.frames;
}

void NullRenderBackend::Count(TextureHandle texture) {
  if (texture.id >= live_.size() || !live_[texture.id]) return;
  ++drawCalls_;
  ++counts_.totalDrawCalls;
  Change(texture.id);
}

void NullRenderBackend::Change(uint32_t texture) {
  if (texture != lastTexture_) ++textureChanges_;
  lastTexture_ = texture;
}

void NullRenderBackend::DrawTexture(TextureHandle texture, Rect, float, Vec2, bool, bool, Color) {
  Count(texture);
}
void NullRenderBackend::DrawTexturePart(TextureHandle texture, Rect, float, Color) { Count(texture); }
void NullRenderBackend::FillRect(Rect, Color) {
  ++drawCalls_;
  ++counts_.totalDrawCalls;
  Change(0);
}
void NullRenderBackend::DrawLine(Vec2, Vec2, Color) {
  ++drawCalls_;
  ++counts_.totalDrawCalls;
  Change(0);
}

}  // namespace sw
