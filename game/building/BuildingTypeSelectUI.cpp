/*
 * Turns a button's catalogue position into a building type and makes it the manager's choice,
 * which raises the change event.
 */
#include "game/building/BuildingTypeSelectUI.h"

#include "engine/core/Log.h"
#include "game/building/BuildingManager.h"

namespace sw {

void BuildingTypeSelectUI::Click(int id) {
  auto list = BuildingTypeListSO::Load(GetWorld());
  // Load and At log their own failures, so these returns stay silent.
  if (!list) return;
  BuildingTypeSO* type = list->At(id, "BuildingTypeSelectUI.Click");
  if (!type) return;
  BuildingManager* manager = BuildingManager::Instance();
  if (!manager) {
    Log::Error("BuildingTypeSelectUI.Click: no BuildingManager in the scene");
    return;
  }
  manager->SetActiveBuildingType(type);
}

SW_COMPONENT(BuildingTypeSelectUI)

}  // namespace sw
