/*
 * Holds the level's chosen building type and turns a press into a building. OnFrame reads the
 * catalogue's special positions, sorts the type into water or land, and runs the matching step:
 * clearance, cost, payment, then the copy of the template. WouldBuild asks the same questions
 * without paying or building, so a rule changed in one must be changed in the other. The placement
 * switches are set from outside through InPlaceSpace and InWaterSpace.
 */
#include "game/building/BuildingManager.h"

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/PointerRouter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/building/ResourceManager.h"
#include "game/services/AudioManager.h"

namespace sw {
namespace {

// Tags must match exactly; a collider with another tag, or with none, blocks the spot.
bool DoesNotBlock(std::string_view tag) {
  return tag == "PLACE" || tag == "water" || tag == "ignore" || tag == "water2";
}

}  // namespace

// A list set in the scene data is kept; the shared catalogue is loaded only when there is none.
void BuildingManager::OnStart() {
  instance_ = this;
  if (!buildingTypeList) buildingTypeList = BuildingTypeListSO::Load(GetWorld());
}

// The router is given the address of a member, so OnDisable has to take it out again before this
// component goes away.
void BuildingManager::OnEnable() {
  if (auto* router = GetWorld().TryGet<PointerRouter>()) router->AddHitTester(&pointer_);
}

void BuildingManager::OnDisable() {
  if (auto* router = GetWorld().TryGet<PointerRouter>()) router->RemoveHitTester(&pointer_);
}

void BuildingManager::SetActiveBuildingType(BuildingTypeSO* buildingType) {
  // Stored before the event is raised, so a listener that reads the field sees the new choice.
  // Null clears the choice and is announced too.
  activeBuildingType = buildingType;
  if (OnActiveBuildingTypeChanged.Count() > 0)
    OnActiveBuildingTypeChanged.Invoke(this, OnActiveBuildingTypeChangedEventArgs{buildingType});
}

Vec3 BuildingManager::GetMouseWorldPosition() const { return PointerWorldPosition(GetWorld()); }

Vec3 BuildingManager::PointerWorldPosition(const World& world) {
  const Input& input = world.Get<Input>();
  // A touch takes precedence over the mouse position.
  Vec2 screen = input.TouchCount() > 0 ? input.GetTouch(0).position : input.MousePosition();
  Vec3 point = Camera::ScreenToWorld(Vec3(screen, 0));
  point.z = 1;
  return point;
}

bool BuildingManager::CanSpawnBuilding(const BuildingTypeSO* buildingType, Vec3 position) {
  if (!buildingType) return false;
  const BuildingTypeSO::Footprint& footprint = buildingType->TemplateFootprint();
  if (!footprint.radius) return false;  // logged when the template was read
  Vec2 centre(position.x + footprint.offset.x, position.y + footprint.offset.y);
  // The circle is centred on the collider's offset, not on the object. A template radius of 0.5 at
  // offset (0, 1), placed at (3, 2), needs a radius of 2 clear around (3, 3).
  GetWorld().Get<Physics>().OverlapCircleAll(centre, clearanceRadiusFactor * *footprint.radius, overlaps_);
  for (Collider* c : overlaps_)
    if (!DoesNotBlock(c->Object().Tag())) return false;
  return true;
}

bool BuildingManager::ReadPositions(Positions& out) {
  if (!buildingTypeList) {
    if (!reportedShortList_) Log::Error("BuildingManager: no building list, nothing can be built");
    reportedShortList_ = true;
    return false;
  }
  size_t size = buildingTypeList->list.size();
  // Position 9 is the highest one used, so this single test covers 3, 5 and 6 as well: 9 types
  // fail, 10 pass.
  if (size <= size_t(BuildingTypeListSO::secondWaterPosition)) {
    if (!reportedShortList_)
      Log::Error("BuildingManager: the building list \"" + buildingTypeList->name + "\" holds " +
                 std::to_string(size) + " types, at least 10 are needed; nothing is built");
    reportedShortList_ = true;
    return false;
  }
  const auto& list = buildingTypeList->list;
  out.water = list[BuildingTypeListSO::waterPosition].get();
  out.secondWater = list[BuildingTypeListSO::secondWaterPosition].get();
  out.defenseHolder = list[BuildingTypeListSO::defenseHolderPosition].get();
  out.shootCenter = list[BuildingTypeListSO::shootCenterPosition].get();
  return true;
}

// Gives a quiet false for a short catalogue, where ReadPositions would log.
bool BuildingManager::IsWaterType(const BuildingTypeSO* buildingType) const {
  if (!buildingType || !buildingTypeList || buildingTypeList->list.size() <= 9) return false;
  const auto& list = buildingTypeList->list;
  return buildingType == list[BuildingTypeListSO::waterPosition].get() ||
         buildingType == list[BuildingTypeListSO::secondWaterPosition].get();
}

// Types are compared by address, so only the very asset held in the catalogue matches, not an
// equal copy.
const char* BuildingManager::UniqueTag(const BuildingTypeSO* type, const Positions& positions) {
  if (type == positions.defenseHolder) return "defenseholder";
  if (type == positions.shootCenter) return "shootcenter";
  return nullptr;
}

bool BuildingManager::PressedThisFrame() const {
  const Input& input = GetWorld().Get<Input>();
  return input.GetMouseButtonDown(0) ||
         (input.TouchCount() > 0 && input.GetTouch(0).phase == TouchPhase::Began);
}

void BuildingManager::Build(BuildingTypeSO& type, Vec3 position) {
  SceneObject* building = GetWorld().Instantiate(type.buildingTemplate, position);
  if (building) building->SetRotation(0);
}

void BuildingManager::OnFrame() {
  // Everything below runs only on the frame of a press; a held button or finger does not build
  // again.
  if (!PressedThisFrame()) return;
  Positions positions;
  if (!ReadPositions(positions)) return;
  BuildingTypeSO* type = activeBuildingType;
  bool water = type && (type == positions.water || type == positions.secondWater);
  ResourceManager* resources = ResourceManager::Instance();
  if (!resources && !reportedNoResources_)
    Log::Error("BuildingManager: no ResourceManager in the scene, nothing can be paid for");
  // Cleared once a ResourceManager is present, so losing it later is logged again.
  reportedNoResources_ = !resources;
  AudioManager* audio = AudioManager::Instance();

  // Water step: the sound before the payment, as the land step has it the other way round.
  if (canWaterPlace && water) {
    Vec3 p = GetMouseWorldPosition();
    // Clearance is tested first, so the cost is looked at only for a free spot.
    if (CanSpawnBuilding(type, p) && resources && resources->CanAfford(type->constructResourceArray)) {
      if (audio) {
        audio->StopSFX();
        audio->PlaySFX(SoundEffect::UISelect);
      }
      resources->SpendResource(type->constructResourceArray);
      Build(*type, p);
    }
  }

  // Land step.
  if (canPlace && type && !water) {
    // Looks for a standing building by its tag, so the template must carry that tag for the limit
    // of one to hold. The returns here may leave OnFrame because the land step is the last.
    if (const char* unique = UniqueTag(type, positions); unique && GetWorld().FindWithTag(unique)) return;
    Vec3 p = GetMouseWorldPosition();
    if (!CanSpawnBuilding(type, p) || !resources || !resources->CanAfford(type->constructResourceArray))
      return;
    resources->SpendResource(type->constructResourceArray);
    if (audio) {
      audio->StopSFX();
      audio->PlaySFX(SoundEffect::UISelect);
    }
    Build(*type, p);
  }
}

bool BuildingManager::WouldBuild(const BuildingTypeSO* buildingType, Vec3 position) {
  // Tested ahead of ReadPositions so that a preview with a short catalogue logs nothing and leaves
  // the one report to a real press.
  if (!buildingType || !buildingTypeList || buildingTypeList->list.size() <= 9) return false;
  Positions positions;
  if (!ReadPositions(positions)) return false;
  bool water = buildingType == positions.water || buildingType == positions.secondWater;
  // A water type depends only on canWaterPlace and any other type only on canPlace; the other
  // switch has no say.
  if (water ? !canWaterPlace : !canPlace) return false;
  if (const char* unique = UniqueTag(buildingType, positions);
      !water && unique && GetWorld().FindWithTag(unique))
    return false;
  ResourceManager* resources = ResourceManager::Instance();
  // The overlap query comes last, so it is skipped for a type the player cannot pay for.
  return resources && resources->WouldAfford(buildingType->constructResourceArray) &&
         CanSpawnBuilding(buildingType, position);
}

SW_COMPONENT(BuildingManager)

}  // namespace sw
