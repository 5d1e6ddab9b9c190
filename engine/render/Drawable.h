// A component that draws. World drawables (sprites, particles, world-space text) are drawn through the
// main camera by sorting order, then creation order; screen drawables (canvases, which draw their
// controls in hierarchy order) are drawn after them, by their own order. Drawables register with the
// RenderSystem while they are enabled.
#pragma once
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
};

class Drawable : public Component {
public:
  virtual DrawLayer Layer() const { return DrawLayer::World; }
  virtual int SortingOrder() const { return 0; }
  virtual void Draw(DrawContext& context) = 0;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace sw
