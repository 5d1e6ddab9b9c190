// ResourceTypeSO: one kind of resource ("Power", "Wind", "Water"), a data asset in assets/data/resources.
// Code tells kinds apart by the asset's name (`name`) and by identity, never by `nameString`, which is
// only what a player may be shown.
//
//   { "type": "ResourceTypeSO", "nameString": "Power" }
#pragma once
#include <string>

#include "engine/data/Declaration.h"

namespace sw {

class ResourceTypeSO : public DataAsset {
 public:
  std::string nameString;

  static void Declare(Declaration<ResourceTypeSO>& d) { d.Field("nameString", &ResourceTypeSO::nameString); }
};

}  // namespace sw
