// A component that draws. World drawables (sprites, particles, world-space text) are drawn through the
// main camera by sorting order, then creation order; screen drawables (canvases, which draw their
// controls in hierarchy order) are drawn after them, by their own order, then creation order.
// Drawables register with the RenderSystem while they are enabled: a subclass that overrides OnEnable or
// OnDisable calls Drawable::OnEnable() / Drawable::OnDisable() in its override, or it is never drawn
// (or drawn after it was disabled).
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/render/RenderBackend.h"

namespace sw {

class RenderSystem;
class Camera;

enum class DrawLayer { World, Screen };

struct DrawContext {
  RenderBackend& backend;
  RenderSystem& system;
  const Camera* camera;  // may be null: the default view

  // World point → logical screen pixels through the camera (or the default view).
  Vec2 WorldToScreen(Vec3 world) const;
  float PixelsPerUnit() const;
};

class Drawable : public Component {
 public:
  Drawable();
  virtual DrawLayer Layer() const { return DrawLayer::World; }
  virtual int SortingOrder() const { return 0; }
  virtual void Draw(DrawContext& context) = 0;

  void OnEnable() override;
  void OnDisable() override;

  // Creation order among drawables: the tie-breaker of the draw order.
  uint64_t DrawSequence() const { return drawSequence_; }

 private:
  friend class RenderSystem;
  uint64_t drawSequence_;
  int registeredAt_ = -1;  // index in the RenderSystem's list while registered
};

}  // namespace sw
