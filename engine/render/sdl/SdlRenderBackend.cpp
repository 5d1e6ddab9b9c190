#include "engine/render/sdl/SdlRenderBackend.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <future>
#include <optional>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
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

// The size a face's font is opened at; each run sets its own before use.
constexpr int kOpeningSize = 32;

TTF_Font* OpenFace(const std::string& file, int face, bool embolden, std::vector<std::string>& problems) {
  TTF_Font* f = TTF_OpenFontIndex(file.c_str(), kOpeningSize, face);
  if (!f) {
    problems.push_back("Cannot open the font " + file + ": " + TTF_GetError());
    return nullptr;
  }
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  if (embolden) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  return f;
}

// What looking for the fonts found; made on any thread (it logs nothing: `problems` are for the caller).
struct FontSet {
  SdlRenderBackend::FontFiles files;
  bool missing = false;
  int regularFace = 0, boldFace = 0;
  TTF_Font* regular = nullptr;  // opened at once only when prepared ahead
  TTF_Font* bold = nullptr;
  std::vector<std::string> problems;
};

FontSet LookForFonts(SdlRenderBackend::FontFiles files, const std::string& folder, bool open) {
  FontSet set;
  if (files.regular.empty() && files.searched.empty()) files = SdlRenderBackend::FindFonts(folder);
  set.missing = !Readable(files.regular);
  if (!set.missing) {
    set.regularFace = SimplifiedChineseFace(files.regular);
    if (!Readable(files.bold)) files.bold.clear();
    if (!files.bold.empty()) set.boldFace = SimplifiedChineseFace(files.bold);
    if (open) {
      set.regular = OpenFace(files.regular, set.regularFace, false, set.problems);
      bool boldFile = !files.bold.empty();
      set.bold = OpenFace(boldFile ? files.bold : files.regular, boldFile ? set.boldFace : set.regularFace,
                          !boldFile, set.problems);
    }
  }
  set.files = std::move(files);
  return set;
}

// The fonts PrepareFonts is opening: the looking runs on its own thread, which holds SDL_ttf started
// until a backend takes the fonts or they are discarded.
struct FontPreparation {
  std::string folder;
  std::future<FontSet> fonts;
};

FontPreparation& Prepared() {
  static FontPreparation preparation;
  return preparation;
}

void CloseSet(FontSet& set) {
  if (set.regular) TTF_CloseFont(set.regular);
  if (set.bold) TTF_CloseFont(set.bold);
  set.regular = set.bold = nullptr;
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

// ---------------------------------------------------------------- SVG in bands
// A full-screen background takes a rasteriser over a hundred milliseconds, on one thread, while every
// other sprite of a screen takes one or two: it alone decided when the first screen was whole. So a big
// picture is rasterised as horizontal bands at once, each the same document looking at its own rows
// (the root's viewBox moved down and cut short), and the bands are put together. Only documents whose
// viewBox is plain ("0 0 W H", W × H the width and height) and whose only percentages are gradients'
// (relative to their shape, not to the picture, so a band sees them unchanged) are cut; any other is
// rasterised whole.

constexpr int kBandPixels = 256 * 1024;  // below this a picture is rasterised whole
constexpr int kMostBands = 8;

std::optional<std::string> Attribute(std::string_view tag, std::string_view name) {
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    size_t quote = at + name.size();
    bool whole =
        at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1])) && tag.substr(quote, 2) == "=\"";
    if (!whole) continue;
    size_t end = tag.find('"', quote + 2);
    if (end == std::string_view::npos) return std::nullopt;
    return std::string(tag.substr(quote + 2, end - quote - 2));
  }
  return std::nullopt;
}

// The user-space size of a document that can be cut into bands, and where its root tag is.
struct Bandable {
  double width = 0, height = 0;
  size_t tagBegin = 0, tagEnd = 0;  // the root tag, '<' to '>' inclusive
};

std::optional<Bandable> CanBand(const std::string& text) {
  Bandable b;
  b.tagBegin = text.find("<svg");
  if (b.tagBegin == std::string::npos || text.find("<svg", b.tagBegin + 4) != std::string::npos) return {};
  b.tagEnd = text.find('>', b.tagBegin);
  if (b.tagEnd == std::string::npos || text.find("userSpaceOnUse") != std::string::npos) return {};
  std::string_view tag(text.data() + b.tagBegin, b.tagEnd - b.tagBegin + 1);
  auto w = Attribute(tag, "width"), h = Attribute(tag, "height"), box = Attribute(tag, "viewBox");
  if (!w || !h || !box) return {};
  double vx = -1, vy = -1, vw = 0, vh = 0;
  char rest = 0;
  if (std::sscanf(box->c_str(), "%lf %lf %lf %lf %c", &vx, &vy, &vw, &vh, &rest) != 4) return {};
  char* end = nullptr;
  b.width = std::strtod(w->c_str(), &end);
  if (*end) return {};
  b.height = std::strtod(h->c_str(), &end);
  if (*end || vx != 0 || vy != 0 || vw != b.width || vh != b.height || b.width <= 0 || b.height <= 0)
    return {};
  for (size_t percent = text.find('%'); percent != std::string::npos; percent = text.find('%', percent + 1)) {
    size_t open = text.rfind('<', percent);
    if (open == std::string::npos || text.find('>', open) < percent) return {};
    std::string_view name(text.data() + open + 1, std::min<size_t>(15, text.size() - open - 1));
    if (!name.starts_with("linearGradient") && !name.starts_with("radialGradient") &&
        !name.starts_with("stop"))
      return {};
  }
  return b;
}

// Rows [top, top + rows) of `text` rasterised at `scale`, as a surface `columns` wide.
SDL_Surface* RasteriseBand(const std::string& text, const Bandable& b, double scale, int top, int rows) {
  char tag[256];
  std::snprintf(tag, sizeof tag,
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.9g\" height=\"%.9g\" viewBox=\"0 %.9g "
                "%.9g %.9g\">",
                b.width, double(rows) / scale, double(top) / scale, b.width, double(rows) / scale);
  std::string band = text.substr(0, b.tagBegin) + tag + text.substr(b.tagEnd + 1);
  SDL_RWops* rw = SDL_RWFromConstMem(band.data(), int(band.size()));
  int columns = int(std::ceil(b.width * scale));
  SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, columns, rows) : nullptr;
  if (rw) SDL_RWclose(rw);
  return s;
}

// The file at width × height (keeping its aspect), in bands on several threads when it is big; null and
// SDL's error when it cannot be read.
SDL_Surface* RasteriseSvgIn(SDL_RWops* rw, int width, int height) {
  Sint64 size = SDL_RWsize(rw);
  std::string text;
  if (size > 0 && size < (Sint64(64) << 20)) {
    text.resize(size_t(size));
    if (SDL_RWread(rw, text.data(), 1, text.size()) != text.size()) text.clear();
    SDL_RWseek(rw, 0, RW_SEEK_SET);
  }
  auto bandable = text.empty() ? std::nullopt : CanBand(text);
  if (!bandable) return IMG_LoadSizedSVG_RW(rw, width, height);
  double scale = std::min(double(width) / bandable->width, double(height) / bandable->height);
  int columns = int(std::ceil(bandable->width * scale)), rows = int(std::ceil(bandable->height * scale));
  int bands = std::clamp(columns * rows / kBandPixels, 1,
                         std::min(kMostBands, int(std::max(1u, std::thread::hardware_concurrency()))));
  if (bands < 2) return IMG_LoadSizedSVG_RW(rw, width, height);
  SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, columns, rows, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!whole) return nullptr;
  std::atomic<int> next{0}, failed{0};
  auto work = [&](bool helper) {
    for (int band = next++; band < bands; band = next++) {
      int top = rows * band / bands, bottom = rows * (band + 1) / bands;
      SDL_Surface* part = RasteriseBand(text, *bandable, scale, top, bottom - top);
      if (!part || part->w < columns || part->h < bottom - top ||
          part->format->format != whole->format->format) {
        ++failed;
      } else {
        for (int row = 0; row < bottom - top; ++row)
          std::memcpy(static_cast<Uint8*>(whole->pixels) + (top + row) * whole->pitch,
                      static_cast<const Uint8*>(part->pixels) + row * part->pitch, size_t(columns) * 4);
      }
      if (part) SDL_FreeSurface(part);
    }
    if (helper) SDL_TLSCleanup();  // a thread SDL did not make: what SDL keeps for it goes with it
  };
  std::vector<std::thread> helpers;
  for (int i = 1; i < bands; ++i) helpers.emplace_back(work, true);
  work(false);
  for (auto& t : helpers) t.join();
  if (failed == 0) return whole;
  SDL_FreeSurface(whole);
  return IMG_LoadSizedSVG_RW(rw, width, height);
}

// Touches nothing but the file and the surface it makes, so several may run at once on worker threads.
std::unique_ptr<DecodedImage> ReadImageFile(const std::string& path, int width, int height) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return nullptr;  // missing: the caller names what it was looking for
  bool svg = path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0;
  auto image = std::make_unique<SdlDecodedImage>();
  image->surface = svg && width > 0 && height > 0 ? RasteriseSvgIn(rw, width, height) : IMG_Load_RW(rw, 0);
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

void SdlRenderBackend::FitPicture(SDL_Renderer* renderer) {
  int width = 0, height = 0;
  if (!renderer || SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0) return;
  Screen::SetDisplaySize(width, height);
  // Whole logical pixels: "overscan" covers the last fraction of a pixel rather than bar it.
  SDL_SetHint(SDL_HINT_RENDER_LOGICAL_SIZE_MODE, "overscan");
  SDL_RenderSetLogicalSize(renderer, int(Screen::LogicalWidth()), int(Screen::LogicalHeight()));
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
  for (OpenFont* face : {&regular_, &bold_})
    if (face->font) TTF_CloseFont(face->font);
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

SDL_Surface* SdlRenderBackend::RasteriseSvg(const std::string& path, int width, int height) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return nullptr;
  SDL_Surface* s = RasteriseSvgIn(rw, width, height);
  SDL_RWclose(rw);
  return s;
}

TextureHandle SdlRenderBackend::LoadImage(const std::string& path, int width, int height) {
  return MakeTexture(ReadImageFile(path, width, height));
}

ImageReader SdlRenderBackend::OffThreadReader() const { return imagesOffThread_ ? FileReader() : nullptr; }

ImageReader SdlRenderBackend::FileReader() { return &ReadImageFileOnWorker; }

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

void SdlRenderBackend::PrepareFonts(const std::string& bundledFolder) {
  FontPreparation& p = Prepared();
  if (p.fonts.valid() || TTF_Init() != 0) return;  // without SDL_ttf the backend says so at its first text
  p.folder = bundledFolder;
  p.fonts = std::async(std::launch::async, [folder = bundledFolder] {
    FontSet set = LookForFonts({}, folder, true);
    SDL_TLSCleanup();  // SDL did not make this thread: what it keeps for the thread goes with it
    return set;
  });
}

void SdlRenderBackend::DiscardPreparedFonts() {
  FontPreparation& p = Prepared();
  if (!p.fonts.valid()) return;
  FontSet set = p.fonts.get();
  CloseSet(set);
  TTF_Quit();
}

void SdlRenderBackend::SetFontFiles(FontFiles files) {
  for (OpenFont* face : {&regular_, &bold_}) {
    if (face->font) TTF_CloseFont(face->font);
    *face = {};
  }
  fontFiles_ = std::move(files);
  fontFilesGiven_ = true;
  fontsLooked_ = false;
  fontsMissing_ = false;
  FontsReady();
}

bool SdlRenderBackend::FontsReady() {
  if (fontsLooked_) return !fontsMissing_;
  fontsLooked_ = true;
  FontSet set;
  FontPreparation& p = Prepared();
  if (!ttfStarted_) {
    set.missing = true;
  } else if (!fontFilesGiven_ && p.fonts.valid() && p.folder == fontFolder_) {
    set = p.fonts.get();
    TTF_Quit();  // the preparation's start of SDL_ttf; this backend holds its own
  } else {
    set = LookForFonts(fontFiles_, fontFolder_, false);
  }
  for (const std::string& problem : set.problems) Log::Error(problem);
  fontFiles_ = std::move(set.files);
  regularFace_ = set.regularFace;
  boldFace_ = set.boldFace;
  regular_ = {set.regular, kOpeningSize, set.regular != nullptr || !set.problems.empty()};
  bold_ = {set.bold, kOpeningSize, set.bold != nullptr || !set.problems.empty()};
  fontsMissing_ = set.missing;
  if (fontsMissing_) {
    std::string where;
    for (auto& s : fontFiles_.searched) where += (where.empty() ? "" : ", ") + s;
    if (!fontFiles_.regular.empty() && where.find(fontFiles_.regular) == std::string::npos)
      where += (where.empty() ? "" : ", ") + fontFiles_.regular;
    Log::Error("Text is not drawn: the font Noto Sans CJK was not found (looked at " + where +
               "); install the Debian package fonts-noto-cjk");
    return false;
  }
  return true;
}

SdlRenderBackend::OpenFont& SdlRenderBackend::FaceFont(bool bold) {
  OpenFont& face = bold ? bold_ : regular_;
  if (face.font || face.tried) return face;
  face.tried = true;
  bool boldFile = bold && !fontFiles_.bold.empty();
  std::vector<std::string> problems;
  face.font = OpenFace(boldFile ? fontFiles_.bold : fontFiles_.regular, boldFile ? boldFace_ : regularFace_,
                       bold && !boldFile, problems);
  face.size = kOpeningSize;
  for (const std::string& problem : problems) Log::Error(problem);
  return face;
}

TTF_Font* SdlRenderBackend::Font(int size, bool bold) {
  if (!FontsReady()) return nullptr;
  size = std::clamp(size, 4, 400);
  OpenFont& face = FaceFont(bold);
  if (!face.font) return nullptr;
  if (face.size != size) {
    if (TTF_SetFontSize(face.font, size) != 0) {
      Log::Error("Cannot set the font to " + std::to_string(size) + " pixels: " + TTF_GetError());
      return nullptr;
    }
    face.size = size;
  }
  return face.font;
}

size_t SdlRenderBackend::OpenFontCount() const {
  return size_t(regular_.font != nullptr) + size_t(bold_.font != nullptr);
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
