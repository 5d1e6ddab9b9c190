// OpenController: the world map scene ("OpenScene") around its map. On the first visit it starts the
// opening dialog; once the map is open (`IsOpenEnd`) it shows the small top bar until level one is won and
// the whole one (with the skill tree's entry) after, every frame. Its buttons leave for the opening story
// or the title.
//
//   { "type": "OpenController", "levelNewIntro": "Intro", "upCanvasSmall": [ "Top/Small" ],
//     "upCanvasWhole": [ "Top/Whole" ], "images": [ "Top/Small/Back" ], "texts": [ "Top/Small/Label" ] }
//   "onClick": [ { "object": "Map", "call": "OpenController.ReturnHome" } ]
//   "onClick": [ { "object": "Map", "call": "OpenController.SetAllTrue", "arg": { "object": "Map/SkillTree" }
//   } ]
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiGraphic.h"
#include "game/levels/LevelNewIntro.h"

namespace sw {

class OpenController : public Component {
 public:
  Ref<LevelNewIntro> levelNewIntro;
  std::vector<Ref<SceneObject>> upCanvasSmall;  // the top bar until level one is won
  std::vector<Ref<SceneObject>> upCanvasWhole;  // the top bar once level one is won
  std::vector<Ref<UiGraphic>> images;           // blanked when a button leaves the scene
  std::vector<Ref<Label>> texts;                // hidden when a button leaves the scene

  void OnStart() override;
  void OnFrame() override;

  // To the opening story, which then plays again as on a first start (the level results stay).
  void ReturnIntro();
  void ReturnHome();
  void PlayClick();
  static void SetAllFalse(const std::vector<Ref<SceneObject>>& objects);
  static void SetAllTrue(const std::vector<Ref<SceneObject>>& objects);
  // The same for one object, for a button to bind (a panel to open or close).
  void SetAllFalse(SceneObject* object);
  void SetAllTrue(SceneObject* object);
  // Every image transparent black, every text hidden.
  void ImageChange();

  static void Declare(Declaration<OpenController>& d);

 private:
  void ShowBars();
  LevelNewIntro* Intro();

  bool reportedIntro_ = false;
};

}  // namespace sw
