// Sprites by name: "buildings/turret" is assets/sprites/buildings/turret.svg (or .png). An SVG is
// rasterised once per pixel size it is shown at and kept; a PNG is loaded once at its own size and
// scaled when drawn. A missing sprite is logged once, naming the file, and draws nothing.
//
//   TextureHandle t = context.system.Sprites().Get("ui/pause", 120, 120);
//   if (t) context.backend.DrawTexture(t, rect, 0, {60, 60}, false, false, Color::White());
//
// Entries not drawn since the last scene change are released one frame after it, so a level's
// backgrounds do not pile up; a name shown at many sizes (a zoom) keeps only its most recent ones.
//
// With a backend that can rasterise off the drawing thread (a window's), a size not yet made is
// rasterised on the worker pool and Get gives an empty handle (nothing is drawn) until a later frame's Get
// finds it done and makes the texture: a screen's sprites are rasterised side by side while frames go on,
// instead of one after the other inside a frame. Other backends load it at once, as it is asked for.
#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Name.h"
#include "engine/render/RenderBackend.h"

namespace sw {

class WorkerPool;

class SpriteCache {
 public:
  static constexpr int kMaxSide = 4096;
  static constexpr size_t kMaxSizesPerSprite = 12;

  explicit SpriteCache(std::string spritesFolder);
  ~SpriteCache() { Clear(); }
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  // Releases every texture into the old backend and uses the new one (null: none). Rasterisings under
  // way are kept for a new backend that reads images with the same reader (they are pictures, not yet
  // textures), and dropped otherwise.
  void SetBackend(RenderBackend* backend);
  // Before the first backend that draws: until the next SetBackend, a sprite asked for is only started
  // on the workers with `reader`, and Get gives nothing (the application runs its first frame so while
  // the window opens).
  void RasteriseAhead(ImageReader reader) {
    ahead_ = reader;
    changes_ = NewChange();
  }

 private:
  struct Entry;

 public:
  // A drawable's note of its last Get that found a texture: the next Get of the same name and size
  // finds it again without the table, while the cache has not changed since.
  class Memo {
    friend class SpriteCache;
    Name name_;
    Entry* entry_ = nullptr;
    size_t sized_ = 0;
    uint64_t changes_ = 0;  // 0: nothing noted
    int width_ = 0, height_ = 0;
  };
  // The sprite for showing at width × height logical pixels: rasterised for the display pixels those
  // cover (times Screen::PixelScale; sides clamped to 1..kMaxSide), so a texture's sides are display
  // pixels.
  TextureHandle Get(const std::string& name, int width, int height);
  // With a memo the name is a Name, so that the memo tells it again by pointer, reading no text.
  TextureHandle Get(const Name& name, int width, int height, Memo& memo);
  bool IsMissing(const std::string& name) const;
  // Rasterisings started and not yet made into textures.
  size_t PendingCount() const;
  // Gets since the last NextFrame that gave nothing because the picture was still being rasterised (a
  // missing sprite is not waited for): 0 in a frame that drew every sprite it asked for.
  size_t WaitedThisFrame() const { return waited_; }
  // Textures made since the last NextFrame (each drawn the frame it is made).
  size_t MadeThisFrame() const { return made_; }
  // Where off-thread rasterising runs (by default the shared pool).
  void UseWorkers(WorkerPool& workers) { workers_ = &workers; }

  // Called by the RenderSystem: once per drawn frame, and when a scene was unloaded.
  void NextFrame();
  void SceneChanged() { sweepAfter_ = frame_; }
  void Clear();
  size_t TextureCount() const;

  struct Dropped {
    size_t textures = 0;
    size_t bytes = 0;  // of their pixels, four bytes each
  };
  // Memory low: the pictures the last drawn frame did not show go (rasterised again when next shown),
  // and so do rasterisings it did not ask for.
  Dropped DropOffScreen();

 private:
  struct Sized {
    int width, height;  // as asked (0 × 0 for a PNG)
    TextureHandle texture;
    uint64_t lastUsed;
  };
  // A rasterising on the workers. The job fills the images and sets `done`; the main thread takes them.
  struct Job {
    std::mutex mutex;
    bool done = false;
    std::unique_ptr<DecodedImage> svg, png;
  };
  struct Pending {
    int width, height;
    bool firstLoad;
    uint64_t lastAsked;
    std::shared_ptr<Job> job;
  };
  struct Entry {
    bool missing = false;
    bool png = false;
    std::vector<Sized> sizes;
    std::vector<Pending> pending;
  };
  static int ToDisplay(int logical);
  std::string PathOf(const std::string& name, const char* extension) const;
  void ReleaseTextures();
  // The table's answer, at a clamped size; noted in `memo` (when given) if it is a texture.
  TextureHandle Look(const std::string& name, int width, int height, Memo* memo);
  TextureHandle Load(const std::string& name, Entry& e, int width, int height);
  void StartJob(const std::string& name, Entry& e, int width, int height, ImageReader reader);
  // The texture of a finished job (empty when it gave none; a first load that found nothing marks the
  // sprite missing).
  TextureHandle Finish(const std::string& name, Entry& e, Pending& p);
  TextureHandle Keep(Entry& e, int width, int height, TextureHandle t);

  std::string folder_;
  RenderBackend* backend_ = nullptr;
  WorkerPool* workers_;
  std::unordered_map<std::string, Entry> entries_;
  uint64_t frame_ = 1;
  // Renewed at every change to the entries and their sizes (what a Memo relies on), from one count for
  // all caches, so that a memo made with one cache never matches another.
  uint64_t changes_ = NewChange();
  static uint64_t NewChange();
  uint64_t sweepAfter_ = 0;  // 0: no sweep pending
  ImageReader ahead_ = nullptr;
  ImageReader carried_ = nullptr;  // the reader of the rasterisings kept while there is no backend
  size_t waited_ = 0, made_ = 0;
};

}  // namespace sw
