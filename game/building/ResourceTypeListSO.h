// ResourceTypeListSO: every resource kind, in order. The game loads the one named "ResourceTypeList".
//
//   { "type": "ResourceTypeListSO", "list": ["resources/Power", "resources/Wind", "resources/Water"] }
#pragma once
#include <memory>
#include <vector>

#include "engine/data/Declaration.h"
#include "game/building/ResourceTypeSO.h"

namespace sw {

class ResourceTypeListSO : public DataAsset {
 public:
  static constexpr const char* assetName = "ResourceTypeList";

  std::vector<std::shared_ptr<ResourceTypeSO>> list;

  // The shipped list (loaded once per world and shared); null and logged when it is missing.
  static std::shared_ptr<ResourceTypeListSO> Load(World& world);

  static void Declare(Declaration<ResourceTypeListSO>& d) { d.Field("list", &ResourceTypeListSO::list); }
};

}  // namespace sw
