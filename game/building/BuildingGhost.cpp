#include "game/building/BuildingGhost.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/building/CursorManager.h"

namespace sw {

// The renderer must be fetched before Hide, which writes its colour.
void BuildingGhost::OnStart() {
  TrySubscribe();
  spriteRender = GetComponent<SpriteRenderer>();
  Hide();
}

void BuildingGhost::OnDestroy() {
  if (BuildingManager* manager = subscribedTo_.Get())
    manager->OnActiveBuildingTypeChanged.Remove(this,
                                                &BuildingGhost::BuildingManager_OnActiveBuildingTypeChanged);
}

// Called at start and again each frame, because the manager may appear later than the ghost. Once
// subscribed_ is set the handler is not added again.
void BuildingGhost::TrySubscribe() {
  if (subscribed_) return;
  BuildingManager* manager = BuildingManager::Instance();
  if (!manager) return;
  manager->OnActiveBuildingTypeChanged.Add(this, &BuildingGhost::BuildingManager_OnActiveBuildingTypeChanged);
  subscribedTo_ = manager;
  subscribed_ = true;
}

void BuildingGhost::Show(const std::string& ghostSprite) {
  shown_ = true;
  if (SpriteRenderer* r = spriteRender.Get()) {
    r->color = shownColor;
    r->sprite = ghostSprite;
  }
}

void BuildingGhost::Hide() {
  shown_ = false;
  resting_ = false;
  if (SpriteRenderer* r = spriteRender.Get()) r->color = hiddenColor;
  ShowRange(0);
}

void BuildingGhost::RestOver(Vec3 placedAt, float radius) {
  Hide();
  resting_ = true;
  restAt_ = placedAt;
  restRadius_ = radius;
}

void BuildingGhost::ShowType(const BuildingTypeSO* type) {
  if (!type) {
    Log::Error("BuildingGhost on \"" + Object().Path() + "\": a skill asked for a type it was not given");
    return;
  }
  const BuildingTypeSO::Footprint& footprint = type->TemplateFootprint();
  Show(footprint.sprite.value_or(""));
  if (SpriteRenderer* r = spriteRender.Get()) r->size = footprint.spriteSize;
  ShowRange(type->range);
}

void BuildingGhost::ShowRange(float range) {
  SpriteRenderer* ring = rangeRenderer.Get();
  if (!ring) return;
  ring->color = range > 0 ? rangeColor : hiddenColor;
  // The size is a diameter: a range of 3 gives a ring 6 by 6.
  if (range > 0) ring->size = {2 * range, 2 * range};
}

Vec3 BuildingGhost::GetMouseWorldPosition() const {
  return BuildingManager::PointerWorldPosition(GetWorld());
}

void BuildingGhost::BuildingManager_OnActiveBuildingTypeChanged(
    BuildingManager* sender, const BuildingManager::OnActiveBuildingTypeChangedEventArgs& e) {
  // A cleared choice is ignored while a skill request is pending, since OnFrame is about to show
  // that request's type.
  if (!e.activeBuildingType && !isSenderOne && !isSenderTwo) {
    Hide();
    if (BuildingManager* manager = sender ? sender : BuildingManager::Instance())
      manager->activeBuildingType = nullptr;
  } else if (e.activeBuildingType) {
    ShowType(e.activeBuildingType);
  }
}

void BuildingGhost::OnFrame() {
  BuildingManager* manager = BuildingManager::Instance();
  if (!manager) {
    // The level shows the manager and the ghost together; until then the requests wait.
    if (!reportedNoManager_)
      Log::Warning("BuildingGhost on \"" + Object().Path() +
                   "\": no BuildingManager yet; cancels and skill "
                   "requests wait for one");
    reportedNoManager_ = true;
  } else {
    reportedNoManager_ = false;
    if (GetWorld().Get<Input>().GetMouseButtonDown(1) || CursorManager::isGhostOpen) {
      CursorManager::isGhostOpen = false;
      Hide();
      manager->activeBuildingType = nullptr;
    }
    if (isSenderOne) {
      isSenderOne = false;
      ShowType(Denfense.get());
      manager->activeBuildingType = Denfense.get();
    }
    if (isSenderTwo) {
      isSenderTwo = false;
      ShowType(Shoot.get());
      manager->activeBuildingType = Shoot.get();
    }
  }
  TrySubscribe();
  Vec3 at = GetMouseWorldPosition();
  Object().SetPosition(at);
  if (resting_ && manager && manager->activeBuildingType) {
    const float dx = at.x - restAt_.x, dy = at.y - restAt_.y;
    if (dx * dx + dy * dy > restRadius_ * restRadius_) {
      resting_ = false;
      ShowType(manager->activeBuildingType);
    }
  }

  // What a tap here would do, in the ghost's colour; nothing over a control or a panel (the pause
  // panel's veil, the build bar), where a tap builds nothing, nor while the game stands still.
  if (shown_ && manager && manager->activeBuildingType) {
    const bool covered = GetWorld().time.timeScale == 0 || OverAControl();
    if (SpriteRenderer* r = spriteRender.Get())
      r->color = covered ? hiddenColor
                         : manager->WouldBuild(manager->activeBuildingType, at) ? shownColor : blockedColor;
    ShowRange(covered ? 0 : manager->activeBuildingType->range);
  }
}

bool BuildingGhost::OverAControl() const {
  World& world = GetWorld();
  const Input& input = world.Get<Input>();
  const Vec2 screen = input.TouchCount() > 0 ? input.GetTouch(0).position : input.MousePosition();
  UiSystem* ui = world.TryGet<UiSystem>();
  return ui && ui->HitTest(world, screen);
}

SW_COMPONENT(BuildingGhost)

}  // namespace sw
