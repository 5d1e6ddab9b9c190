// BuildingGhost: the half-transparent picture of the chosen building that follows the pointer. It shows
// when a type is chosen through the building manager, or when a skill hands it the defence holder
// (`isSenderOne`) or the shoot centre (`isSenderTwo`); the secondary button or the cancel button
// (CursorManager::isGhostOpen) hides it and clears the choice, without an event.
//
// It also tells the player what a tap would do: tinted red (`blockedColor`) where a tap would build
// nothing (blocked, the wrong kind of area, not affordable), and, for a type with a `range`, a ring of
// that radius around it (`rangeRenderer`, an optional renderer on a child). It is not drawn while the
// pointer is over a control or a panel, or while the game is paused. The chosen type stays chosen after a
// placement (a further press builds another), so the ghost hides over the new building only until the
// pointer leaves it (`RestOver`, from the building manager), then shows what the next press would build.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "engine/render/SpriteRenderer.h"
#include "game/building/BuildingManager.h"

namespace sw {

class BuildingGhost : public Component {
 public:
  static constexpr Color shownColor{1, 1, 1, 0.5f};
  static constexpr Color hiddenColor{1, 1, 1, 0};

  Ref<SpriteRenderer> spriteRender;
  bool isSenderOne = false;
  bool isSenderTwo = false;
  std::shared_ptr<BuildingTypeSO> Denfense;
  std::shared_ptr<BuildingTypeSO> Shoot;
  Color blockedColor{1, 0.3f, 0.3f, 0.5f};
  Ref<SpriteRenderer> rangeRenderer;
  Color rangeColor{1, 1, 1, 0.35f};

  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

  void Show(const std::string& ghostSprite);
  void Hide();
  // Hidden while the pointer stays within `radius` of `placedAt` (a building just placed there).
  void RestOver(Vec3 placedAt, float radius);
  Vec3 GetMouseWorldPosition() const;
  void BuildingManager_OnActiveBuildingTypeChanged(
      BuildingManager* sender, const BuildingManager::OnActiveBuildingTypeChangedEventArgs& e);

  // Whether the ghost is shown now (Show was the last of Show and Hide).
  bool IsShown() const { return shown_; }

  static void Declare(Declaration<BuildingGhost>& d) {
    d.Field("isSenderOne", &BuildingGhost::isSenderOne)
        .Field("isSenderTwo", &BuildingGhost::isSenderTwo)
        .Field("Denfense", &BuildingGhost::Denfense)
        .Field("Shoot", &BuildingGhost::Shoot)
        .Field("blockedColor", &BuildingGhost::blockedColor)
        .Field("rangeRenderer", &BuildingGhost::rangeRenderer)
        .Field("rangeColor", &BuildingGhost::rangeColor)
        .Operation("Show", &BuildingGhost::Show)
        .Operation("Hide", &BuildingGhost::Hide);
  }

 private:
  // Show with the type's picture at the template's size, and its range ring.
  void ShowType(const BuildingTypeSO* type);
  void ShowRange(float range);
  void TrySubscribe();
  bool OverAControl() const;

  Ref<BuildingManager> subscribedTo_;
  bool subscribed_ = false;
  bool shown_ = false;
  bool reportedNoManager_ = false;
  bool resting_ = false;
  Vec3 restAt_{};
  float restRadius_ = 0;
};

}  // namespace sw
