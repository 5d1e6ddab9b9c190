// The sprite cache rasterising on worker threads: nothing drawn until a sprite is done, then exactly the
// pixels the one-at-a-time load gives, and missing or PNG sprites found as before.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <future>

#include "engine/core/Log.h"
#include "engine/core/WorkerPool.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "support/TempDataFolder.h"

namespace sw {
namespace {

const std::string kSprites = std::string(STORMWARD_ASSETS_DIR) + "/sprites";

struct Shown {
  const char* sprite;
  Rect at;
};
// The title screen's three pictures, and a small one, at the sizes the title shows them.
const Shown kTitle[] = {{"ui/title_background", {0, 0, 640, 360}},
                        {"ui/title_emblem", {40, 20, 150, 150}},
                        {"ui/button_wide", {100, 250, 440, 120}},
                        {"ui/pause", {560, 20, 60, 60}}};

class ParallelSprites : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::Captured().Clear();
  }
  void TearDown() override { Log::SetEcho(true); }

  // Draws the sprites into a fresh 640 × 360 picture, asking every frame until all are there (at most
  // `frames`), and returns the picture's pixels; `drawnFirst` says how many the first frame had.
  std::vector<Uint32> Draw(const std::string& folder, const std::vector<Shown>& shown, bool parallel,
                           int& drawnFirst, int frames = 50) {
    auto backend = SdlRenderBackend::CreateOffscreen(640, 360);
    backend->SetImagesOffThread(parallel);
    SpriteCache cache(folder);
    cache.UseWorkers(workers);
    cache.SetBackend(backend.get());
    for (int frame = 0; frame < frames; ++frame) {
      backend->BeginFrame(Color{0, 0, 0, 1});
      int drawn = 0;
      for (const Shown& s : shown) {
        TextureHandle t = cache.Get(s.sprite, int(s.at.w), int(s.at.h));
        if (!t) continue;
        backend->DrawTexture(t, {s.at.x, s.at.y, float(t.width), float(t.height)}, 0, {}, false, false,
                             Color::White());
        ++drawn;
      }
      backend->EndFrame();
      if (frame == 0) drawnFirst = drawn;
      cache.NextFrame();
      if (cache.PendingCount() == 0) break;
      workers.WaitIdle();
    }
    SDL_Surface* s = backend->Surface();
    std::vector<Uint32> pixels(size_t(s->w) * size_t(s->h));
    for (int y = 0; y < s->h; ++y)
      std::memcpy(&pixels[size_t(y * s->w)], static_cast<Uint8*>(s->pixels) + y * s->pitch, size_t(s->w) * 4);
    cache.SetBackend(nullptr);
    return pixels;
  }

  // The game's own pool: its threads live as long as the process, as does what SDL keeps per thread (the
  // last error of a missing file), which a pool of the test's own would leave behind when it ends.
  WorkerPool& workers = WorkerPool::Shared();
};

TEST_F(ParallelSprites, RasterisedOnWorkersTheyGiveTheSamePixelsAsOneAtATime) {
  std::vector<Shown> title(std::begin(kTitle), std::end(kTitle));
  int firstAtOnce = 0, firstInParallel = 0;
  auto atOnce = Draw(kSprites, title, false, firstAtOnce);
  auto inParallel = Draw(kSprites, title, true, firstInParallel);
  EXPECT_EQ(firstAtOnce, 4);
  EXPECT_EQ(firstInParallel, 0) << "the first frame goes on without waiting for the rasterising";
  ASSERT_EQ(atOnce.size(), inParallel.size());
  size_t differing = 0;
  for (size_t i = 0; i < atOnce.size(); ++i) differing += atOnce[i] != inParallel[i];
  EXPECT_EQ(differing, 0u);
  EXPECT_TRUE(Log::Captured().Entries().empty());
}

TEST_F(ParallelSprites, MissingAndPngSpritesAreFoundAsBefore) {
  TempDataFolder folder;
  std::filesystem::create_directories(std::filesystem::path(folder.Path()) / "ui");
  // A PNG with no SVG beside it. (No unreadable SVG: SDL_image leaks the empty picture its parser makes of
  // a damaged one, which the sanitizer run would report.)
  SDL_Surface* dot = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(dot, nullptr, SDL_MapRGBA(dot->format, 255, 0, 0, 255));
  ASSERT_EQ(IMG_SavePNG(dot, (folder.Path() + "/ui/dot.png").c_str()), 0);
  SDL_FreeSurface(dot);

  for (bool parallel : {false, true}) {
    SCOPED_TRACE(parallel ? "in parallel" : "one at a time");
    Log::Captured().Clear();
    int first = 0;
    auto pixels =
        Draw(folder.Path(), {{"ui/dot", {0, 0, 100, 100}}, {"ui/ghost", {0, 0, 10, 10}}}, parallel, first);
    EXPECT_EQ(pixels[0] & 0xffffff, 0xff0000u) << "the PNG is drawn at its own size";
    EXPECT_EQ(pixels[8] & 0xffffff, 0u);
    EXPECT_EQ(Log::Captured().Count("Sprite \"ui/ghost\" is not drawn"), 1);
    EXPECT_EQ(Log::Captured().Count("ui/dot"), 0);
  }
}

TEST_F(ParallelSprites, ASpriteStillRasterisingWhenTheSceneChangesIsDroppedUnlessAskedFor) {
  auto backend = SdlRenderBackend::CreateOffscreen(64, 64);
  backend->SetImagesOffThread(true);
  SpriteCache cache(kSprites);
  WorkerPool held(1);
  std::promise<void> go;
  held.Submit([ready = go.get_future().share()] { ready.wait(); });
  cache.UseWorkers(held);
  cache.SetBackend(backend.get());
  EXPECT_FALSE(cache.Get("ui/pause", 40, 40));
  EXPECT_FALSE(cache.Get("ui/play", 40, 40));
  EXPECT_EQ(cache.PendingCount(), 2u);
  cache.NextFrame();
  cache.SceneChanged();
  EXPECT_FALSE(cache.Get("ui/play", 40, 40));  // the new scene's first frame asks for this one only
  cache.NextFrame();
  EXPECT_EQ(cache.PendingCount(), 1u);
  go.set_value();
  held.WaitIdle();
  EXPECT_TRUE(cache.Get("ui/play", 40, 40));
  EXPECT_EQ(cache.TextureCount(), 1u);
  cache.SetBackend(nullptr);
}

// The first frame runs before the window opens: its sprites start rasterising with the window's reader
// and the window's backend makes them into textures; a backend that reads otherwise starts afresh.
TEST_F(ParallelSprites, RasterisedAheadTheyAreTakenByABackendWithTheSameReader) {
  for (bool sameReader : {true, false}) {
    SCOPED_TRACE(sameReader ? "the window's reader" : "a backend loading at once");
    SpriteCache cache(kSprites);
    WorkerPool held(1);
    std::promise<void> go;
    held.Submit([ready = go.get_future().share()] { ready.wait(); });
    cache.UseWorkers(held);
    auto first = SdlRenderBackend::CreateOffscreen(64, 64);  // never draws a sprite here
    cache.SetBackend(first.get());
    cache.RasteriseAhead(SdlRenderBackend::FileReader());
    EXPECT_FALSE(cache.Get("ui/pause", 40, 40));
    EXPECT_FALSE(cache.Get("ui/pause", 40, 40)) << "asked twice, started once";
    EXPECT_EQ(cache.PendingCount(), 1u);
    cache.NextFrame();
    go.set_value();
    held.WaitIdle();
    EXPECT_FALSE(cache.Get("ui/pause", 40, 40)) << "done, but no texture for the backend of the first frame";
    EXPECT_EQ(first->TextureCount(), 0u);

    auto window = SdlRenderBackend::CreateOffscreen(64, 64);
    window->SetImagesOffThread(sameReader);
    cache.SetBackend(nullptr);  // as the render system hands over
    cache.SetBackend(window.get());
    EXPECT_EQ(cache.PendingCount(), sameReader ? 1u : 0u);
    TextureHandle t = cache.Get("ui/pause", 40, 40);
    EXPECT_TRUE(t) << "made from the rasterising of the first frame, or loaded at once";
    EXPECT_EQ(t.width, 40);
    EXPECT_EQ(cache.PendingCount(), 0u);
    EXPECT_EQ(window->TextureCount(), 1u);
    cache.SetBackend(nullptr);
  }
  EXPECT_TRUE(Log::Captured().Entries().empty());
}

// A drawable's memo of its last lookup gives what the table would, whatever changed in between: another
// name or size, the texture released when a scene went, another cache.
TEST(SpriteCacheMemo, GivesWhatTheTableWouldThroughEveryChange) {
  NullRenderBackend backend;
  SpriteCache cache(kSprites), other(kSprites);
  cache.SetBackend(&backend);
  other.SetBackend(&backend);
  SpriteCache::Memo memo;
  auto same = [&](SpriteCache& c, const char* name, int w, int h) {
    TextureHandle noted = c.Get(name, w, h, memo);
    EXPECT_TRUE(noted);
    EXPECT_EQ(noted.id, c.Get(name, w, h).id) << name << " " << w << "x" << h;
    return noted;
  };
  const TextureHandle pause = same(cache, "ui/pause", 60, 60);
  EXPECT_EQ(same(cache, "ui/pause", 60, 60).id, pause.id);
  EXPECT_NE(same(cache, "ui/pause", 80, 60).id, pause.id);
  EXPECT_NE(same(cache, "ui/title_emblem", 60, 60).id, pause.id);
  EXPECT_NE(same(other, "ui/pause", 60, 60).id, pause.id) << "another cache has textures of its own";
  same(cache, "ui/pause", 60, 60);
  // A name that finds nothing, asked with the memo of another: nothing, however often it is asked.
  for (int i = 0; i < 2; ++i) EXPECT_FALSE(cache.Get("ui/no_such_sprite", 60, 60, memo));
  same(cache, "ui/pause", 60, 60);
  // Two scene changes without drawing it: its textures are released, and a new one is made.
  for (int i = 0; i < 2; ++i) {
    cache.SceneChanged();
    cache.NextFrame();
  }
  EXPECT_NE(same(cache, "ui/pause", 60, 60).id, pause.id);
  cache.SetBackend(nullptr);
  other.SetBackend(nullptr);
}

}  // namespace
}  // namespace sw
