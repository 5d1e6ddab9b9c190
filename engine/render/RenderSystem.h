// Drawing, once per frame at its end: world drawables through the main camera (by sorting order, then
// creation order), then screen drawables (by their order), then, with the development overlay on, the
// debug lines and the overlay itself (frame time, objects, draw calls). The backend does the drawing:
// NullRenderBackend by default (tests), the SDL one in the application.
//
//   world.Get<RenderSystem>().SetBackend(std::make_unique<SdlRenderBackend>(renderer));
//   world.Get<RenderSystem>().SetDevelopmentOverlay(true);   // F3 toggles it
#pragma once
#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AppLifecycle.h"
#include "engine/core/System.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SpriteCache.h"

namespace sw {

class World;

class RenderSystem : public System {
 public:
  static constexpr size_t kMaxDebugLines = 20000;

  explicit RenderSystem(World& world);
  ~RenderSystem() override;

  void SetBackend(std::unique_ptr<RenderBackend> backend);
  RenderBackend& Backend() { return *backend_; }
  SpriteCache& Sprites() { return sprites_; }

  bool DevelopmentOverlay() const { return overlay_; }
  void SetDevelopmentOverlay(bool on) { overlay_ = on; }
  void AddDebugLine(Vec3 from, Vec3 to, Color color, float seconds);
  size_t DebugLineCount() const { return lines_.size(); }

  // The drawables in the order the last frame drew them, less those that left since and with those
  // that joined since at the end (for tests).
  const std::vector<Drawable*>& WorldDrawList() const { return registered_[size_t(DrawLayer::World)]; }
  const std::vector<Drawable*>& ScreenDrawList() const { return registered_[size_t(DrawLayer::Screen)]; }
  int LastDrawCalls() const { return lastDrawCalls_; }

  // Frames drawn by the backend in use (each ends in one present), and the first of them from which the
  // picture was whole: the last frame that made a picture (a sprite's texture, a text) with no sprite
  // still rasterising, once half a second has gone by in which none was made or waited for. (A screen
  // animates by moving, turning and tinting its pictures; a new picture is a change of what it shows.)
  // 0 until then. The start-up figures time the first screen as fully drawn by this frame.
  static constexpr float kSettledSeconds = 0.5f;
  uint64_t FramesDrawn() const { return framesDrawn_; }
  uint64_t FirstCompleteFrame() const { return firstCompleteFrame_; }
  // Called by TextTexture: a text was rendered for this frame.
  void NoteTextRendered() { ++textsRendered_; }

  // Draws one frame now (FrameEnd does this; benchmarks call it directly).
  void Draw(World& world);

  void Register(Drawable* drawable);
  void Unregister(Drawable* drawable);

  void FrameBegin(World& world) override;
  void FrameEnd(World& world) override { Draw(world); }
  void SceneUnloaded(World& world) override;

 private:
  struct DebugLine {
    Vec3 from, to;
    Color color;
    float until;  // game time
  };
  struct SortKey {
    int order;
    uint64_t sequence;
    Drawable* drawable;
  };
  void DrawOverlay(World& world, DrawContext& context);
  // Low memory: the sprite pictures off screen go.
  void AppEventRaised(AppEvent event);
  // Into drawing order; false when it was in order already.
  bool Sort(std::vector<Drawable*>& list);

  World& world_;
  std::unique_ptr<RenderBackend> backend_;
  SpriteCache sprites_;
  std::array<std::vector<Drawable*>, 2> registered_;  // per DrawLayer, in drawing order once sorted
  std::array<bool, 2> joinedOrLeft_{};                // per DrawLayer, since its last sort
  uint64_t sortedAtOrderChanges_ = 0;                 // DrawOrder::Changes() at the last sort
  std::vector<SortKey> keys_;  // reused: sorting asks each drawable its order once, not per comparison
  std::vector<DebugLine> lines_;
  bool linesFull_ = false;
  bool overlay_ = false;
  bool drawing_ = false;
  bool gaps_ = false;  // a drawable left during the drawing: its place in the list is empty until after
  int lastDrawCalls_ = 0;
  uint64_t framesDrawn_ = 0;
  uint64_t firstCompleteFrame_ = 0;
  uint64_t settledFrom_ = 0;  // the candidate: the last frame that made a picture, none waiting
  float settledAt_ = 0;       // unscaled time of that frame
  size_t textsRendered_ = 0;

  // Overlay: measured CPU time of a frame, and its text texture (rendered at most a few times a second).
  std::chrono::steady_clock::time_point frameStart_{};
  float cpuMilliseconds_ = 0;
  char overlayText_[160] = {};
  TextureHandle overlayTexture_;
  float overlayRenderedAt_ = -1;
};

}  // namespace sw
