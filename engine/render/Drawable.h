// A component that draws. World drawables (sprites, particles, world-space text) are drawn through the
// main camera by sorting order, then creation order; screen drawables (canvases, which draw their
// controls in hierarchy order) are drawn after them, by their own order, then creation order.
// Drawables are in the RenderSystem while they are enabled and active; the world puts them there and takes
// them out, whatever a subclass does in OnEnable/OnDisable.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/data/Declaration.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderBackend.h"

namespace sw {

class RenderSystem;
class Camera;

enum class DrawLayer { World, Screen };

// What a frame's drawables draw with. The view (the camera's centre and size) is read once, when the
// context is made, so a drawable's WorldToScreen is a few operations and no lookup.
struct DrawContext {
  DrawContext(RenderBackend& backend, RenderSystem& system, const Camera* camera);

  RenderBackend& backend;
  RenderSystem& system;
  const Camera* camera;  // may be null: the default view

  // World point → logical screen pixels through the camera (or the default view).
  Vec2 WorldToScreen(Vec3 world) const {
    return {(world.x - viewCenter_.x) * pixelsPerUnit_ + halfPicture_.x,
            halfPicture_.y - (world.y - viewCenter_.y) * pixelsPerUnit_};
  }
  float PixelsPerUnit() const { return pixelsPerUnit_; }

 private:
  Vec2 viewCenter_;
  Vec2 halfPicture_;  // half the logical picture
  float pixelsPerUnit_;
};

// A shape that reaches `reach` logical pixels about `center` (a rectangle's half width plus half height
// keeps room for any rotation) misses the picture.
inline bool OffPicture(Vec2 center, float reach) {
  return center.x + reach < 0 || center.y + reach < 0 || center.x - reach > Screen::LogicalWidth() ||
         center.y - reach > Screen::LogicalHeight();
}

// A drawable's sorting order: read and written as an int. A write that changes it is counted
// (process-wide), so the drawing knows whether any order changed since it last sorted: a frame in
// which none changed and no drawable came or went neither sorts nor checks the order.
class DrawOrder {
 public:
  DrawOrder(int value = 0) : value_(value) {}
  DrawOrder(const DrawOrder&) = default;
  DrawOrder& operator=(int value) {
    if (value != value_) {
      value_ = value;
      ++changes_;
    }
    return *this;
  }
  DrawOrder& operator=(const DrawOrder& other) { return *this = int(other); }
  operator int() const { return value_; }
  static uint64_t Changes() { return changes_; }

 private:
  int value_;
  static inline uint64_t changes_ = 0;
};

template <>
struct FieldCodec<DrawOrder> {
  static void Read(const Json& j, DrawOrder& out, LoadContext& ctx) {
    int value = 0;
    ReadField(j, value, ctx);
    out = value;
  }
};

class Drawable : public Component {
 public:
  // Lower draws first, then the earlier created. The drawables declare it as their field
  // "sortingOrder"; it sits in the first cache line, beside what the walks read anyway.
  DrawOrder sortingOrder;

  // Asked once, when it joins the drawing: a class draws in one layer.
  virtual DrawLayer Layer() const { return DrawLayer::World; }
  int SortingOrder() const { return sortingOrder; }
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
