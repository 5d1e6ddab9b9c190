/*
 * Fetches the shared list from the world's assets under its fixed name.
 */
#include "game/building/ResourceTypeListSO.h"

#include "engine/core/World.h"
#include "engine/data/Assets.h"

namespace sw {

std::shared_ptr<ResourceTypeListSO> ResourceTypeListSO::Load(World& world) {
  return world.GetAssets().Load<ResourceTypeListSO>(assetName, world);
}

SW_DATA_ASSET(ResourceTypeListSO)

}  // namespace sw
