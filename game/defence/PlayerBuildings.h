// PlayerBuildings: the tags of the player's building kinds, in the order every damage or repair pass
// visits them, and the base's tag and the scenes in which each pass includes the base.
//
//   PlayerBuildings pass;                       // keeps its lookup buffer: no allocation per pass
//   pass.Damage(world, 10, /*withBase=*/true);  // each "solar" ... "shootcenter", then each "base"
#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/World.h"

namespace sw {

class HealthSystem;

class PlayerBuildings {
 public:
  static constexpr std::array<const char*, 7> buildingTags = {
      "solar", "windstation", "collector", "Regulator", "turret", "defenseholder", "shootcenter"};
  static constexpr const char* baseTag = "base";
  // The levels whose base takes a share of what every building takes (arrivals, wear, repair).
  static constexpr std::array<std::string_view, 4> baseLevels = {"LevelThree", "LevelFour", "LevelFive",
                                                                 "LevelSix"};

  // True when the active scene is one of `scenes`.
  template <class Scenes>
  static bool InScene(const World& world, const Scenes& scenes) {
    for (std::string_view scene : scenes)
      if (world.ActiveSceneName() == scene) return true;
    return false;
  }

  // The health of the object's Building (its healthSystem, taken when the building starts), or null.
  static HealthSystem* HealthOf(SceneObject& building);

  // Calls `each` with every shown building in tag order, then (withBase) every shown base.
  template <class F>
  void Visit(World& world, bool withBase, F&& each) {
    for (const char* tag : buildingTags) VisitTag(world, tag, each);
    if (withBase) VisitTag(world, baseTag, each);
  }
  // Damage(amount) on the health of every building (and base).
  void Damage(World& world, int amount, bool withBase);

 private:
  // By id, so that a building removed during the walk is never reached through a stale pointer.
  template <class F>
  void VisitTag(World& world, const char* tag, F& each) {
    world.FindAllWithTag(tag, found_);
    ids_.clear();
    for (SceneObject* o : found_) ids_.push_back(o->Id());
    for (ObjectId id : ids_)
      if (SceneObject* o = world.Resolve(id)) each(*o);
  }
  std::vector<SceneObject*> found_;
  std::vector<ObjectId> ids_;
};

}  // namespace sw
