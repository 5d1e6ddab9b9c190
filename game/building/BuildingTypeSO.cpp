/*
 * Reads a building template's JSON once to learn its collider, picture and tag, so that clearance
 * tests and the ghost need no copy of the building.
 */
#include "game/building/BuildingTypeSO.h"

#include "engine/core/Log.h"
#include "engine/data/Assets.h"

namespace sw {
namespace {

// Takes the first two numbers, so [1, 2, 3] gives (1, 2). If either is not a number, the whole
// fallback is returned.
Vec2 ReadPair(const Json& j, Vec2 fallback) {
  if (!j.is_array() || j.size() < 2 || !j[0].is_number() || !j[1].is_number()) return fallback;
  return {j[0].get<float>(), j[1].get<float>()};
}

}  // namespace

const BuildingTypeSO::Footprint& BuildingTypeSO::TemplateFootprint() const {
  // A failed reading is cached too, so its errors are logged once per type.
  if (footprint_) return *footprint_;
  Footprint f;
  if (!buildingTemplate) {
    Log::Error("Building type \"" + name + "\" has no buildingTemplate");
  } else {
    const Json& root = buildingTemplate->json;
    if (root.contains("tag") && root["tag"].is_string()) f.tag = root["tag"].get<std::string>();
    if (root.contains("components") && root["components"].is_array()) {
      for (const Json& c : root["components"]) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) continue;
        std::string type = c["type"].get<std::string>();
        // Only the first component of each kind counts. A collider without a numeric radius gets
        // 0.5, while a template without a collider leaves the radius unset, which CanSpawnBuilding
        // refuses.
        if (type == "CircleCollider" && !f.radius) {
          f.radius = c.contains("radius") && c["radius"].is_number() ? c["radius"].get<float>() : 0.5f;
          if (c.contains("offset")) f.offset = ReadPair(c["offset"], {});
        } else if (type == "SpriteRenderer" && !f.sprite) {
          f.sprite = c.contains("sprite") && c["sprite"].is_string() ? c["sprite"].get<std::string>() : "";
          if (c.contains("size")) f.spriteSize = ReadPair(c["size"], {1, 1});
        }
      }
    }
    if (!f.radius) Log::Error("Building type \"" + name + "\": its template has no CircleCollider");
    if (!f.sprite) Log::Error("Building type \"" + name + "\": its template has no SpriteRenderer");
  }
  footprint_ = std::move(f);
  return *footprint_;
}

SW_DATA_ASSET(BuildingTypeSO)

}  // namespace sw
