// Drawing with SDL2's renderer: to a window's renderer (GPU, letterboxed by SDL_RenderSetLogicalSize),
// or into memory with the software renderer for headless screenshots and benchmarks. SVG sprites are
// rasterised by SDL_image at the size asked, PNGs loaded as they are; a window's backend lets the sprite
// cache rasterise them on worker threads (OffThreadReader), an offscreen one loads them as they are
// asked for, so a screenshot holds every sprite its frame drew; text is SDL_ttf in Noto Sans CJK
// (its Simplified Chinese face, which also holds the Latin letters): one open font per face (regular,
// bold) whose size is set as each run asks, since every open font of a CJK face holds about a megabyte of
// its tables. Finding the face and opening it takes tens of milliseconds: the application starts that
// on a thread of its own while the window opens (PrepareFonts), and the first text takes the result.
//
//   auto backend = SdlRenderBackend::CreateOffscreen(1920, 1080);
//   ... draw frames ...
//   backend->SavePng("out.png");
#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace sw {

class SdlRenderBackend : public RenderBackend {
 public:
  struct FontFiles {
    std::string regular, bold;          // bold may be empty: the regular face is emboldened
    std::vector<std::string> searched;  // for the error message when nothing was found
  };

  // Draws with `renderer`, which stays the caller's.
  explicit SdlRenderBackend(SDL_Renderer* renderer);
  // A memory picture of width × height drawn by the software renderer; null (logged) on failure.
  static std::unique_ptr<SdlRenderBackend> CreateOffscreen(int width, int height);
  // The picture takes the shape of what `renderer` draws on: its pixels become the Screen's display size
  // and the renderer's logical size is the Screen's logical picture, so nothing is barred. Made at the
  // start and again whenever the window's size changes.
  static void FitPicture(SDL_Renderer* renderer);
  ~SdlRenderBackend() override;
  SdlRenderBackend(const SdlRenderBackend&) = delete;
  SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

  SDL_Renderer* Renderer() const { return renderer_; }
  // The memory picture of an offscreen backend (null otherwise).
  SDL_Surface* Surface() const { return surface_; }
  // Writes the last drawn frame of an offscreen backend as a PNG, scaled down to `width` when that is
  // given; false (logged) on failure.
  bool SavePng(const std::string& path, int width = 0) const;

  // Noto Sans CJK: a copy shipped in `bundledFolder` (if given), Debian's files, Android's system fonts,
  // then fontconfig.
  static FontFiles FindFonts(const std::string& bundledFolder = "");
  // Finds and opens the fonts, as the first text of a backend looking in `bundledFolder` would, on a thread
  // started now; that backend takes them (waiting if they are not open yet). DiscardPreparedFonts closes
  // them if no backend took them (a run that ended before its first text). Main thread only.
  static void PrepareFonts(const std::string& bundledFolder);
  static void DiscardPreparedFonts();
  // A folder to look in first (the assets' fonts/ folder: a phone without the system font can ship one).
  void LookForFontsIn(std::string folder) { fontFolder_ = std::move(folder); }
  // Uses these font files instead of looking (tests; a missing file gives the missing-font error).
  void SetFontFiles(FontFiles files);

  TextureHandle LoadImage(const std::string& path, int width, int height) override;
  // The SVG file rasterised to fit width × height, keeping its aspect, as LoadImage and the off-thread
  // reader do it: a big picture (a full-screen background) in horizontal bands on several threads at
  // once. Null, with SDL's error, when the file cannot be read. The caller frees the surface.
  static SDL_Surface* RasteriseSvg(const std::string& path, int width, int height);
  // Rasterising off the drawing thread: on for a window, off for an offscreen picture unless asked.
  void SetImagesOffThread(bool on) { imagesOffThread_ = on; }
  ImageReader OffThreadReader() const override;
  // The reader a window's backend gives (for rasterising ahead, before there is one).
  static ImageReader FileReader();
  TextureHandle MakeTexture(std::unique_ptr<DecodedImage> image) override;
  TextureHandle RenderText(const TextRequest& request) override;
  void Release(TextureHandle texture) override;
  void BeginFrame(Color clear) override;
  void DrawTexture(TextureHandle texture, Rect destination, float rotationDegrees, Vec2 pivot, bool flipX,
                   bool flipY, Color tint) override;
  void DrawTexturePart(TextureHandle texture, Rect destination, float fraction, Color tint) override;
  void FillRect(Rect rect, Color color) override;
  void DrawLine(Vec2 from, Vec2 to, Color color) override;
  void EndFrame() override;
  int DrawCalls() const override { return drawCalls_; }
  size_t TextureCount() const { return textures_.size(); }

  // The font of a run at its size (null when there is no font), to be used before the next call: the
  // face's one open font is set to the size asked. Kept until the backend goes.
  TTF_Font* Font(int size, bool bold);
  // Fonts open now (at most one per face: regular and bold).
  size_t OpenFontCount() const;

 private:
  TextureHandle Adopt(SDL_Surface* surface);
  SDL_Texture* Find(TextureHandle texture) const;
  bool FontsReady();
  struct OpenFont {
    TTF_Font* font = nullptr;
    int size = 0;
    bool tried = false;  // a file that does not open is reported once
  };
  OpenFont& FaceFont(bool bold);

  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // offscreen only: owned with the renderer
  bool ownsRenderer_ = false;
  bool software_ = false;
  bool imagesOffThread_ = true;
  bool ttfStarted_ = false;
  std::unordered_map<uint32_t, SDL_Texture*> textures_;
  std::unordered_set<uint32_t> opaque_;  // textures with no transparent pixel
  uint32_t nextId_ = 1;
  int drawCalls_ = 0;

  bool fontsLooked_ = false;
  bool fontsMissing_ = false;
  FontFiles fontFiles_;
  std::string fontFolder_;
  int regularFace_ = 0, boldFace_ = 0;
  bool fontFilesGiven_ = false;  // SetFontFiles: not the prepared ones
  OpenFont regular_, bold_;
  std::string scratch_;  // text measured or rendered must end in a NUL
};

}  // namespace sw
