// BuildingDemolish: on a building's sell button, whose click is bound to Destroy: sells `building`.
//   "onClick": [ { "call": "BuildingDemolish.Destroy" } ]
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "game/building/Building.h"

namespace sw {

class BuildingDemolish : public Component {
 public:
  Ref<Building> building;

  void Destroy() { Building::Sell(building.Get(), "BuildingDemolish.Destroy"); }

  static void Declare(Declaration<BuildingDemolish>& d) {
    d.Field("building", &BuildingDemolish::building).Operation("Destroy", &BuildingDemolish::Destroy);
  }
};

}  // namespace sw
