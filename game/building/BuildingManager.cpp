#include "game/building/BuildingManager.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/PointerRouter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/building/Building.h"
#include "game/building/BuildingGhost.h"
#include "game/building/ResourceManager.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/RoadRenderer.h"
#include "game/services/AudioManager.h"
#include "game/services/Notice.h"

namespace sw {
namespace {

// Tags must match exactly; a collider with another tag, or with none, blocks the spot.
bool DoesNotBlock(std::string_view tag) {
  return tag == "PLACE" || tag == "water" || tag == "ignore" || tag == "water2";
}

// Where the pointer is on the screen: the first touch while there is one, else the mouse.
Vec2 PointerScreen(const World& world) {
  const Input& input = world.Get<Input>();
  return input.TouchCount() > 0 ? input.GetTouch(0).position : input.MousePosition();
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
  Vec3 point = Camera::ScreenToWorld(Vec3(PointerScreen(world), 0));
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
  // The new building shows as it is, not under its own ghost; once the pointer leaves it the ghost shows
  // again, since the type stays chosen and the next press would build another.
  if (BuildingGhost* ghost = GetWorld().FindFirst<BuildingGhost>())
    ghost->RestOver(position, std::max(1.0f, type.TemplateFootprint().radius.value_or(0.5f) * 2));
}

void BuildingManager::OnFrame() {
  if (!PressedThisFrame()) return;
  Positions positions;
  if (!ReadPositions(positions)) return;
  BuildingTypeSO* type = activeBuildingType;
  if (!type) return;
  ResourceManager* resources = ResourceManager::Instance();
  if (!resources && !reportedNoResources_)
    Log::Error("BuildingManager: no ResourceManager in the scene, nothing can be paid for");
  reportedNoResources_ = !resources;
  AudioManager* audio = AudioManager::Instance();
  const bool water = type == positions.water || type == positions.secondWater;
  const Vec3 p = GetMouseWorldPosition();

  // The check the ghost shows, then the payment with the buffs read again, as paying always did.
  Refusal refusal = WhyNot(type, p, true);
  if (refusal == Refusal::None && !resources->CanAfford(type->constructResourceArray))
    refusal = Refusal::NotEnoughPower;
  if (refusal != Refusal::None) {
    if (const std::string_view why = RefusalText(refusal, type); !why.empty() && Answers(PointerScreen(GetWorld())))
      Notice::Show(GetWorld(), why);
    return;
  }
  // Water: the sound before the payment; land: the other way round.
  if (water && audio) {
    audio->StopSFX();
    audio->PlaySFX(SoundEffect::UISelect);
  }
  resources->SpendResource(type->constructResourceArray);
  if (!water && audio) {
    audio->StopSFX();
    audio->PlaySFX(SoundEffect::UISelect);
  }
  Build(*type, p);
}

BuildingManager::Refusal BuildingManager::WhyNot(const BuildingTypeSO* buildingType, Vec3 position, bool detailed) {
  if (!buildingType) return Refusal::NothingChosen;
  Positions positions;
  if (!ReadPositions(positions)) return Refusal::NothingChosen;
  const bool water = buildingType == positions.water || buildingType == positions.secondWater;
  if (water && !canWaterPlace) return canPlace ? Refusal::NotOnWater : (detailed && OnARoad(position) ? Refusal::OnTheRoad : Refusal::NotOnWater);
  if (!water && !canPlace) {
    if (canWaterPlace) return Refusal::NotOnLand;
    return detailed && OnARoad(position) ? Refusal::OnTheRoad : Refusal::NotABuildingSpot;
  }
  if (const char* unique = UniqueTag(buildingType, positions); !water && unique && GetWorld().FindWithTag(unique))
    return Refusal::OnlyOne;
  if (const Refusal blocked = Blocker(buildingType, position); blocked != Refusal::None) return blocked;
  ResourceManager* resources = ResourceManager::Instance();
  if (!resources || !resources->WouldAfford(buildingType->constructResourceArray)) return Refusal::NotEnoughPower;
  return Refusal::None;
}

std::string_view BuildingManager::RefusalText(Refusal refusal, const BuildingTypeSO* buildingType) const {
  const bool recycler = buildingTypeList && buildingTypeList->list.size() > size_t(BuildingTypeListSO::secondWaterPosition) &&
                        buildingType == buildingTypeList->list[BuildingTypeListSO::secondWaterPosition].get();
  switch (refusal) {
    case Refusal::None:
    case Refusal::NothingChosen: return {};
    case Refusal::NotABuildingSpot: return "Build on the marked land";
    case Refusal::OnTheRoad: return "Not on the road: build on the marked land";
    case Refusal::NotOnWater: return recycler ? "Recyclers go on the orbital waste" : "Collectors go on the water";
    case Refusal::NotOnLand: return "Not on the water: build on the marked land";
    case Refusal::OnlyOne: return "Only one of these can stand";
    case Refusal::TooCloseToABuilding: return "Too close to another building";
    case Refusal::TooCloseToTheBase: return "Too close to the base";
    case Refusal::EnemyInTheWay: return "An enemy is in the way";
    case Refusal::InTheWay: return "Something is in the way";
    case Refusal::NotEnoughPower: return "Not enough Power";
  }
  return {};
}

BuildingManager::Refusal BuildingManager::Blocker(const BuildingTypeSO* buildingType, Vec3 position) {
  const BuildingTypeSO::Footprint& footprint = buildingType->TemplateFootprint();
  if (!footprint.radius) return Refusal::InTheWay;  // logged when the template was read
  Vec2 centre(position.x + footprint.offset.x, position.y + footprint.offset.y);
  GetWorld().Get<Physics>().OverlapCircleAll(centre, clearanceRadiusFactor * *footprint.radius, overlaps_);
  Refusal found = Refusal::None;
  for (Collider* c : overlaps_) {
    if (DoesNotBlock(c->Object().Tag())) continue;
    // A building says most: it stays; an enemy walks on.
    if (const Building* building = c->Object().GetComponentInParent<Building>())
      return building->Object().CompareTag("base") ? Refusal::TooCloseToTheBase : Refusal::TooCloseToABuilding;
    if (c->Object().GetComponentInParent<Enemy>()) found = Refusal::EnemyInTheWay;
    else if (found == Refusal::None) found = Refusal::InTheWay;
  }
  return found;
}

bool BuildingManager::OnARoad(Vec3 position) const {
  constexpr float kRoadHalfWidth = 0.45f;
  std::vector<RoadRenderer*> roads;
  GetWorld().FindAll(roads);
  const Vec2 at = position.XY();
  for (const RoadRenderer* road : roads)
    for (const RoadRenderer::Place& place : road->Places())
      if ((place.position - at).Length() < kRoadHalfWidth) return true;
  return false;
}

bool BuildingManager::Answers(Vec2 screenPoint) const {
  World& world = GetWorld();
  if (UiSystem* ui = world.TryGet<UiSystem>(); ui && ui->HitTest(world, screenPoint)) return false;
  const BuildingGhost* ghost = world.FindFirst<BuildingGhost>();
  return !ghost || ghost->IsShown();
}

SW_COMPONENT(BuildingManager)

}  // namespace sw
