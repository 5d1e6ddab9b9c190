// DialogManager: the typewriter dialog player of the story and level scenes. A scene controller hands it a
// dialog and the kind of text box ("beforeIntro": the box tagged "BETEXT", anything else: "TEXT"); each
// click or tap then completes the line being typed or starts the next, by the rules of the scene.
//
//   auto* dialog = DialogManager::Instance();
//   dialog->isIntroFinished = false;
//   dialog->Init("Intro", IntroDialog);        // the first line starts typing at once
//   ... later: if (dialog->isIntroFinished) hand over
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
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

  void Init(const std::string& name, std::shared_ptr<DialogContent> dialogContent);
  void BeginDialog(std::shared_ptr<DialogContent> content);
  void UnInit();

  static void Declare(Declaration<DialogManager>& d);
};

}  // namespace sw
