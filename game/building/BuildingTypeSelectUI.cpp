#include "game/building/BuildingTypeSelectUI.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "game/building/BuildingManager.h"
#include "game/building/ResourceManager.h"
#include "game/services/Notice.h"

namespace sw {

namespace {

bool Affordable(const BuildingTypeSO& type) {
  const ResourceManager* resources = ResourceManager::Instance();
  return resources && resources->WouldAfford(type.constructResourceArray);
}

}  // namespace

// Only a bar shown again after its scene started settles (the level's, at the hand-over).
void BuildingTypeSelectUI::OnEnable() {
  shownAt_ = enabledBefore_ ? GetWorld().time.unscaledTime : -1;
  enabledBefore_ = true;
}

void BuildingTypeSelectUI::Click(int id) {
  if (shownAt_ >= 0 && GetWorld().time.unscaledTime - shownAt_ < settleSeconds) return;
  auto list = BuildingTypeListSO::Load(GetWorld());
  if (!list) return;
  BuildingTypeSO* type = list->At(id, "BuildingTypeSelectUI.Click");
  if (!type) return;
  BuildingManager* manager = BuildingManager::Instance();
  if (!manager) {
    Log::Error("BuildingTypeSelectUI.Click: no BuildingManager in the scene");
    return;
  }
  if (!Affordable(*type)) Notice::Show(GetWorld(), "Not enough Power");
  manager->SetActiveBuildingType(type);
}

void BuildingTypeSelectUI::OnStart() {
  if (id < 0) {
    SetFrameHookWanted(false);
    return;
  }
  list_ = BuildingTypeListSO::Load(GetWorld());
  type_ = list_ ? list_->At(id, "BuildingTypeSelectUI") : nullptr;
  if (!type_) {
    SetFrameHookWanted(false);
    return;
  }
  if (SceneObject* cost = Object().FindChild("Cost")) cost_ = cost->GetComponent<Label>();
  if (Label* cost = cost_.Get()) costColor_ = cost->color;
  std::vector<UiGraphic*> graphics;
  Object().GetComponentsInChildren(graphics, true);
  for (UiGraphic* g : graphics) {
    if (g == cost_.Get() || dynamic_cast<Label*>(g)) continue;  // the texts keep their colour
    faces_.push_back(g);
    faceColors_.push_back(g->color);
  }
}

void BuildingTypeSelectUI::Apply(bool isShort) {
  short_ = isShort;
  if (Label* cost = cost_.Get()) cost->color = isShort ? shortColor : costColor_;
  for (size_t i = 0; i < faces_.size(); ++i)
    if (UiGraphic* g = faces_[i].Get()) g->color = isShort ? faceColors_[i] * dimmedColor : faceColors_[i];
}

void BuildingTypeSelectUI::OnFrame() {
  // Only a ResourceManager that is there tells; before the level's managers start the look waits.
  if (!type_ || !ResourceManager::Instance()) return;
  const bool isShort = !Affordable(*type_);
  if (isShort != short_) Apply(isShort);
}

SW_COMPONENT(BuildingTypeSelectUI)

}  // namespace sw
