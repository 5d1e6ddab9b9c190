// The backend of tests and headless runs without a screenshot: it draws nothing but counts what it was
// asked to do, so tests and benchmarks can read how many textures were made and how many draw calls a
// frame cost. Images "load" when their file exists; text sizes come from the real layout with made-up
// metrics (half the font size per Latin character, the full size per CJK character).
#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace sw {

class NullRenderBackend : public RenderBackend {
 public:
  struct Counts {
    int imagesLoaded = 0;  // successful LoadImage calls
    int textRenders = 0;   // RenderText calls that made a texture
    int released = 0;
    int frames = 0;
    long totalDrawCalls = 0;
  };

  TextureHandle LoadImage(const std::string& path, int width, int height) override;
  TextureHandle RenderText(const TextRequest& request) override;
  void Release(TextureHandle texture) override;
  void BeginFrame(Color clear) override;
  void DrawTexture(TextureHandle texture, Rect destination, float rotationDegrees, Vec2 pivot, bool flipX,
                   bool flipY, Color tint) override;
  void DrawTexturePart(TextureHandle texture, Rect destination, float fraction, Color tint) override;
  void FillRect(Rect rect, Color color) override;
  void DrawLine(Vec2 from, Vec2 to, Color color) override;
  void EndFrame() override {}
  int DrawCalls() const override { return drawCalls_; }
  // Of this frame's draw calls, those that drew with another texture than the call before (a fill or a
  // line counts as a texture of its own): what a backend that batches runs of one texture would issue.
  int TextureChanges() const { return textureChanges_; }

  const Counts& GetCounts() const { return counts_; }
  int LiveTextures() const { return liveCount_; }
  Color LastClear() const { return clear_; }

 private:
  TextureHandle Make(int width, int height);
  void Count(TextureHandle texture);
  void Change(uint32_t texture);

  Counts counts_;
  int drawCalls_ = 0;
  int textureChanges_ = 0;
  uint32_t lastTexture_ = UINT32_MAX;
  uint32_t nextId_ = 1;
  // By id (ids only grow): whether the texture is live. A bit each, so every draw call's check is a
  // read, not a hash.
  std::vector<bool> live_;
  int liveCount_ = 0;
  Color clear_;
};

}  // namespace sw
