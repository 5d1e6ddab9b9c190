#include "engine/render/SpriteCache.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace sw {

std::string SpriteCache::PathOf(const std::string& name, const char* extension) const {
  return Files::Join(folder_, name + extension);
}

void SpriteCache::SetBackend(RenderBackend* backend) {
  Clear();
  backend_ = backend;
}

void SpriteCache::Clear() {
  if (backend_)
    for (auto& [name, entry] : entries_)
      for (auto& s : entry.sizes) backend_->Release(s.texture);
  entries_.clear();
}

bool SpriteCache::IsMissing(const std::string& name) const {
  auto it = entries_.find(name);
  return it != entries_.end() && it->second.missing;
}

TextureHandle SpriteCache::Get(const std::string& name, int width, int height) {
  if (!backend_ || name.empty()) return {};
  width = std::clamp(width, 1, kMaxSide);
  height = std::clamp(height, 1, kMaxSide);
  auto it = entries_.find(name);
  if (it == entries_.end()) it = entries_.emplace(name, Entry{}).first;
  Entry& e = it->second;
  if (e.missing) return {};
  if (e.png) width = height = 0;
  for (auto& s : e.sizes)
    if (s.width == width && s.height == height) {
      s.lastUsed = frame_;
      return s.texture;
    }

  TextureHandle t;
  bool firstLoad = e.sizes.empty();
  // Names come from data: keep them inside the sprites folder.
  bool safe = name.find("..") == std::string::npos && name[0] != '/';
  if (safe && !e.png) t = backend_->LoadImage(PathOf(name, ".svg"), width, height);
  if (safe && !t && firstLoad) {
    t = backend_->LoadImage(PathOf(name, ".png"), 0, 0);
    if (t) {
      e.png = true;
      width = height = 0;
    }
  }
  if (!t) {
    if (firstLoad) {
      e.missing = true;
      Log::Error("Sprite \"" + name + "\" is not drawn: no readable " + PathOf(name, ".svg") + " (or .png)");
    }
    return {};
  }
  if (e.sizes.size() >= kMaxSizesPerSprite) {
    auto oldest = std::min_element(e.sizes.begin(), e.sizes.end(),
                                   [](const Sized& a, const Sized& b) { return a.lastUsed < b.lastUsed; });
    backend_->Release(oldest->texture);
    e.sizes.erase(oldest);
  }
  e.sizes.push_back({width, height, t, frame_});
  return t;
}

void SpriteCache::NextFrame() {
  if (sweepAfter_ && frame_ >= sweepAfter_) {
    // Whatever the new scene (and the kept objects) did not draw in its first frame goes.
    for (auto it = entries_.begin(); it != entries_.end();) {
      auto& sizes = it->second.sizes;
      std::erase_if(sizes, [&](const Sized& s) {
        bool stale = s.lastUsed < sweepAfter_;
        if (stale && backend_) backend_->Release(s.texture);
        return stale;
      });
      if (sizes.empty() && !it->second.missing)
        it = entries_.erase(it);
      else
        ++it;
    }
    sweepAfter_ = 0;
  }
  ++frame_;
}

size_t SpriteCache::TextureCount() const {
  size_t n = 0;
  for (auto& [name, e] : entries_) n += e.sizes.size();
  return n;
}

}  // namespace sw
