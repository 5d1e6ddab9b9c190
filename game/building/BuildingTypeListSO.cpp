/*
 * Loads the building catalogue through the world's assets and looks up its entries by position.
 */
#include "game/building/BuildingTypeListSO.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"

namespace sw {

std::shared_ptr<BuildingTypeListSO> BuildingTypeListSO::Load(World& world) {
  return world.GetAssets().Load<BuildingTypeListSO>(assetName, world);
}

// With 10 types, 0 to 9 return the entry, while -1 and 10 log and return null. The list keeps
// ownership.
BuildingTypeSO* BuildingTypeListSO::At(int position, const char* purpose) const {
  if (position >= 0 && size_t(position) < list.size()) return list[size_t(position)].get();
  Log::Error(std::string(purpose) + ": the building list \"" + name + "\" has no position " +
             std::to_string(position) + " (it holds " + std::to_string(list.size()) + " types)");
  return nullptr;
}

SW_DATA_ASSET(BuildingTypeListSO)

}  // namespace sw
