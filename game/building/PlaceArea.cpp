/*
 * Copies pointer enter and leave into one flag on the manager, overwriting whatever another area
 * last set there.
 */
#include "game/building/PlaceArea.h"

#include "game/building/BuildingManager.h"

namespace sw {

void PlaceArea::OnPointerEnter(const PointerEvent&) { Apply(true); }
void PlaceArea::OnPointerLeave(const PointerEvent&) { Apply(false); }

void PlaceArea::Apply(bool over) {
  isOK = over;
  if (BuildingManager* manager = BuildingManager::Instance()) manager->canPlace = isOK;
}

SW_COMPONENT(PlaceArea)

}  // namespace sw
