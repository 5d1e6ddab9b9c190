// IntroController: the opening story ("IntroScene") and the closing one ("EndScene"). A first part is told
// in the box tagged "BETEXT" (its second line ends it), then the main part in the box tagged "TEXT" over the
// story pictures; when the dialog player reports the scene's dialogs over (`isBEfinished`), the opening
// story marks the intro seen and moves on to the world map, the closing one returns to the title.
//
//   { "type": "IntroController", "introSave": "Canvas/Before", "introText": "Canvas/Main",
//     "BeforeIntroDialog": "dialogs/IntroSceneBefore", "IntroDialog": "dialogs/IntroSceneMain",
//     "storyboards": [ "Canvas/Story/One", "Canvas/Story/Two" ] }
//
// The scene's typewriters bind SetFinished (a line fully shown), SetFinishedFalse (a line started) and
// PlayTypping (a character typed). `introSave` must be shown when the scene starts: the player takes the
// first box from the shown objects.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "engine/ui/UiGraphic.h"
#include "game/language/DialogContent.h"

namespace sw {

class IntroController : public Component {
 public:
  static inline bool isFinished = false;  // the current dialog line is fully shown
  static inline bool isInit = false;      // the main part of the story has started

  Ref<SceneObject> introSave;  // the first part's panel, with the "BETEXT" box
  Ref<SceneObject> introText;  // the main part's panel, with the "TEXT" box
  std::shared_ptr<DialogContent> BeforeIntroDialog;
  std::shared_ptr<DialogContent> IntroDialog;
  // Picture 0 from the start, picture 1 from the main part's fourth line (an Image or a Picture).
  std::vector<Ref<UiGraphic>> storyboards;

  static constexpr const char* introSceneName = "IntroScene";
  static constexpr const char* endSceneName = "EndScene";
  // The main part's line from which the second picture shows (the player's `index` counts started lines).
  static constexpr int linesPerPicture = 4;

  void OnStart() override;
  void OnFrame() override;

  void PlayTypping();
  void SetFinished() { isFinished = true; }
  void SetFinishedFalse() { isFinished = false; }

  static void Declare(Declaration<IntroController>& d);

 private:
  bool EndScene() const;
  void ShowStoryboard(int picture);
  void LeaveScene();

  bool reportedStoryboards_ = false;
};

}  // namespace sw
