#include "engine/render/sdl/SdlRenderBackend.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/TextLayout.h"

namespace sw {
namespace {

Uint8 Byte(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

bool Readable(const std::string& path) {
  if (path.empty()) return false;
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return false;
  SDL_RWclose(rw);
  return true;
}

#ifndef __ANDROID__
// fontconfig's answer for a pattern, or "" when it has none.
std::string FcMatch(const char* pattern) {
  std::string command = std::string("fc-match -f '%{file}' '") + pattern + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "";
  char buffer[1024];
  size_t n = fread(buffer, 1, sizeof buffer - 1, pipe);
  pclose(pipe);
  std::string file(buffer, n);
  // fontconfig answers every question with some font; only a CJK one will do.
  return file.find("CJK") != std::string::npos ? file : "";
}
#endif

// The Simplified Chinese face of a Noto Sans CJK collection (the file holds JP, KR, SC, TC, HK faces).
int SimplifiedChineseFace(const std::string& file) {
  TTF_Font* probe = TTF_OpenFontIndex(file.c_str(), 16, 0);
  if (!probe) return 0;
  long faces = TTF_FontFaces(probe);
  TTF_CloseFont(probe);
  for (long i = 0; i < faces; ++i) {
    TTF_Font* f = TTF_OpenFontIndex(file.c_str(), 16, i);
    if (!f) continue;
    const char* family = TTF_FontFaceFamilyName(f);
    bool sc = family && std::strstr(family, "CJK SC") && !std::strstr(family, "Mono");
    TTF_CloseFont(f);
    if (sc) return int(i);
  }
  return 0;
}

// `src` over `dst` at (x, y), both straight (not premultiplied) alpha, `src` faded by `alpha`. SDL's own
// blend onto a clear picture would darken the glyphs' soft edges, and a plain copy would cut a
// neighbour's overhang.
void BlitOver(SDL_Surface* src, SDL_Surface* dst, int x, int y, float alpha) {
  SDL_Surface* s = src->format->format == SDL_PIXELFORMAT_ARGB8888
                       ? src
                       : SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!s) return;
  for (int row = std::max(0, -y); row < s->h && y + row < dst->h; ++row) {
    const Uint32* from =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + row * s->pitch);
    Uint32* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + (y + row) * dst->pitch);
    for (int col = std::max(0, -x); col < s->w && x + col < dst->w; ++col) {
      Uint32 sp = from[col], dp = to[x + col];
      float sa = alpha * float(sp >> 24) / 255.0f, da = float(dp >> 24) / 255.0f;
      if (sa <= 0) continue;
      float oa = sa + da * (1 - sa);
      auto channel = [&](int shift) {
        float sc = float((sp >> shift) & 0xff), dc = float((dp >> shift) & 0xff);
        return Uint32(std::lround((sc * sa + dc * da * (1 - sa)) / oa)) << shift;
      };
      to[x + col] = (Uint32(std::lround(oa * 255.0f)) << 24) | channel(16) | channel(8) | channel(0);
    }
  }
  if (s != src) SDL_FreeSurface(s);
}

class SdlDecodedImage : public DecodedImage {
 public:
  SDL_Surface* surface = nullptr;
  bool opaque = false;
  ~SdlDecodedImage() override {
    if (surface) SDL_FreeSurface(surface);
  }
};

// True when no pixel lets anything through: the software renderer copies such a picture (a full-screen
// background) rather than blending it when drawn at full strength, several times faster.
bool Opaque(SDL_Surface* s) {
  const SDL_PixelFormat* f = s->format;
  if (!f->Amask) return true;
  if (f->BytesPerPixel != 4) return false;
  for (int y = 0; y < s->h; ++y) {
    const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & f->Amask) != f->Amask) return false;
  }
  return true;
}

// Touches nothing but the file and the surface it makes, so several may run at once on worker threads.
std::unique_ptr<DecodedImage> ReadImageFile(const std::string& path, int width, int height) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return nullptr;  // missing: the caller names what it was looking for
  bool svg = path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0;
  auto image = std::make_unique<SdlDecodedImage>();
  image->surface =
      svg && width > 0 && height > 0 ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_Load_RW(rw, 0);
  SDL_RWclose(rw);
  if (!image->surface || image->surface->w <= 0 || image->surface->h <= 0)
    image->problem =
        "Cannot read the picture " + path + ": " + (image->surface ? "it is empty" : IMG_GetError());
  else
    image->opaque = Opaque(image->surface);
  // In the renderers' own format already, so that making the texture on the drawing thread is a plain
  // upload and not a conversion of every pixel first.
  if (image->problem.empty() && image->surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(image->surface, SDL_PIXELFORMAT_ARGB8888, 0)) {
      SDL_FreeSurface(image->surface);
      image->surface = argb;
    }
  }
  return image;
}

// The same on a worker thread, which SDL did not make: what SDL keeps for the thread (its last error,
// set by a missing or broken file) is let go at the end of each job instead of outliving the thread.
std::unique_ptr<DecodedImage> ReadImageFileOnWorker(const std::string& path, int width, int height) {
  auto image = ReadImageFile(path, width, height);
  SDL_TLSCleanup();
  return image;
}

class FontMeasure : public TextMeasure {
 public:
  FontMeasure(SdlRenderBackend& backend, std::string& scratch) : backend_(backend), scratch_(scratch) {}
  float Width(const TextRun& style, std::string_view text) override {
    TTF_Font* f = backend_.Font(style.size, style.bold);
    if (!f) return 0;
    scratch_.assign(text);
    int w = 0, h = 0;
    TTF_SizeUTF8(f, scratch_.c_str(), &w, &h);
    return float(w);
  }
  float LineHeight(const TextRun& style) override {
    TTF_Font* f = backend_.Font(style.size, style.bold);
    return f ? float(TTF_FontLineSkip(f)) : 0;
  }
  float Ascent(const TextRun& style) override {
    TTF_Font* f = backend_.Font(style.size, style.bold);
    return f ? float(TTF_FontAscent(f)) : 0;
  }

 private:
  SdlRenderBackend& backend_;
  std::string& scratch_;
};

}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  ttfStarted_ = TTF_Init() == 0;
  if (!ttfStarted_)
    Log::Error(std::string("Text is not drawn: SDL_ttf does not start (") + TTF_GetError() + ")");
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateOffscreen(int width, int height) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    Log::Error(std::string("No offscreen picture: ") + SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return nullptr;
  }
  SDL_RenderSetLogicalSize(renderer, width, height);
  auto backend = std::make_unique<SdlRenderBackend>(renderer);
  backend->surface_ = surface;
  backend->ownsRenderer_ = true;
  backend->imagesOffThread_ = false;
  return backend;
}

SdlRenderBackend::~SdlRenderBackend() {
  for (auto& [id, t] : textures_) SDL_DestroyTexture(t);
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
  if (ownsRenderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (ttfStarted_) TTF_Quit();
}

bool SdlRenderBackend::SavePng(const std::string& path, int width) const {
  if (!surface_) {
    Log::Error("No screenshot: only an offscreen picture can be saved");
    return false;
  }
  SDL_Surface* picture = surface_;
  if (width > 0 && width < surface_->w) {
    // Smaller, filtered (for pictures of the game in the documents).
    const int height = surface_->h * width / surface_->w;
    picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, surface_->format->format);
    if (!picture || SDL_SoftStretchLinear(surface_, nullptr, picture, nullptr) != 0) {
      Log::Error(std::string("No smaller screenshot: ") + SDL_GetError());
      if (picture) SDL_FreeSurface(picture);
      return false;
    }
  }
  const bool saved = IMG_SavePNG(picture, path.c_str()) == 0;
  if (!saved) Log::Error("No screenshot written to " + path + ": " + IMG_GetError());
  if (picture != surface_) SDL_FreeSurface(picture);
  return saved;
}

// ---------------------------------------------------------------- textures

TextureHandle SdlRenderBackend::Adopt(SDL_Surface* surface) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
  int w = surface->w, h = surface->h;
  SDL_FreeSurface(surface);
  if (!t) {
    Log::Error(std::string("A texture was not made: ") + SDL_GetError());
    return {};
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  uint32_t id = nextId_++;
  textures_[id] = t;
  return {id, w, h};
}

SDL_Texture* SdlRenderBackend::Find(TextureHandle texture) const {
  auto it = textures_.find(texture.id);
  return it == textures_.end() ? nullptr : it->second;
}

TextureHandle SdlRenderBackend::LoadImage(const std::string& path, int width, int height) {
  return MakeTexture(ReadImageFile(path, width, height));
}

ImageReader SdlRenderBackend::OffThreadReader() const {
  return imagesOffThread_ ? &ReadImageFileOnWorker : nullptr;
}

TextureHandle SdlRenderBackend::MakeTexture(std::unique_ptr<DecodedImage> image) {
  auto* decoded = dynamic_cast<SdlDecodedImage*>(image.get());
  if (!decoded) return {};
  if (!decoded->problem.empty()) {
    Log::Error(decoded->problem);
    return {};
  }
  SDL_Surface* surface = decoded->surface;
  decoded->surface = nullptr;
  TextureHandle t = Adopt(surface);
  if (t && decoded->opaque) opaque_.insert(t.id);
  return t;
}

void SdlRenderBackend::Release(TextureHandle texture) {
  auto it = textures_.find(texture.id);
  if (it == textures_.end()) return;
  SDL_DestroyTexture(it->second);
  textures_.erase(it);
  opaque_.erase(texture.id);
}

// ---------------------------------------------------------------- text

SdlRenderBackend::FontFiles SdlRenderBackend::FindFonts(const std::string& bundledFolder) {
  FontFiles files;
  std::vector<std::string> regular, bold;
  if (!bundledFolder.empty()) {
    regular.push_back(bundledFolder + "/NotoSansCJK-Regular.ttc");
    bold.push_back(bundledFolder + "/NotoSansCJK-Bold.ttc");
  }
  regular.push_back("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
  regular.push_back("/system/fonts/NotoSansCJK-Regular.ttc");
  bold.push_back("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc");
  for (const std::string& f : regular) {
    files.searched.push_back(f);
    if (files.regular.empty() && Readable(f)) files.regular = f;
  }
  for (const std::string& f : bold)
    if (files.bold.empty() && Readable(f)) files.bold = f;
#ifndef __ANDROID__
  files.searched.push_back("fc-match \"Noto Sans CJK SC\"");
  if (files.regular.empty()) files.regular = FcMatch("Noto Sans CJK SC:style=Regular");
  if (files.bold.empty() && !files.regular.empty()) files.bold = FcMatch("Noto Sans CJK SC:style=Bold");
#endif
  if (files.bold == files.regular) files.bold.clear();
  return files;
}

void SdlRenderBackend::SetFontFiles(FontFiles files) {
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
  fonts_.clear();
  fontFiles_ = std::move(files);
  fontsLooked_ = false;
  fontsMissing_ = false;
  FontsReady();
}

bool SdlRenderBackend::FontsReady() {
  if (fontsLooked_) return !fontsMissing_;
  fontsLooked_ = true;
  if (fontFiles_.regular.empty() && fontFiles_.searched.empty()) fontFiles_ = FindFonts(fontFolder_);
  fontsMissing_ = !ttfStarted_ || !Readable(fontFiles_.regular);
  if (fontsMissing_) {
    std::string where;
    for (auto& s : fontFiles_.searched) where += (where.empty() ? "" : ", ") + s;
    if (!fontFiles_.regular.empty() && where.find(fontFiles_.regular) == std::string::npos)
      where += (where.empty() ? "" : ", ") + fontFiles_.regular;
    Log::Error("Text is not drawn: the font Noto Sans CJK was not found (looked at " + where +
               "); install the Debian package fonts-noto-cjk");
    return false;
  }
  regularFace_ = SimplifiedChineseFace(fontFiles_.regular);
  if (!Readable(fontFiles_.bold)) fontFiles_.bold.clear();
  if (!fontFiles_.bold.empty()) boldFace_ = SimplifiedChineseFace(fontFiles_.bold);
  return true;
}

TTF_Font* SdlRenderBackend::Font(int size, bool bold) {
  if (!FontsReady()) return nullptr;
  size = std::clamp(size, 4, 400);
  auto key = std::make_pair(size, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  bool boldFile = bold && !fontFiles_.bold.empty();
  const std::string& file = boldFile ? fontFiles_.bold : fontFiles_.regular;
  TTF_Font* f = TTF_OpenFontIndex(file.c_str(), size, boldFile ? boldFace_ : regularFace_);
  if (!f) {
    Log::Error("Cannot open the font " + file + ": " + TTF_GetError());
  } else {
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    if (bold && !boldFile) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  }
  fonts_[key] = f;
  return f;
}

TextureHandle SdlRenderBackend::RenderText(const TextRequest& request) {
  if (!FontsReady()) return {};
  FontMeasure measure(*this, scratch_);
  TextLayoutResult layout = TextLayout::Lay(request, measure);
  if (layout.lines.empty() || layout.width <= 0 || layout.height <= 0) return {};

  // Each segment is rendered first: a glyph may reach past its advance (the last letter of a line), so
  // the picture is as big as what was drawn, not only as the measured layout.
  struct Placed {
    SDL_Surface* surface;
    SDL_Rect at;
    float alpha;
  };
  std::vector<Placed> placed;
  int width = int(std::ceil(layout.width)), height = int(std::ceil(layout.height));
  for (const TextLine& line : layout.lines)
    for (const TextSegment& s : line.segments) {
      const TextRun& run = request.runs[size_t(s.run)];
      TTF_Font* f = Font(run.size, run.bold);
      if (!f) continue;
      scratch_.assign(run.text, s.begin, s.end - s.begin);
      if (scratch_.find_first_not_of(" \t") == std::string::npos) continue;  // spaces draw nothing
      // The typewriter lays out a whole line with the untyped part transparent; SDL_ttf would draw it
      // at full strength, so the run's alpha is applied when it is composited.
      if (run.color.a <= 0) continue;
      SDL_Color c{Byte(run.color.r), Byte(run.color.g), Byte(run.color.b), Byte(run.color.a)};
      SDL_Surface* piece = TTF_RenderUTF8_Blended(f, scratch_.c_str(), c);
      if (!piece) continue;
      SDL_Rect at{int(std::lround(s.x)), int(std::lround(line.y + line.ascent - float(TTF_FontAscent(f)))),
                  piece->w, piece->h};
      width = std::max(width, at.x + at.w);
      height = std::max(height, at.y + at.h);
      placed.push_back({piece, at, std::clamp(run.color.a, 0.0f, 1.0f)});
    }
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (target) SDL_FillRect(target, nullptr, SDL_MapRGBA(target->format, 0, 0, 0, 0));
  for (auto& p : placed) {
    if (target) BlitOver(p.surface, target, p.at.x, p.at.y, p.alpha);
    SDL_FreeSurface(p.surface);
  }
  return target ? Adopt(target) : TextureHandle{};
}

// ---------------------------------------------------------------- drawing

void SdlRenderBackend::BeginFrame(Color clear) {
  drawCalls_ = 0;
  // The bars of the letterbox are black; only the picture takes the camera's background.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Byte(clear.r), Byte(clear.g), Byte(clear.b), 255);
  SDL_RenderFillRect(renderer_, nullptr);
}

void SdlRenderBackend::DrawTexture(TextureHandle texture, Rect d, float rotationDegrees, Vec2 pivot,
                                   bool flipX, bool flipY, Color tint) {
  SDL_Texture* t = Find(texture);
  if (!t || tint.a <= 0 || d.w <= 0 || d.h <= 0) return;
  SDL_SetTextureColorMod(t, Byte(tint.r), Byte(tint.g), Byte(tint.b));
  SDL_SetTextureAlphaMod(t, Byte(tint.a));
  // Only for the software renderer: a GPU blends for nothing, and a software GL would compile another
  // pipeline for the unblended copy in the middle of a frame.
  bool copy = software_ && tint.a >= 1 && rotationDegrees == 0 && opaque_.count(texture.id);
  SDL_SetTextureBlendMode(t, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_FRect dst{d.x, d.y, d.w, d.h};
  int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  if (rotationDegrees == 0 && flip == 0) {
    SDL_RenderCopyF(renderer_, t, nullptr, &dst);
  } else {
    SDL_FPoint center{pivot.x, pivot.y};
    // The software renderer's smooth rotation costs about five times its sharp one (a screenshot of a
    // busy level would take seconds): turned sprites are sampled sharp there.
    bool sharp = software_ && std::fmod(rotationDegrees, 360.0f) != 0;
    if (sharp) SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    // Ours turns counter-clockwise as the player sees it; SDL's turns clockwise.
    SDL_RenderCopyExF(renderer_, t, nullptr, &dst, -double(rotationDegrees), &center, SDL_RendererFlip(flip));
    if (sharp) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  }
  ++drawCalls_;
}

void SdlRenderBackend::DrawTexturePart(TextureHandle texture, Rect d, float fraction, Color tint) {
  SDL_Texture* t = Find(texture);
  fraction = std::clamp(fraction, 0.0f, 1.0f);
  if (!t || tint.a <= 0 || fraction <= 0 || d.w <= 0 || d.h <= 0) return;
  SDL_SetTextureColorMod(t, Byte(tint.r), Byte(tint.g), Byte(tint.b));
  SDL_SetTextureAlphaMod(t, Byte(tint.a));
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_Rect src{0, 0, std::max(1, int(std::lround(float(texture.width) * fraction))), texture.height};
  SDL_FRect dst{d.x, d.y, d.w * fraction, d.h};
  SDL_RenderCopyF(renderer_, t, &src, &dst);
  ++drawCalls_;
}

void SdlRenderBackend::FillRect(Rect r, Color color) {
  if (color.a <= 0 || r.w <= 0 || r.h <= 0) return;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
  SDL_FRect rect{r.x, r.y, r.w, r.h};
  SDL_RenderFillRectF(renderer_, &rect);
  ++drawCalls_;
}

void SdlRenderBackend::DrawLine(Vec2 from, Vec2 to, Color color) {
  if (color.a <= 0) return;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
  SDL_RenderDrawLineF(renderer_, from.x, from.y, to.x, to.y);
  ++drawCalls_;
}

void SdlRenderBackend::EndFrame() { SDL_RenderPresent(renderer_); }

}  // namespace sw
