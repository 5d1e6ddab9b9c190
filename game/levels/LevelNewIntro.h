// LevelNewIntro: the world map's opening dialog ("OpenScene"). On the first visit OpenController starts it
// (SetActived) over its own background; once it has ended, the map is marked open in the progress record
// and OpenController puts the dialog away (SetDeactived), showing `otherText` instead.
//
//   { "name": "Intro", "components": [ { "type": "LevelNewIntro", "introBG": "Canvas/IntroBG",
//     "introText": "Canvas/IntroText", "otherText": "Canvas/Hint", "IntroDialog": "dialogs/OpenSceneIntro" }
//     ] }
//
// Put its object before OpenController's in the scene: start-ups run in creation order. The dialog's end
// is saved once per visit, so a later ReturnIntro, which clears the story flags, is not written over.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "game/language/DialogContent.h"

namespace sw {

class LevelNewIntro : public Component {
 public:
  static inline bool isFinished = false;  // the current dialog line is fully shown

  Ref<SceneObject> introBG;    // the opening dialog's background
  Ref<SceneObject> introText;  // the opening dialog's panel, with the "TEXT" box (shown in the scene file)
  Ref<SceneObject> otherText;  // what the map shows when no dialog runs
  std::shared_ptr<DialogContent> IntroDialog;

  void OnStart() override;
  void OnFrame() override;

  // Starts the opening dialog: hides `otherText`, shows `introBG`.
  void SetActived();
  // Puts the dialog away: the player takes the "TEXT" box again; `introText`, `introBG` hidden, `otherText`
  // shown.
  void SetDeactived();

  void PlayTypping();
  void SetFinished() { isFinished = true; }
  void SetFinishedFalse() { isFinished = false; }

  // Whether this visit has written the dialog's end into the progress record.
  bool SavedOpening() const { return savedOpening_; }

  static void Declare(Declaration<LevelNewIntro>& d);

 private:
  bool savedOpening_ = false;
  bool actived_ = false;
};

}  // namespace sw
