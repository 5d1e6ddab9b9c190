// BuildingManager: the chosen building type of a level, and building it where the player taps.
//
// On the frame of a press (primary button down, or the first touch beginning) with a type chosen:
//   - a water type (catalogue positions 3 and 9) is built only while `canWaterPlace` holds;
//   - any other type only while `canPlace` holds, and the defence holder (5) and shoot centre (6) only
//     while none stands yet;
// and each only on a clear spot (nothing but placement areas within four times the template's collider
// radius) and when the player can pay. Building spends the cost, plays UISelect and copies the type's
// template at the tap (depth 1). The type stays chosen: every further tap builds another.
//
//   BuildingManager::Instance()->SetActiveBuildingType(type);   // raises OnActiveBuildingTypeChanged
//
// A press with a type chosen that builds nothing says why on the scene's notice (Refusal, RefusalText),
// unless it landed on a control or the ghost is hidden; the ghost's tint asks the same check (WhyNot).
//
// `Instance` is set when the manager starts and reads null once its scene is gone.
#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "game/building/BuildingTypeListSO.h"
#include "game/building/PlacementPointer.h"

namespace sw {

class Collider;

class BuildingManager : public Component {
 public:
  // Why a press would build nothing, in the order the checks are made.
  enum class Refusal {
    None,            // it would build
    NothingChosen,
    NotABuildingSpot,  // a land type off the land areas
    OnTheRoad,         // the same, on the enemies' road (only with `detailed`)
    NotOnWater,        // a water type off the water areas
    NotOnLand,         // a land type on a water area
    OnlyOne,           // a unique type that stands already
    TooCloseToABuilding,
    TooCloseToTheBase,
    EnemyInTheWay,
    InTheWay,          // anything else within the clearance
    NotEnoughPower,
  };

  struct OnActiveBuildingTypeChangedEventArgs {
    BuildingTypeSO* activeBuildingType = nullptr;
  };

  static constexpr float clearanceRadiusFactor = 4;

  static BuildingManager* Instance() { return instance_.Get(); }

  std::shared_ptr<BuildingTypeListSO> buildingTypeList;
  BuildingTypeSO* activeBuildingType = nullptr;  // a shared data asset: lives as long as the world
  Event<BuildingManager*, const OnActiveBuildingTypeChangedEventArgs&> OnActiveBuildingTypeChanged;
  bool canPlace = false;
  bool canWaterPlace = false;

  void OnStart() override;
  void OnFrame() override;
  void OnEnable() override;
  void OnDisable() override;

  void SetActiveBuildingType(BuildingTypeSO* buildingType);
  // The clearance test: true when only placement areas ("PLACE", "water", "ignore", "water2") lie within
  // four times the template's collider radius of `position`. False (logged) for a template without one.
  bool CanSpawnBuilding(const BuildingTypeSO* buildingType, Vec3 position);
  // The pointer (the first touch while there is one) in world coordinates, at depth 1.
  // Where the pointer (the first touch, else the mouse) is on the map, at the buildings' depth.
  static Vec3 PointerWorldPosition(const World& world);
  Vec3 GetMouseWorldPosition() const;
  void InPlaceSpace(bool _isOK) { canPlace = _isOK; }
  void InWaterSpace(bool _isWater) { canWaterPlace = _isWater; }

  // Why a press at `position` would not build `buildingType` now (None: it would), without building or
  // reading any file (the buffs as last loaded). `detailed` also tells the road from other ground off the
  // land areas, which costs a look along the roads.
  Refusal WhyNot(const BuildingTypeSO* buildingType, Vec3 position, bool detailed = false);
  // WhyNot is None: what the ghost shows.
  bool WouldBuild(const BuildingTypeSO* buildingType, Vec3 position) {
    return WhyNot(buildingType, position) == Refusal::None;
  }
  // The line the notice shows for `refusal` of `buildingType` (a text of the language pair file; empty
  // for None and NothingChosen).
  std::string_view RefusalText(Refusal refusal, const BuildingTypeSO* buildingType) const;
  // The catalogue's water types (positions 3 and 9); false when the catalogue is too short.
  bool IsWaterType(const BuildingTypeSO* buildingType) const;

  static void Declare(Declaration<BuildingManager>& d) {
    d.Field("buildingTypeList", &BuildingManager::buildingTypeList)
        .Field("canPlace", &BuildingManager::canPlace)
        .Field("canWaterPlace", &BuildingManager::canWaterPlace)
        .Operation("InPlaceSpace", &BuildingManager::InPlaceSpace)
        .Operation("InWaterSpace", &BuildingManager::InWaterSpace);
  }

 private:
  // The four positions the rules name; false (logged once) when the catalogue lacks one.
  struct Positions {
    BuildingTypeSO *water = nullptr, *secondWater = nullptr, *defenseHolder = nullptr, *shootCenter = nullptr;
  };
  bool ReadPositions(Positions& out);
  // The tag a type may stand only once with ("defenseholder", "shootcenter"), or null.
  static const char* UniqueTag(const BuildingTypeSO* type, const Positions& positions);
  bool PressedThisFrame() const;
  void Build(BuildingTypeSO& type, Vec3 position);
  // The clearance test's first blocker, as a refusal (None when the spot is clear).
  Refusal Blocker(const BuildingTypeSO* buildingType, Vec3 position);
  bool OnARoad(Vec3 position) const;
  // Whether a refused press should be answered: not on a control, and the ghost (if any) shown.
  bool Answers(Vec2 screenPoint) const;

  std::vector<Collider*> overlaps_;  // kept for its capacity
  PlacementPointer pointer_;
  bool reportedShortList_ = false;
  bool reportedNoResources_ = false;
  static inline Ref<BuildingManager> instance_;
};

}  // namespace sw
