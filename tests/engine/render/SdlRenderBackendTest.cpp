// The SDL backend drawing into memory with the software renderer: pictures at size, tint, rotation
// direction, bars, text in Latin and Chinese with wrapping, the missing-font error and screenshots.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "support/TempDataFolder.h"

namespace sw {
namespace {

const std::string kSprites = std::string(STORMWARD_ASSETS_DIR) + "/sprites/";

struct Rgb {
  int r, g, b;
};

Rgb PixelAt(SDL_Surface* s, int x, int y) {
  Uint32 p = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
  Uint8 r, g, b, a;
  SDL_GetRGBA(p, s->format, &r, &g, &b, &a);
  return {r, g, b};
}

void ExpectNear(Rgb got, Rgb want, const char* where) {
  EXPECT_NEAR(got.r, want.r, 8) << where;
  EXPECT_NEAR(got.g, want.g, 8) << where;
  EXPECT_NEAR(got.b, want.b, 8) << where;
}

void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

class SdlBackend : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::Captured().Clear();
    backend = SdlRenderBackend::CreateOffscreen(200, 100);
    ASSERT_NE(backend, nullptr);
  }
  void TearDown() override { Log::SetEcho(true); }
  std::unique_ptr<SdlRenderBackend> backend;
};

}  // namespace

TEST_F(SdlBackend, RasterisesAnSvgAtTheSizeAskedAndLoadsAPngAsItIs) {
  TextureHandle pause = backend->LoadImage(kSprites + "ui/pause.svg", 40, 40);
  ASSERT_TRUE(pause);
  EXPECT_EQ(pause.width, 40);
  EXPECT_EQ(pause.height, 40);
  // Keeps its shape inside a box of another shape.
  TextureHandle wide = backend->LoadImage(kSprites + "ui/pause.svg", 80, 40);
  EXPECT_EQ(wide.height, 40);

  TempDataFolder folder;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 7, 5, 32, SDL_PIXELFORMAT_ARGB8888);
  std::string png = Files::Join(folder.Path(), "dot.png");
  ASSERT_EQ(IMG_SavePNG(s, png.c_str()), 0);
  SDL_FreeSurface(s);
  TextureHandle dot = backend->LoadImage(png, 0, 0);
  EXPECT_EQ(dot.width, 7);
  EXPECT_EQ(dot.height, 5);
  EXPECT_EQ(backend->TextureCount(), 3u);
  backend->Release(dot);
  backend->Release(dot);
  EXPECT_EQ(backend->TextureCount(), 2u);
}

TEST_F(SdlBackend, AMissingPictureIsQuietAndADamagedOneIsLogged) {
  EXPECT_FALSE(backend->LoadImage(kSprites + "no/such.svg", 10, 10));
  EXPECT_TRUE(Log::Captured().Entries().empty());
  TempDataFolder folder;
  std::string bad = Files::Join(folder.Path(), "bad.png");
  WriteFile(bad, "not a picture at all");
  EXPECT_FALSE(backend->LoadImage(bad, 0, 0));
  EXPECT_TRUE(Log::Captured().Has(LogLevel::Error, "Cannot read the picture " + bad));
}

TEST_F(SdlBackend, TintsFillsAndCountsDrawCalls) {
  TextureHandle white = backend->LoadImage(kSprites + "ui/white.svg", 16, 16);
  backend->BeginFrame(Color::Black());
  backend->DrawTexture(white, {10, 10, 30, 30}, 0, {}, false, false, Color{0, 1, 0, 1});
  backend->FillRect({100, 10, 20, 20}, Color{1, 0, 0, 0.5f});
  backend->DrawTexture({}, {0, 0, 50, 50}, 0, {}, false, false, Color::White());  // nothing: not a call
  backend->DrawTexturePart(white, {10, 60, 100, 20}, 0.25f, Color{0, 0, 1, 1});
  EXPECT_EQ(backend->DrawCalls(), 3);
  backend->EndFrame();
  SDL_Surface* s = backend->Surface();
  ExpectNear(PixelAt(s, 25, 25), {0, 255, 0}, "tinted sprite");
  ExpectNear(PixelAt(s, 110, 20), {128, 0, 0}, "half-clear red over black");
  ExpectNear(PixelAt(s, 20, 70), {0, 0, 255}, "the filled quarter of the bar");
  ExpectNear(PixelAt(s, 60, 70), {0, 0, 0}, "the empty rest of the bar");
}

TEST_F(SdlBackend, TurnsCounterClockwiseAsThePlayerSeesIt) {
  // Left half red, right half blue; turned a quarter counter-clockwise the red half is at the bottom.
  TempDataFolder folder;
  std::string svg = Files::Join(folder.Path(), "halves.svg");
  WriteFile(svg, R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" viewBox="0 0 40 40">
    <rect x="0" y="0" width="20" height="40" fill="#ff0000"/><rect x="20" y="0" width="20" height="40" fill="#0000ff"/></svg>)");
  TextureHandle t = backend->LoadImage(svg, 40, 40);
  ASSERT_TRUE(t);
  backend->BeginFrame(Color::Black());
  backend->DrawTexture(t, {80, 30, 40, 40}, 90, {20, 20}, false, false, Color::White());
  backend->DrawTexture(t, {150, 30, 40, 40}, 0, {20, 20}, true, false, Color::White());
  backend->EndFrame();
  SDL_Surface* s = backend->Surface();
  ExpectNear(PixelAt(s, 100, 62), {255, 0, 0}, "turned: bottom");
  ExpectNear(PixelAt(s, 100, 38), {0, 0, 255}, "turned: top");
  ExpectNear(PixelAt(s, 155, 50), {0, 0, 255}, "mirrored: left");
}

TEST_F(SdlBackend, RendersLatinAndChineseTextAndWrapsIt) {
  TextRequest request;
  request.runs = {{"Stormward ", Color::White(), 32, true}, {"风暴守卫", Color{1, 0.8f, 0.4f, 1}, 32, false}};
  TextureHandle line = backend->RenderText(request);
  ASSERT_TRUE(line) << "is fonts-noto-cjk installed?";
  EXPECT_GT(line.width, 5 * 32);
  EXPECT_LT(line.height, 2 * 32 + 10);
  request.wrapWidth = float(line.width) * 0.6f;
  TextureHandle wrapped = backend->RenderText(request);
  EXPECT_GT(wrapped.height, line.height * 3 / 2);
  EXPECT_LE(wrapped.width, int(request.wrapWidth) + 1);

  // The glyphs really are there: some bright pixels where the text was drawn.
  backend->BeginFrame(Color::Black());
  backend->DrawTexture(line, {0, 0, float(line.width), float(line.height)}, 0, {}, false, false,
                       Color::White());
  backend->EndFrame();
  int bright = 0;
  for (int y = 0; y < std::min(line.height, 100); ++y)
    for (int x = 0; x < std::min(line.width, 200); ++x) bright += PixelAt(backend->Surface(), x, y).r > 200;
  EXPECT_GT(bright, 100);
  EXPECT_FALSE(backend->RenderText(TextRequest{}));
}

// The typewriter hides the untyped part of a line as a transparent run: it must not show.
TEST_F(SdlBackend, TransparentRunsOfTextDrawNothing) {
  auto brightIn = [&](TextRequest request, int fromX, int toX) {
    TextureHandle t = backend->RenderText(request);
    backend->BeginFrame(Color::Black());
    backend->DrawTexture(t, {0, 0, float(t.width), float(t.height)}, 0, {}, false, false, Color::White());
    backend->EndFrame();
    int bright = 0;
    for (int y = 0; y < std::min(t.height, 100); ++y)
      for (int x = fromX; x < std::min(toX, 200); ++x) bright += PixelAt(backend->Surface(), x, y).r > 100;
    return bright;
  };
  TextRequest shown;
  shown.runs = {{"Rain", Color::White(), 32, false}, {"Rain", Color::White(), 32, false}};
  TextRequest hidden = shown;
  hidden.runs[1].color.a = 0;
  TextureHandle half = backend->RenderText(TextRequest{{shown.runs[0]}});
  EXPECT_GT(brightIn(shown, half.width + 2, 200), 50);
  EXPECT_EQ(brightIn(hidden, half.width + 2, 200), 0);
  EXPECT_GT(brightIn(hidden, 0, half.width), 50);
}

TEST_F(SdlBackend, WithoutTheFontTextDrawsNothingAndTheLogNamesThePackage) {
  backend->SetFontFiles({"/nowhere/NotoSansCJK-Regular.ttc", "", {}});
  TextRequest request;
  request.runs = {{"Start", Color::White(), 32, false}};
  EXPECT_FALSE(backend->RenderText(request));
  EXPECT_FALSE(backend->RenderText(request));
  EXPECT_EQ(Log::Captured().Count("fonts-noto-cjk"), 1);
  EXPECT_TRUE(Log::Captured().Has("/nowhere/NotoSansCJK-Regular.ttc"));
}

// The pixels of a rendered text, drawn alone at the top left of a fresh picture.
std::vector<Uint32> TextPixels(SdlRenderBackend& backend, const TextRequest& request, int& width,
                               int& height) {
  TextureHandle t = backend.RenderText(request);
  width = t.width;
  height = t.height;
  backend.BeginFrame(Color::Black());
  backend.DrawTexture(t, {0, 0, float(t.width), float(t.height)}, 0, {}, false, false, Color::White());
  backend.EndFrame();
  backend.Release(t);
  SDL_Surface* s = backend.Surface();
  std::vector<Uint32> pixels;
  for (int y = 0; y < std::min(height, s->h); ++y)
    for (int x = 0; x < std::min(width, s->w); ++x)
      pixels.push_back(static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x]);
  return pixels;
}

// One open font per face, its size set per run: a size used before another must come out as it would
// from a font opened at that size (nothing of the other size's glyphs or metrics left behind).
TEST(SdlBackendFonts, EachSizeDrawsAsIfItsFontWereFreshWithOneFontPerFace) {
  struct Case {
    int size;
    bool bold;
  };
  const Case kSizes[] = {{40, true}, {150, true}, {24, false}, {44, false}, {40, true}, {24, false}};
  auto used = SdlRenderBackend::CreateOffscreen(900, 260);
  ASSERT_NE(used, nullptr);
  for (const Case& c : kSizes) {
    SCOPED_TRACE(std::to_string(c.size) + (c.bold ? " bold" : ""));
    TextRequest request;
    request.runs = {{"Stormward 风暴守望", Color::White(), c.size, c.bold}};
    auto fresh = SdlRenderBackend::CreateOffscreen(900, 260);
    int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    auto want = TextPixels(*fresh, request, w1, h1);
    auto got = TextPixels(*used, request, w2, h2);
    ASSERT_GT(w1, 0) << "is fonts-noto-cjk installed?";
    EXPECT_EQ(w2, w1);
    EXPECT_EQ(h2, h1);
    EXPECT_TRUE(got == want);
  }
  EXPECT_EQ(used->OpenFontCount(), 2u) << "a regular and a bold font, whatever the sizes";
}

// The fonts opened while the window opens are the ones a backend would have found; a backend looking
// elsewhere leaves them, and the run closes them at its end.
TEST(SdlBackendFonts, PreparedFontsAreTakenByTheBackendThatWouldFindThem) {
  TextRequest request;
  request.runs = {{"Start 开始", Color::White(), 56, true}, {" rain", Color::White(), 30, false}};
  int w = 0, h = 0;
  auto plain = SdlRenderBackend::CreateOffscreen(400, 120);
  auto want = TextPixels(*plain, request, w, h);
  ASSERT_GT(w, 0) << "is fonts-noto-cjk installed?";

  SdlRenderBackend::PrepareFonts("");
  auto prepared = SdlRenderBackend::CreateOffscreen(400, 120);
  EXPECT_TRUE(TextPixels(*prepared, request, w, h) == want);
  EXPECT_EQ(prepared->OpenFontCount(), 2u);

  TempDataFolder folder;
  SdlRenderBackend::PrepareFonts(folder.Path());
  auto elsewhere = SdlRenderBackend::CreateOffscreen(400, 120);
  EXPECT_TRUE(TextPixels(*elsewhere, request, w, h) == want) << "looked for them itself";
  SdlRenderBackend::DiscardPreparedFonts();
  SdlRenderBackend::DiscardPreparedFonts();  // nothing left: nothing done
}

// A full-screen background is rasterised in bands on several threads; put together they must be the
// picture rasterised whole. A document a band would see differently (a length in percent of the picture)
// is rasterised whole.
TEST(SdlBackendSvg, ABigPictureInBandsIsThePictureRasterisedWhole) {
  TempDataFolder folder;
  const std::string percent = Files::Join(folder.Path(), "percent.svg");
  WriteFile(percent,
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
            R"(<rect x="0" y="0" width="100" height="60%" fill="#ff0000"/>)"
            R"(<circle cx="50" cy="70" r="30" fill="#0000ff"/></svg>)");
  struct Case {
    std::string path;
    int width, height;
  };
  const Case kPictures[] = {{kSprites + "title/valley.svg", 1920, 1080},
                            {kSprites + "backgrounds/level_one.svg", 1280, 720},
                            {kSprites + "backgrounds/world_map.svg", 1900, 1080},  // not the file's shape
                            {percent, 1024, 1024}};
  for (const Case& c : kPictures) {
    SCOPED_TRACE(c.path + " at " + std::to_string(c.width) + " x " + std::to_string(c.height));
    SDL_RWops* rw = SDL_RWFromFile(c.path.c_str(), "rb");
    ASSERT_NE(rw, nullptr);
    SDL_Surface* whole = IMG_LoadSizedSVG_RW(rw, c.width, c.height);
    SDL_RWclose(rw);
    SDL_Surface* banded = SdlRenderBackend::RasteriseSvg(c.path, c.width, c.height);
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(banded, nullptr);
    ASSERT_EQ(banded->w, whole->w);
    ASSERT_EQ(banded->h, whole->h);
    ASSERT_EQ(banded->format->format, whole->format->format);
    // A band starts its edges afresh where the whole picture carries them down from above, so along a
    // long slanted edge the smoothing may fall a fraction of a pixel apart; anything else would differ
    // in far more places (a band a row off, out of order, or cut from a document it sees differently).
    size_t differing = 0;
    for (int y = 0; y < whole->h; ++y) {
      auto* a = static_cast<const Uint8*>(whole->pixels) + y * whole->pitch;
      auto* b = static_cast<const Uint8*>(banded->pixels) + y * banded->pitch;
      for (int x = 0; x < whole->w * 4; ++x) differing += std::abs(int(a[x]) - int(b[x])) > 2;
    }
    EXPECT_LT(differing, size_t(whole->w) * size_t(whole->h) * 4 / 200);
    SDL_FreeSurface(whole);
    SDL_FreeSurface(banded);
  }
  EXPECT_EQ(SdlRenderBackend::RasteriseSvg(Files::Join(folder.Path(), "none.svg"), 10, 10), nullptr);
}

TEST_F(SdlBackend, FindsNotoSansCjkOnThisMachine) {
  auto files = SdlRenderBackend::FindFonts();
  EXPECT_NE(files.regular.find("NotoSansCJK"), std::string::npos) << files.regular;
}

TEST_F(SdlBackend, SavesTheLastFrameAsPng) {
  backend->BeginFrame(Color{0.2f, 0.4f, 0.6f, 1});
  backend->EndFrame();
  TempDataFolder folder;
  std::string path = Files::Join(folder.Path(), "shot.png");
  ASSERT_TRUE(backend->SavePng(path));
  SDL_Surface* back = IMG_Load(path.c_str());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->w, 200);
  EXPECT_EQ(back->h, 100);
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_ARGB8888, 0);
  ExpectNear(PixelAt(argb, 50, 50), {51, 102, 153}, "saved colour");
  SDL_FreeSurface(argb);
  SDL_FreeSurface(back);
  EXPECT_FALSE(backend->SavePng("/nowhere/at/all/shot.png"));
  EXPECT_TRUE(Log::Captured().Has("No screenshot written to /nowhere/at/all/shot.png"));
}

}  // namespace sw
