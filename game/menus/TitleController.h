// TitleController: the title screen and its stacked menus.
//
// So far it starts the save system when the title screen starts (which loads and applies the stored
// settings), starts the title music, and matches the language decorations (CN / EN) to the current language.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"

namespace sw {

class TitleController : public Component {
 public:
  std::vector<Ref<SceneObject>> CN;  // shown only with Chinese text
  std::vector<Ref<SceneObject>> EN;  // shown only with English text
  // Set by the language manager when the language changes on the title screen; this controller
  // clears it once it has redrawn its texts.
  bool hasLangChangeInTitle = true;

  void OnStart() override;
  void OnFrame() override;

  // Shows the Chinese decorations and hides the English ones, or the other way round.
  void AbleCNLanguage(bool okCN);

  static void Declare(Declaration<TitleController>& d) {
    d.Field("CN", &TitleController::CN).Field("EN", &TitleController::EN);
  }
};

}  // namespace sw
