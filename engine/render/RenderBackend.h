// What drawing needs from a backend: textures (sprites rasterised at the size they are shown, rendered
// text) and a few draw calls, all in logical screen pixels of the picture (origin top left).
// The SDL backend draws to the window or into memory; NullRenderBackend draws nothing (tests).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace sw {

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
};

struct TextureHandle {
  uint32_t id = 0;  // 0: none
  int width = 0, height = 0;
  explicit operator bool() const { return id != 0; }
};

enum class TextAlign { Left, Center, Right };

// One run of text in one style; rich text is a list of runs.
struct TextRun {
  std::string text;  // UTF-8
  Color color = Color::White();
  int size = 32;  // pixel size of the font
  bool bold = false;
};

struct TextRequest {
  std::vector<TextRun> runs;
  float wrapWidth = 0;  // 0: no wrapping
  TextAlign align = TextAlign::Left;
};

// An image read from its file and rasterised but not yet a texture (the SDL backend's holds a surface).
class DecodedImage {
 public:
  virtual ~DecodedImage() = default;
  std::string problem;  // why the file could not be read, for the caller to log; empty when it was
};

// Reads and rasterises an image as LoadImage would, on any thread, several at once: null when the file
// is missing, a DecodedImage with a problem when it is unreadable. A plain function, so a job running it
// needs nothing of the backend that gave it.
using ImageReader = std::unique_ptr<DecodedImage> (*)(const std::string& path, int width, int height);

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // An image file (SVG rasterised to fit width × height, keeping its aspect; PNG at its own size when
  // both are 0). Empty when the file is missing (quietly: the caller says what was missing) or unreadable
  // (logged). Sprites go through the RenderSystem's SpriteCache rather than here.
  virtual TextureHandle LoadImage(const std::string& path, int width, int height) = 0;
  // The runs laid out on lines (wrapped at wrapWidth, at spaces and between CJK characters; '\n' breaks),
  // each line aligned within the widest one. The caller owns the texture and releases it. Empty when
  // there is nothing to draw or no font.
  virtual TextureHandle RenderText(const TextRequest& request) = 0;
  // Loading in two steps, so that rasterising runs on worker threads and only the texture is made on the
  // drawing thread (MakeTexture, with what the reader gave). Null: this backend loads with LoadImage only.
  virtual ImageReader OffThreadReader() const { return nullptr; }
  virtual TextureHandle MakeTexture(std::unique_ptr<DecodedImage> image) {
    (void)image;
    return {};
  }
  // Releasing an empty or already released handle does nothing.
  virtual void Release(TextureHandle texture) = 0;

  virtual void BeginFrame(Color clear) = 0;
  // `pivot` is in destination pixels from the rectangle's top left; rotation is counter-clockwise.
  virtual void DrawTexture(TextureHandle texture, Rect destination, float rotationDegrees, Vec2 pivot,
                           bool flipX, bool flipY, Color tint) = 0;
  // Horizontal fill, for bars: `destination` is the whole bar; its left `fraction` (0..1) shows the left
  // `fraction` of the texture.
  virtual void DrawTexturePart(TextureHandle texture, Rect destination, float fraction, Color tint) = 0;
  virtual void FillRect(Rect rect, Color color) = 0;
  virtual void DrawLine(Vec2 from, Vec2 to, Color color) = 0;
  virtual void EndFrame() = 0;
  // Draw calls since the last BeginFrame (a call that draws nothing, e.g. an empty handle, is not one).
  virtual int DrawCalls() const = 0;
};

}  // namespace sw
