// ResourceAmonut: a kind and an amount, the cost of a building type.
//
//   "constructResourceArray": { "resourceType": "resources/Power", "amonut": 30 }
#pragma once
#include <cstdint>
#include <memory>

#include "engine/data/Declaration.h"
#include "game/building/ResourceTypeSO.h"

namespace sw {

struct ResourceAmonut {
  std::shared_ptr<ResourceTypeSO> resourceType;
  std::int32_t amonut = 0;

  static void Declare(Declaration<ResourceAmonut>& d) {
    d.Field("resourceType", &ResourceAmonut::resourceType).Field("amonut", &ResourceAmonut::amonut);
  }
};

}  // namespace sw
