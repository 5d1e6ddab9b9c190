// SkillManager: the skill-tree screen. Six permanent buffs bought with stars (the stored "Stars"), three
// per team, each team's in a fixed order: Angel One, Three, Five; Demon Two, Four, Six. A team's two buttons
// buy its next buff, for 4 stars (AngleTwoClick, DemonTwoClick) or 7 (AngleFourClick, DemonFourClick); the
// screen shows the chosen team's buttons only. A bought buff's picture turns white (Angel) or yellow
// (Demon); one not bought keeps the scene's colour.
//
//   { "type": "SkillManager", "skillNameText": "Tree/Name", "skillDesText": "Tree/Detail",
//     "AngleBtn": "Tree/AngelButtons", "DemonBtn": "Tree/DemonButtons",
//     "skillOne": "Tree/One", ..., "skillSix": "Tree/Six" }
//   "onClick": [ { "object": "Tree", "call": "SkillManager.AngleTwoClick" } ]
//
// The screen reads the record each time it is shown, so a panel opened again shows what was bought.
#pragma once
#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "engine/ui/Label.h"
#include "game/skilltree/SkillData.h"

namespace sw {

class SaveManager;

class SkillManager : public Component {
 public:
  std::shared_ptr<SkillData> activeSkill;  // the entry last pointed at or clicked
  Ref<Label> skillNameText;
  Ref<Label> skillDesText;
  Ref<SceneObject> AngleBtn;
  Ref<SceneObject> DemonBtn;
  Ref<SceneObject> skillOne, skillTwo, skillThree, skillFour, skillFive, skillSix;

  static constexpr int lowPrice = 4;
  static constexpr int highPrice = 7;
  static constexpr Color angelBought{1, 1, 1, 1};
  static constexpr Color demonBought{1, 1, 0, 1};

  // Each time the screen shows: the record again, the chosen team's buttons, the bought pictures.
  void OnEnable() override;

  void AngleTwoClick() { Buy(Team::Angel, lowPrice); }
  void AngleFourClick() { Buy(Team::Angel, highPrice); }
  void DemonTwoClick() { Buy(Team::Demon, lowPrice); }
  void DemonFourClick() { Buy(Team::Demon, highPrice); }
  void DisplaySkillInfo();

  static void Declare(Declaration<SkillManager>& d);

 private:
  enum class Team { Angel, Demon };
  struct Buff {
    bool SaveManager::*bought;
    Ref<SceneObject> SkillManager::*picture;
  };
  static const std::array<Buff, 3>& Path(Team team);
  static Color BoughtColour(Team team) { return team == Team::Angel ? angelBought : demonBought; }

  // The team's next buff for `price` stars: nothing when the path is complete or the stars fall short.
  void Buy(Team team, int price);
  void Colour(const Buff& buff, Team team);

  bool reportedNoSkill_ = false;
  bool reportedNoPicture_ = false;
};

}  // namespace sw
