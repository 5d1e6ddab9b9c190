// BuildingTypeListSO: the building catalogue, "BuildingTypeList". Positions 3 and 9 are the water
// buildings, 5 the defence holder and 6 the shoot centre (each unique); the rest are land buildings.
#pragma once
#include <memory>
#include <vector>

#include "engine/data/Declaration.h"
#include "game/building/BuildingTypeSO.h"

namespace sw {

class BuildingTypeListSO : public DataAsset {
 public:
  static constexpr const char* assetName = "BuildingTypeList";
  static constexpr int waterPosition = 3;
  static constexpr int secondWaterPosition = 9;
  static constexpr int defenseHolderPosition = 5;
  static constexpr int shootCenterPosition = 6;

  std::vector<std::shared_ptr<BuildingTypeSO>> list;

  // The shipped catalogue (loaded once per world and shared); null and logged when it is missing.
  static std::shared_ptr<BuildingTypeListSO> Load(World& world);
  // The type at `position`, or null when the list is shorter (logged, naming `purpose`).
  BuildingTypeSO* At(int position, const char* purpose) const;

  static void Declare(Declaration<BuildingTypeListSO>& d) { d.Field("list", &BuildingTypeListSO::list); }
};

}  // namespace sw
