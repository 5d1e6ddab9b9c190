// EnemiesToCome: the head-up line "Enemies to come: 3" ("剩余敌人：3") of the level's own enemies (the
// controller's `Mouse`): those its release table has yet to bring and those out on the field and not
// dying (ReleaseSchedule). The caption goes through the language pair file and follows the language the
// game shows, as the other captions do; the label is written only when the count or the language
// changes. `panel` hides and shows with the scene object named `shownWith` (the HUD, which the pause
// hides); with no such object it always shows.
//
//   { "type": "EnemiesToCome", "label": "Enemies/Panel/Text", "panel": "Enemies/Panel",
//     "caption": "Enemies to come", "shownWith": "HUD" }
//
// The level controller is found at run time, so one template serves every level scene.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "engine/ui/Label.h"
#include "game/language/LanguageOption.h"
#include "game/levels/LevelFrame.h"

namespace sw {

class EnemiesToCome : public Component {
 public:
  Ref<Label> label;
  Ref<SceneObject> panel;
  std::string caption = "Enemies to come";
  std::string shownWith;

  // The line for `count` in `language`, with that language's colon.
  std::string Line(int count, LanguageOption language) const;

  void OnStart() override;
  void OnFrame() override;

  static void Declare(Declaration<EnemiesToCome>& d) {
    d.Field("label", &EnemiesToCome::label)
        .Field("panel", &EnemiesToCome::panel)
        .Field("caption", &EnemiesToCome::caption)
        .Field("shownWith", &EnemiesToCome::shownWith);
  }

 private:
  Ref<LevelFrame> level_;
  Ref<SceneObject> follows_;
  bool reportedNoLevel_ = false;
  int shownCount_ = -1;
  LanguageOption shownLanguage_ = LanguageOption::English;
};

}  // namespace sw
