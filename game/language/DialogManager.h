// DialogManager: the typewriter dialog player of the story and level scenes. A scene controller hands it a
// dialog and the kind of text box ("beforeIntro": the box tagged "BETEXT", anything else: "TEXT"); each
// click or tap then completes the line being typed or starts the next, by the rules of the scene.
//
//   auto* dialog = DialogManager::Instance();
//   dialog->isIntroFinished = false;
//   dialog->Init("Intro", IntroDialog);        // the first line starts typing at once
//   ... later: if (dialog->isIntroFinished) hand over
//
// A line is "done" when the scene controller's class-wide `isFinished` is set: the scene's typewriter sets
// it when a line is fully shown and clears it when one starts (bound in the scene), and a click on a line
// still typing shows it whole and sets it. A click on a done line starts the next one; the click after
// the last line shows nothing and sets `isIntroFinished`. The scenes' rules (by name):
//
//   "TitleScene"               clicks do nothing
//   "BELevelOne"               BELevelText's flag
//   "IntroScene", "EndScene"   IntroController's flags; the "BETEXT" part ends after its second line, the
//                              scene (`isBEfinished`) after the fifth ("IntroScene") or third ("EndScene")
//   "OpenScene"                LevelNewIntro's flag, until the progress record's `IsOpenEnd` is set
//   "LevelOne".."LevelThree"   the level controller's flags, while its `onlyOnce` is set (until hand-over)
//   levels four to six         the same, when the object named "BackgroundCanvas" carries the controller
//
// The advance test counts the Chinese lines in either language. Without a text box every typewriter call
// is skipped (logged once per Init), so a dialog still runs to its end; a missing content has no lines.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/Typewriter.h"
#include "game/language/DialogContent.h"
#include "game/services/Singleton.h"

namespace sw {

class DialogManager : public Singleton<DialogManager> {
 public:
  Ref<SceneObject> textObject;
  Ref<RichLabel> text;
  Ref<Typewriter> typewriter;
  std::shared_ptr<DialogContent> DContent;
  std::int32_t index = 0;        // the next line to show; also the lines started since the dialog began
  bool isIntroFinished = false;  // the running dialog has ended
  bool isBEfinished = false;     // the story scene's dialogs have ended

  static constexpr const char* beforeIntroName = "beforeIntro";
  static constexpr const char* beforeIntroTag = "BETEXT";
  static constexpr const char* textTag = "TEXT";
  static constexpr float englishDelayPerCharacter = 0.04f;

  // Takes the shown text box ("BETEXT" for "beforeIntro", else "TEXT"), keeps the content and begins it.
  void Init(const std::string& name, std::shared_ptr<DialogContent> dialogContent);
  // Takes the label and typewriter of `textObject` and starts line 0 (it types during this call).
  void BeginDialog(std::shared_ptr<DialogContent> content);
  // Shows the next line (or ends the dialog) by the rules above, then lives one more frame.
  Routine StartDialog(std::vector<std::string> cnDialogs, std::vector<std::string> enDialogs);
  // Takes the text box again (by this object's own name: "beforeIntro" → "BETEXT"); nothing else changes.
  void UnInit();

  // The click handling.
  void OnFrame() override;

  static void Declare(Declaration<DialogManager>& d);

 private:
  void TakeTextBox(SceneObject* box);
  void Advance();
  // The rule of the preparation, world-map and level scenes: a done line advances while `index` has not
  // passed the Chinese lines, a line still typing is completed; nothing happens while `gate` is clear.
  void AdvanceOrComplete(bool& lineDone, bool gate = true);
  void IntroClick(bool& lineDone, bool endScene);
  template <class Controller>
  void BackgroundCanvasLevel(SceneObject* canvas);
  void TypeLine(const std::string& line);
  void CompleteLine();
  std::int32_t ChineseLines() const;
};

}  // namespace sw
