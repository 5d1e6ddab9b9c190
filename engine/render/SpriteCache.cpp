#include "engine/render/SpriteCache.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Log.h"
#include "engine/core/WorkerPool.h"
#include "engine/platform/Files.h"
#include "engine/platform/Screen.h"

namespace sw {

SpriteCache::SpriteCache(std::string spritesFolder)
    : folder_(std::move(spritesFolder)), workers_(&WorkerPool::Shared()) {}

// Counts from 1, since 0 in a memo means that nothing is noted.
uint64_t SpriteCache::NewChange() {
  static std::atomic<uint64_t> changes{0};
  return ++changes;
}

std::string SpriteCache::PathOf(const std::string& name, const char* extension) const {
  return Files::Join(folder_, name + extension);
}

void SpriteCache::ReleaseTextures() {
  changes_ = NewChange();
  for (auto& [name, entry] : entries_) {
    if (backend_)
      for (auto& s : entry.sizes) backend_->Release(s.texture);
    entry.sizes.clear();
    entry.png = false;
  }
}

void SpriteCache::SetBackend(RenderBackend* backend) {
  // Read before backend_ changes: the reader of the jobs under way. The carried_ case lets them
  // survive going from a backend to none and then to another with the same reader.
  ImageReader reader = ahead_ ? ahead_ : backend_ ? backend_->OffThreadReader() : carried_;
  ReleaseTextures();
  backend_ = backend;
  if (!backend) {
    carried_ = reader;
    return;
  }
  ahead_ = carried_ = nullptr;
  if (!reader || backend->OffThreadReader() != reader) {
    // Rasterisings still running finish into jobs nobody holds any more, and are dropped with them.
    entries_.clear();
    return;
  }
  // Entries with a job stay for Look to find; the others go, and with them their missing marks, so
  // the new backend tries those files afresh.
  std::erase_if(entries_, [](const auto& entry) { return entry.second.pending.empty(); });
}

void SpriteCache::Clear() {
  ReleaseTextures();  // which renews the changes: no memo is made before the entries go
  entries_.clear();
}

bool SpriteCache::IsMissing(const std::string& name) const {
  auto it = entries_.find(name);
  return it != entries_.end() && it->second.missing;
}

TextureHandle SpriteCache::Get(const Name& asked, int width, int height, Memo& memo) {
  if (!backend_ || asked.empty()) return {};
  width = std::clamp(ToDisplay(width), 1, kMaxSide);
  height = std::clamp(ToDisplay(height), 1, kMaxSide);
  if (memo.changes_ == changes_ && memo.width_ == width && memo.height_ == height && memo.name_ == asked) {
    Sized& s = memo.entry_->sizes[memo.sized_];
    s.lastUsed = frame_;
    return s.texture;
  }
  memo.changes_ = 0;  // noted again below only if a texture is found
  memo.name_ = asked;
  return Look(asked, width, height, &memo);
}

TextureHandle SpriteCache::Get(const std::string& name, int width, int height) {
  if (!backend_ || name.empty()) return {};
  return Look(name, std::clamp(ToDisplay(width), 1, kMaxSide), std::clamp(ToDisplay(height), 1, kMaxSide),
              nullptr);
}

// The display's pixels for a side of so many logical pixels: a sprite is rasterised for what it covers on
// the screen, sharp on a dense one and no bigger than needed on a small one.
int SpriteCache::ToDisplay(int logical) {
  float scale = Screen::PixelScale();
  return scale == 1 ? logical : int(std::lround(float(logical) * scale));
}

TextureHandle SpriteCache::Look(const std::string& name, int width, int height, Memo* memo) {
  auto it = entries_.find(name);
  if (it == entries_.end()) it = entries_.emplace(name, Entry{}).first;
  Entry& e = it->second;
  if (e.missing) return {};
  if (ahead_) {
    // Started now, made into a texture by the backend that comes next.
    for (Pending& p : e.pending)
      if (p.width == width && p.height == height) {
        p.lastAsked = frame_;
        ++waited_;
        return {};
      }
    if (name.find("..") == std::string::npos && name[0] != '/') {
      StartJob(name, e, width, height, ahead_);
      ++waited_;
    }
    return {};
  }
  const int askedWidth = width, askedHeight = height;
  // A PNG is stored once, as 0 × 0. The memo still notes the asked size, which Get compares: asked
  // at 120 × 80, it is found as 0 × 0 and noted as 120 × 80.
  if (e.png) width = height = 0;
  for (size_t i = 0; i < e.sizes.size(); ++i)
    if (Sized& s = e.sizes[i]; s.width == width && s.height == height) {
      s.lastUsed = frame_;
      if (memo) {
        memo->entry_ = &e;
        memo->sized_ = i;
        memo->changes_ = changes_;
        memo->width_ = askedWidth;
        memo->height_ = askedHeight;
      }
      return s.texture;
    }
  for (size_t i = 0; i < e.pending.size(); ++i) {
    Pending& p = e.pending[i];
    if (p.width != width || p.height != height) continue;
    p.lastAsked = frame_;
    {
      // Held just to read `done`. Once that is true the worker writes no more to the job, so
      // Finish takes the images without the lock.
      std::lock_guard lock(p.job->mutex);
      if (!p.job->done) {
        ++waited_;
        return {};
      }
    }
    Pending finished = std::move(p);
    e.pending.erase(e.pending.begin() + long(i));
    return Finish(name, e, finished);
  }
  // Names come from data: keep them inside the sprites folder.
  bool safe = name.find("..") == std::string::npos && name[0] != '/';
  ImageReader reader = backend_->OffThreadReader();
  if (safe && reader) {
    StartJob(name, e, width, height, reader);
    ++waited_;
    return {};
  }
  return Load(name, e, safe ? width : -1, height);
}

TextureHandle SpriteCache::Load(const std::string& name, Entry& e, int width, int height) {
  TextureHandle t;
  // Once a size exists, a failure at another size neither tries the PNG nor marks the sprite
  // missing: it gives an empty handle, and the next Get tries again.
  bool firstLoad = e.sizes.empty();
  bool safe = width >= 0;
  if (safe && !e.png) t = backend_->LoadImage(PathOf(name, ".svg"), width, height);
  if (safe && !t && firstLoad) {
    t = backend_->LoadImage(PathOf(name, ".png"), 0, 0);
    if (t) e.png = true;
  }
  if (!t) {
    if (firstLoad) {
      e.missing = true;
      Log::Error("Sprite \"" + name + "\" is not drawn: no readable " + PathOf(name, ".svg") + " (or .png)");
    }
    return {};
  }
  return e.png ? Keep(e, 0, 0, t) : Keep(e, width, height, t);
}

void SpriteCache::StartJob(const std::string& name, Entry& e, int width, int height, ImageReader reader) {
  auto job = std::make_shared<Job>();
  // False for a second size asked while the first job is pending: that job does not read the PNG
  // and cannot mark the sprite missing.
  bool firstLoad = e.sizes.empty() && e.pending.empty();
  e.pending.push_back({width, height, firstLoad, frame_, job});
  // The job holds copies and a share of the Job, never the entry, so it can finish after the entry
  // is gone.
  workers_->Submit([job, reader, svg = PathOf(name, ".svg"), png = PathOf(name, ".png"), width, height,
                    tryPng = firstLoad] {
    auto svgImage = reader(svg, width, height);
    std::unique_ptr<DecodedImage> pngImage;
    if (tryPng && (!svgImage || !svgImage->problem.empty())) pngImage = reader(png, 0, 0);
    // Locked only after the slow reading, so Look does not wait for a rasterising to end.
    std::lock_guard lock(job->mutex);
    job->svg = std::move(svgImage);
    job->png = std::move(pngImage);
    job->done = true;
  });
}

TextureHandle SpriteCache::Finish(const std::string& name, Entry& e, Pending& p) {
  // Made in the order LoadImage would have tried them, so an unreadable SVG is logged before its PNG.
  TextureHandle t = p.job->svg ? backend_->MakeTexture(std::move(p.job->svg)) : TextureHandle{};
  if (t) return Keep(e, p.width, p.height, t);
  if (p.job->png) t = backend_->MakeTexture(std::move(p.job->png));
  if (t) {
    e.png = true;
    return Keep(e, 0, 0, t);
  }
  // Another size may have been made since this job started, so the sprite is missing only if there
  // is still none.
  if (p.firstLoad && e.sizes.empty()) {
    e.missing = true;
    Log::Error("Sprite \"" + name + "\" is not drawn: no readable " + PathOf(name, ".svg") + " (or .png)");
  }
  return {};
}

// Takes over t: it is stored, or released when that size is already held. No memo is noted here;
// the next Get finds the texture in sizes and notes it.
TextureHandle SpriteCache::Keep(Entry& e, int width, int height, TextureHandle t) {
  changes_ = NewChange();
  for (auto& s : e.sizes)
    if (s.width == width && s.height == height) {
      // A PNG found by two sizes at once: the first one is kept.
      backend_->Release(t);
      s.lastUsed = frame_;
      return s.texture;
    }
  if (e.sizes.size() >= kMaxSizesPerSprite) {
    auto oldest = std::min_element(e.sizes.begin(), e.sizes.end(),
                                   [](const Sized& a, const Sized& b) { return a.lastUsed < b.lastUsed; });
    backend_->Release(oldest->texture);
    e.sizes.erase(oldest);
  }
  e.sizes.push_back({width, height, t, frame_});
  ++made_;
  return t;
}

size_t SpriteCache::PendingCount() const {
  size_t n = 0;
  for (auto& [name, e] : entries_) n += e.pending.size();
  return n;
}

void SpriteCache::NextFrame() {
  if (sweepAfter_ && frame_ >= sweepAfter_) {
    changes_ = NewChange();
    // Whatever the new scene (and the kept objects) did not draw in its first frame goes.
    for (auto it = entries_.begin(); it != entries_.end();) {
      auto& sizes = it->second.sizes;
      std::erase_if(sizes, [&](const Sized& s) {
        // After a scene change in frame 40, a texture last used in 39 goes and one used in 40
        // stays.
        bool stale = s.lastUsed < sweepAfter_;
        if (stale && backend_) backend_->Release(s.texture);
        return stale;
      });
      // A rasterising the new scene did not ask for in its first frame goes too.
      std::erase_if(it->second.pending, [&](const Pending& p) { return p.lastAsked < sweepAfter_; });
      // A missing entry stays, or its files would be tried and logged again at the next Get.
      if (sizes.empty() && it->second.pending.empty() && !it->second.missing)
        it = entries_.erase(it);
      else
        ++it;
    }
    sweepAfter_ = 0;
  }
  waited_ = made_ = 0;
  ++frame_;
}

SpriteCache::Dropped SpriteCache::DropOffScreen() {
  Dropped dropped;
  changes_ = NewChange();
  // Shown by the frame drawn last (NextFrame has moved on since) or by the one under way.
  auto offScreen = [&](uint64_t lastUsed) { return lastUsed + 1 < frame_; };
  for (auto it = entries_.begin(); it != entries_.end();) {
    Entry& e = it->second;
    std::erase_if(e.sizes, [&](const Sized& s) {
      if (!offScreen(s.lastUsed)) return false;
      ++dropped.textures;
      dropped.bytes += size_t(s.texture.width) * size_t(s.texture.height) * 4;
      if (backend_) backend_->Release(s.texture);
      return true;
    });
    std::erase_if(e.pending, [&](const Pending& p) { return offScreen(p.lastAsked); });
    if (e.sizes.empty() && e.pending.empty() && !e.missing) {
      it = entries_.erase(it);
      continue;
    }
    if (e.sizes.empty()) e.png = false;
    ++it;
  }
  return dropped;
}

size_t SpriteCache::TextureCount() const {
  size_t n = 0;
  for (auto& [name, e] : entries_) n += e.sizes.size();
  return n;
}

}  // namespace sw
