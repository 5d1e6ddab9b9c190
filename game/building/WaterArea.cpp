#include "game/building/WaterArea.h"

#include <vector>

#include "engine/core/World.h"
#include "game/building/BuildingManager.h"

namespace sw {

void WaterArea::OnStart() { colliderD = GetComponent<Collider>(); }

void WaterArea::OnFrame() { Publish(); }

void WaterArea::OnDisable() {
  // A hidden area hears no leave: it lets go of the pointer itself.
  pointersOver_ = 0;
  isWater = false;
  Publish();
}

void WaterArea::OnPointerEnter(const PointerEvent&) {
  ++pointersOver_;
  isWater = true;
  Publish();
}

void WaterArea::OnPointerLeave(const PointerEvent&) {
  if (pointersOver_ > 0) --pointersOver_;
  isWater = pointersOver_ > 0;
  Publish();
}

bool WaterArea::AnyUnderPointer(World& world) {
  static std::vector<WaterArea*> areas;  // kept for its capacity; main thread only
  world.FindAll(areas);
  for (WaterArea* area : areas)
    if (area->isWater && area->IsActiveAndEnabled()) return true;
  return false;
}

void WaterArea::Publish() {
  if (BuildingManager* manager = BuildingManager::Instance())
    manager->canWaterPlace = AnyUnderPointer(GetWorld());
}

SW_COMPONENT(WaterArea)

}  // namespace sw
