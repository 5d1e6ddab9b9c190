// A component that draws. World drawables (sprites, particles, world-space text) are drawn through the
// main camera by sorting order, then creation order; screen drawables (canvases, which draw their
// controls in hierarchy order) are drawn after them, by their own order, then creation order.
// Drawables are in the RenderSystem while they are enabled and active; the world puts them there and takes
// them out, whatever a subclass does in OnEnable/OnDisable.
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

// A shape that reaches `reach` logical pixels about `center` (a rectangle's half width plus half height
// keeps room for any rotation) misses the picture.
bool OffPicture(Vec2 center, float reach);

class Drawable : public Component {
 public:
  // Asked once, when it joins the drawing: a class draws in one layer.
  virtual DrawLayer Layer() const { return DrawLayer::World; }
  virtual int SortingOrder() const { return 0; }
  virtual void Draw(DrawContext& context) = 0;

  // Joins or leaves the drawing; the world calls it around OnEnable/OnDisable (which stay free for
  // subclasses).
  static void AttachToEngine(Component& c, bool attached);

 protected:
  // A drawable with nothing to show for a while (an empty text) leaves the drawing lists, so a frame
  // does not visit it, and rejoins them when it has something again (from the next drawn frame on).
  void SetIdle(bool idle);
  bool Idle() const { return idle_; }

 private:
  friend class RenderSystem;
  void SyncRegistration();
  int registeredAt_ = -1;               // index in the RenderSystem's list while registered
  DrawLayer layer_ = DrawLayer::World;  // Layer(), as of joining
  bool attached_ = false;               // enabled and active, so drawn unless idle
  bool idle_ = false;
};

}  // namespace sw
