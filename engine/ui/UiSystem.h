// UiSystem: the user interface's part of a world. It is the pointer hit tester for controls (asked by
// the PointerRouter before any collider): the topmost control under the point that takes pointer events,
// canvases in reverse drawing order (highest sortingOrder first, later-created first among equals), and
// inside each canvas in reverse hierarchy order (see Canvas::HitTest). While the screen fader covers the
// screen for a scene change, the fader takes the pointer instead.
//
// It also keeps which Selectable is selected: the one last pressed, until a press lands elsewhere.
#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/input/PointerRouter.h"

namespace sw {

class Canvas;
class Selectable;

class UiSystem : public System, public PointerHitTester {
 public:
  static constexpr int kHitPriority = 100;  // colliders come after

  explicit UiSystem(World& world);

  int Priority() const override { return kHitPriority; }
  SceneObject* HitTest(World& world, Vec2 screenPoint) override;

  Selectable* Selected() const { return selected_.Get(); }
  void Select(Selectable* selectable) { selected_ = selectable; }

  void FrameBegin(World& world) override;
  void SceneUnloaded(World&) override { selected_ = nullptr; }

 private:
  Ref<Selectable> selected_;
  std::vector<Canvas*> canvases_;  // reused by each hit test
};

}  // namespace sw
