// WaterArea: a water area of a level (an object with a collider; pollution spots are tagged "water" or
// "water2"). Water buildings may be built exactly while the pointer is over some shown water area:
// `isWater` holds while a pointer is over this one (it clears when the pointer leaves or the area is
// hidden), and every frame each area sets the manager's `canWaterPlace` to whether ANY shown area has
// it, so with several areas none of them overrules the one under the pointer.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "engine/physics/Collider.h"

namespace sw {

class WaterArea : public Component {
 public:
  bool isWater = false;
  Ref<Collider> colliderD;

  void OnStart() override;
  void OnFrame() override;
  void OnDisable() override;
  void OnPointerEnter(const PointerEvent&) override;
  void OnPointerLeave(const PointerEvent&) override;

  // Whether a pointer is over some shown, enabled water area of the world now.
  static bool AnyUnderPointer(World& world);

  static void Declare(Declaration<WaterArea>& d) { d.Field("isWater", &WaterArea::isWater); }

 private:
  void Publish();
  int pointersOver_ = 0;  // the mouse and each finger enter and leave on their own
};

}  // namespace sw
