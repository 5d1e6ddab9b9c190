#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Prefetch.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"

namespace sw {

// Last: drawing comes after every other system's end of frame.
SW_SYSTEM(RenderSystem, 1000)

namespace {
constexpr Color kDefaultBackground{0.1f, 0.12f, 0.16f, 1};
// How far ahead the walks over the drawables ask for the ones they are about to read.
constexpr size_t kAhead = 16;
// How much of each they ask for: what a sprite or a bar reads to tell whether it shows (its size and
// its clip's scale end before this). Most of a big level's are off the picture, so the rest (names,
// memos) is left to the few that show.
constexpr size_t kDrawableBytes = 112;

}  // namespace

RenderSystem::RenderSystem(World& world)
    : world_(world),
      backend_(std::make_unique<NullRenderBackend>()),
      sprites_(world.GetAssets().PathOf("sprites")) {
  sprites_.SetBackend(backend_.get());
  world.lifecycle.OnAppEvent.Add(this, &RenderSystem::AppEventRaised);
}

RenderSystem::~RenderSystem() {
  world_.lifecycle.OnAppEvent.Remove(this, &RenderSystem::AppEventRaised);
  for (auto& list : registered_)
    for (Drawable* d : list) d->registeredAt_ = -1;
  sprites_.SetBackend(nullptr);
  if (backend_) backend_->Release(overlayTexture_);
}

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
  if (!backend) backend = std::make_unique<NullRenderBackend>();
  sprites_.SetBackend(nullptr);
  backend_->Release(overlayTexture_);
  overlayTexture_ = {};
  overlayRenderedAt_ = -1;
  backend_ = std::move(backend);
  sprites_.SetBackend(backend_.get());
  framesDrawn_ = firstCompleteFrame_ = settledFrom_ = 0;
}

void RenderSystem::AppEventRaised(AppEvent event) {
  if (event != AppEvent::LowMemory) return;
  SpriteCache::Dropped dropped = sprites_.DropOffScreen();
  Log::Info("Low memory: " + std::to_string(dropped.textures) + " sprite pictures off screen dropped (" +
            std::to_string(dropped.bytes / 1024) + " KiB)");
}

void RenderSystem::Register(Drawable* d) {
  if (d->registeredAt_ >= 0) return;
  d->layer_ = d->Layer();
  auto& list = registered_[size_t(d->layer_)];
  d->registeredAt_ = int(list.size());
  list.push_back(d);
  joinedOrLeft_[size_t(d->layer_)] = true;
}

void RenderSystem::Unregister(Drawable* d) {
  int i = d->registeredAt_;
  auto& list = registered_[size_t(d->layer_)];
  if (i < 0 || size_t(i) >= list.size() || list[size_t(i)] != d) return;
  joinedOrLeft_[size_t(d->layer_)] = true;
  if (drawing_) {  // disabled by another drawable's Draw: the walk passes over its place, closed after
    list[size_t(i)] = nullptr;
  } else {
    list[size_t(i)] = list.back();
    list[size_t(i)]->registeredAt_ = i;
    list.pop_back();
  }
  gaps_ |= drawing_;
  d->registeredAt_ = -1;
}

void RenderSystem::AddDebugLine(Vec3 from, Vec3 to, Color color, float seconds) {
  if (lines_.size() >= kMaxDebugLines) {
    if (!linesFull_) Log::Warning("DebugDraw: more than 20000 lines at once; further lines are dropped");
    linesFull_ = true;
    return;
  }
  lines_.push_back({from, to, color, world_.time.time + std::max(seconds, 0.0f)});
}

void RenderSystem::FrameBegin(World& world) {
  frameStart_ = std::chrono::steady_clock::now();
  if (auto* input = world.TryGet<Input>(); input && input->GetKeyDown(Key::F3)) overlay_ = !overlay_;
}

void RenderSystem::SceneUnloaded(World&) {
  lines_.clear();
  linesFull_ = false;
  sprites_.SceneChanged();
}

void RenderSystem::Draw(World& world) {
  const Camera* camera = Camera::Main();
  DrawContext context{*backend_, *this, camera};

  // Sorted where they are registered, so the next frame finds them in order, and drawn from there: a
  // drawable that leaves during the drawing leaves a gap, one that joins comes after the walk's end.
  // While no drawable of a layer came or went and no order changed, the layer is in order still: not
  // even checked.
  const uint64_t orderChanges = DrawOrder::Changes();
  for (size_t layer = 0; layer < registered_.size(); ++layer) {
    if (!joinedOrLeft_[layer] && orderChanges == sortedAtOrderChanges_) continue;
    joinedOrLeft_[layer] = false;
    auto& list = registered_[layer];
    if (Sort(list))
      for (size_t i = 0; i < list.size(); ++i) list[i]->registeredAt_ = int(i);
  }
  sortedAtOrderChanges_ = orderChanges;

  backend_->BeginFrame(camera ? camera->backgroundColor : kDefaultBackground);
  drawing_ = true;
  for (auto& list : registered_)  // the world's, then the screen's
    for (size_t i = 0, n = list.size(); i < n; ++i) {
      AskForComponentsAhead<kDrawableBytes, kAhead>(list, i);
      if (Drawable* d = list[i]) world.Guard(*d, "Draw", [&] { d->Draw(context); });
    }
  drawing_ = false;
  if (gaps_) {
    gaps_ = false;
    for (auto& list : registered_) {
      std::erase(list, nullptr);
      for (size_t i = 0; i < list.size(); ++i) list[i]->registeredAt_ = int(i);
    }
  }

  if (overlay_) {
    for (const DebugLine& l : lines_)
      backend_->DrawLine(context.WorldToScreen(l.from), context.WorldToScreen(l.to), l.color);
    auto now = std::chrono::steady_clock::now();
    cpuMilliseconds_ = std::chrono::duration<float, std::milli>(now - frameStart_).count();
    DrawOverlay(world, context);
  }
  // Lines age on game time whether shown or not; a zero-second line lives through one drawn frame.
  std::erase_if(lines_, [&](const DebugLine& l) { return l.until <= world.time.time; });
  if (lines_.size() < kMaxDebugLines) linesFull_ = false;

  lastDrawCalls_ = backend_->DrawCalls();
  backend_->EndFrame();
  ++framesDrawn_;
  if (!firstCompleteFrame_) {
    const float now = world.time.unscaledTime;
    if (sprites_.WaitedThisFrame() > 0) {
      settledFrom_ = 0;
    } else if (textsRendered_ + sprites_.MadeThisFrame() > 0 || (!settledFrom_ && lastDrawCalls_ > 0)) {
      settledFrom_ = framesDrawn_;
      settledAt_ = now;
    } else if (settledFrom_ && now - settledAt_ >= kSettledSeconds) {
      firstCompleteFrame_ = settledFrom_;
    }
  }
  textsRendered_ = 0;
  sprites_.NextFrame();
}

bool RenderSystem::Sort(std::vector<Drawable*>& list) {
  auto before = [](const SortKey& a, const SortKey& b) {
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
  };
  // Frame after frame the drawables come in the order of the last sort: a check costs less than a sort.
  SortKey last{INT_MIN, 0, nullptr};
  size_t i = 0;
  for (; i < list.size(); ++i) {
    if (i + kAhead < list.size()) AskFor<64>(list[i + kAhead]);  // its order and creation order
    SortKey key{list[i]->SortingOrder(), list[i]->CreationOrder(), list[i]};
    if (before(key, last)) break;
    last = key;
  }
  if (i == list.size()) return false;
  keys_.clear();
  for (Drawable* d : list) keys_.push_back({d->SortingOrder(), d->CreationOrder(), d});
  std::sort(keys_.begin(), keys_.end(), before);
  for (size_t k = 0; k < list.size(); ++k) list[k] = keys_[k].drawable;
  return true;
}

void RenderSystem::DrawOverlay(World& world, DrawContext& context) {
  // Re-rendered four times a second at most: the numbers stay readable and the texture is not remade
  // every frame.
  float now = world.time.unscaledTime;
  if (!overlayTexture_ || now - overlayRenderedAt_ >= 0.25f || overlayRenderedAt_ < 0) {
    char text[sizeof overlayText_];
    std::snprintf(text, sizeof text, "frame %.1f ms  cpu %.2f ms  objects %zu  draw calls %d",
                  world.time.unscaledDeltaTime * 1000.0f, cpuMilliseconds_, world.ObjectCount(),
                  lastDrawCalls_);
    if (!overlayTexture_ || std::strcmp(text, overlayText_) != 0) {
      std::memcpy(overlayText_, text, sizeof text);
      backend_->Release(overlayTexture_);
      TextRequest request;
      request.runs.push_back({overlayText_, Color{0.85f, 1, 0.85f, 1}, 24, false});
      overlayTexture_ = backend_->RenderText(request);
    }
    overlayRenderedAt_ = now;
  }
  float w = overlayTexture_ ? float(overlayTexture_.width) : 600.0f;
  float h = overlayTexture_ ? float(overlayTexture_.height) : 34.0f;
  context.backend.FillRect({8, 8, w + 16, h + 8}, Color{0, 0, 0, 0.6f});
  if (overlayTexture_)
    context.backend.DrawTexture(overlayTexture_, {16, 12, w, h}, 0, {}, false, false, Color::White());
}

}  // namespace sw
