// PlacementPointer: while a level's building manager is active, the pointer passes through colliders
// tagged "ignore" (decorations and turret ranges, which already never block placement) to whatever
// lies below them. Without it a turret's range, made after the land areas, would take the pointer
// from them, and nothing could be built within a turret's reach.
#pragma once
#include <vector>

#include "engine/input/PointerRouter.h"

namespace sw {

class PlacementPointer : public PointerHitTester {
 public:
  static constexpr const char* passThroughTag = "ignore";
  // After the controls, before the router's own choice of collider.
  static constexpr int kPriority = 50;

  int Priority() const override { return kPriority; }
  // The newest collider under the point whose object is not tagged "ignore"; null when there is none
  // (the router then decides as usual).
  SceneObject* HitTest(World& world, Vec2 screenPoint) override;

 private:
  std::vector<Collider*> under_;  // kept for its capacity
};

}  // namespace sw
