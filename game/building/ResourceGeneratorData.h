// ResourceGeneratorData: a building type's production: the period in seconds and the kind produced.
//
//   "resourceGeneratorData": { "timerMax": 5, "resourceType": "resources/Power" }
#pragma once
#include <memory>

#include "engine/data/Declaration.h"
#include "game/building/ResourceTypeSO.h"

namespace sw {

struct ResourceGeneratorData {
  float timerMax = 0;
  std::shared_ptr<ResourceTypeSO> resourceType;

  static void Declare(Declaration<ResourceGeneratorData>& d) {
    d.Field("timerMax", &ResourceGeneratorData::timerMax)
        .Field("resourceType", &ResourceGeneratorData::resourceType);
  }
};

}  // namespace sw
