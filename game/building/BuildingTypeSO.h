// BuildingTypeSO: one kind of building, a data asset in assets/data/buildings:
//
//   { "type": "BuildingTypeSO", "nameString": "SolarStation", "buildingTemplate": "buildings/SolarStation",
//     "resourceGeneratorData": { "timerMax": 5, "resourceType": "resources/Power" },
//     "constructResourceArray": { "resourceType": "resources/Power", "amonut": 20 }, "range": 0 }
//
// The template is expected to carry, on its root object, a CircleCollider (its radius and offset set the
// clearance test), a SpriteRenderer (the ghost's picture), a BuildingTypeHolder naming this type and the
// building's tag. `range` is the reach of a turret type, shown around the ghost (0: none shown).
#pragma once
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/data/Declaration.h"
#include "game/building/ResourceAmonut.h"
#include "game/building/ResourceGeneratorData.h"

namespace sw {

class BuildingTypeSO : public DataAsset {
 public:
  std::string nameString;
  Template buildingTemplate;
  ResourceGeneratorData resourceGeneratorData;
  ResourceAmonut constructResourceArray;
  float range = 0;

  // What the type's template says about its root object, read from the template once.
  struct Footprint {
    std::optional<float> radius;  // of its CircleCollider; none without one
    Vec2 offset;
    std::optional<std::string> sprite;  // of its SpriteRenderer; none without one
    Vec2 spriteSize{1, 1};
    std::string tag;
  };
  const Footprint& TemplateFootprint() const;

  static void Declare(Declaration<BuildingTypeSO>& d) {
    d.Field("nameString", &BuildingTypeSO::nameString)
        .Field("buildingTemplate", &BuildingTypeSO::buildingTemplate)
        .Field("resourceGeneratorData", &BuildingTypeSO::resourceGeneratorData)
        .Field("constructResourceArray", &BuildingTypeSO::constructResourceArray)
        .Field("range", &BuildingTypeSO::range);
  }

 private:
  mutable std::optional<Footprint> footprint_;
};

}  // namespace sw
