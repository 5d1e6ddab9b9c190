// Routes the pointer (mouse and each touch) to the topmost thing under it: first to controls (the user
// interface registers a hit tester with a higher priority), otherwise to the topmost collider. The
// object hit gets OnPointerEnter/Leave/Press/Release/Drag/OnClick on all its enabled components;
// enter and leave are tracked per pointer. A click is a press and a release on the same object.
#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"

namespace sw {

class PointerHitTester {
public:
  virtual ~PointerHitTester() = default;
  // Higher priorities are asked first; the first hit wins.
  virtual int Priority() const = 0;
  // The topmost object under `screenPoint` (logical pixels) that accepts pointer events, or null.
  virtual SceneObject* HitTest(World& world, Vec2 screenPoint) = 0;
};

class PointerRouter : public System {
public:
  explicit PointerRouter(World& world);
  ~PointerRouter() override;
  void AddHitTester(PointerHitTester* tester);
  void RemoveHitTester(PointerHitTester* tester);
  void PointerEvents(World& world) override;
  void SceneUnloaded(World& world) override;
  // What the pointer with this id is over (null when nothing).
  SceneObject* Hovered(int pointerId) const;

private:
  struct PointerState;
  std::vector<PointerHitTester*> testers_;
  std::vector<PointerState>* pointers_;
};

}  // namespace sw
