// SkillButton: one entry of the skill tree. Pointing at it or clicking it plays the selection sound and
// shows its name and description on the tree's labels, in the current language. Its object needs a control
// that takes the pointer (an Image).
//
//   { "type": "SkillButton", "skillManager": "Tree", "skillData": "skills/SkillOne" }
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "game/skilltree/SkillData.h"
#include "game/skilltree/SkillManager.h"

namespace sw {

class SkillButton : public Component {
 public:
  Ref<SkillManager> skillManager;
  std::shared_ptr<SkillData> skillData;

  void OnPointerEnter(const PointerEvent&) override { Display(); }
  void OnClick(const PointerEvent&) override { Display(); }

  static void Declare(Declaration<SkillButton>& d) {
    d.Field("skillManager", &SkillButton::skillManager).Field("skillData", &SkillButton::skillData);
  }

 private:
  void Display();
  bool reported_ = false;
};

}  // namespace sw
