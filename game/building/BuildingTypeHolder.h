// BuildingTypeHolder: ties a building (every building template, and the base) to its type.
//   { "type": "BuildingTypeHolder", "buildingType": "buildings/SolarStation" }
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/data/Declaration.h"
#include "game/building/BuildingTypeSO.h"

namespace sw {

class BuildingTypeHolder : public Component {
 public:
  std::shared_ptr<BuildingTypeSO> buildingType;

  static void Declare(Declaration<BuildingTypeHolder>& d) {
    d.Field("buildingType", &BuildingTypeHolder::buildingType);
  }
};

}  // namespace sw
