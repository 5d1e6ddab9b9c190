// TextTexture: one rendered text kept as a texture. Its owner (a label) decides when the text changed and
// calls Render; drawing the same text again costs nothing. The texture belongs to the backend that made
// it: after the RenderSystem changed its backend the text is rendered anew, and the old texture (gone
// with its backend) is not released into the new one.
#pragma once
#include "engine/render/Drawable.h"

namespace sw {

class TextTexture {
 public:
  TextTexture() = default;
  TextTexture(const TextTexture&) = delete;
  TextTexture& operator=(const TextTexture&) = delete;
  ~TextTexture() { Release(); }

  // True when the texture held was made by the backend drawing now.
  bool HeldFor(const DrawContext& context) const {
    return owner_ == &context.backend && system_ == &context.system;
  }
  void Render(DrawContext& context, const TextRequest& request);
  void Release();
  TextureHandle Handle() const { return texture_; }
  int RenderCount() const { return renders_; }

 private:
  RenderSystem* system_ = nullptr;
  RenderBackend* owner_ = nullptr;
  TextureHandle texture_;
  int renders_ = 0;
};

}  // namespace sw
