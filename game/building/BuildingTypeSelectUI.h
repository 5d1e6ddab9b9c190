// BuildingTypeSelectUI: the building buttons. Each button's click is bound to Click with its catalogue
// position:  "onClick": [ { "call": "BuildingTypeSelectUI.Click", "arg": 0 } ]
//
// A button that names its position (`id`) also shows whether the player can pay for it now: while the
// Power is short its face and picture dim and its cost label (the child "Cost") turns `shortColor`, every
// frame as the Power changes. A click on it then says "Not enough Power" on the scene's notice; the type is
// chosen all the same, so the ghost shows where it would go once the Power is there.
//
// The bar appears where the level's introduction was tapped through: for `settleSeconds` (real time) after
// a button is shown again (not at its scene's start), its clicks are taps meant for the dialog and choose
// nothing.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "game/building/BuildingTypeListSO.h"

namespace sw {

class Label;
class UiGraphic;

class BuildingTypeSelectUI : public Component {
 public:
  static constexpr Color dimmedColor{0.62f, 0.62f, 0.66f, 1};

  int id = -1;  // the button's catalogue position, for its look; -1: the look never changes
  Color shortColor{0.82f, 0.16f, 0.13f, 1};
  float settleSeconds = 0.3f;

  // Chooses the type at `id` of "BuildingTypeList"; a position outside the list, or no building manager,
  // is logged and changes nothing.
  void Click(int id);
  // Whether the button shows its type as affordable now (true for a button without `id`).
  bool ShowsAffordable() const { return !short_; }

  void OnEnable() override;
  void OnStart() override;
  void OnFrame() override;

  static void Declare(Declaration<BuildingTypeSelectUI>& d) {
    d.Field("id", &BuildingTypeSelectUI::id)
        .Field("shortColor", &BuildingTypeSelectUI::shortColor)
        .Field("settleSeconds", &BuildingTypeSelectUI::settleSeconds)
        .Operation("Click", &BuildingTypeSelectUI::Click);
  }

 private:
  void Apply(bool isShort);

  std::shared_ptr<BuildingTypeListSO> list_;
  const BuildingTypeSO* type_ = nullptr;
  Ref<Label> cost_;
  Color costColor_;
  std::vector<Ref<UiGraphic>> faces_;  // the button's own graphics but the cost label
  std::vector<Color> faceColors_;
  bool short_ = false;
  float shownAt_ = -1;
  bool enabledBefore_ = false;
};

}  // namespace sw
