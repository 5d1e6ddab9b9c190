// NullMenu: the new game's confirmation. Yes resets the progress and starts the intro; no hides the
// confirmation text (`infoPop`) and returns to the main menu.
#pragma once
#include "engine/core/Ref.h"
#include "game/menus/TitleMenuBase.h"

namespace sw {

class NullMenu : public TitleMenuBase<NullMenu> {
 public:
  Ref<SceneObject> infoPop;  // the confirmation text

  // Yes: a new game from the intro. The settings stay.
  void ChangeScene();
  // No.
  void ReturnThink();
  void PlaySelect();
  void PlayClick();
  void OnBackPressed() override { Close(); }

  static void Declare(Declaration<NullMenu>& d) {
    DeclareMenu(d);
    d.Field("infoPop", &NullMenu::infoPop)
        .Operation("ChangeScene", &NullMenu::ChangeScene)
        .Operation("ReturnThink", &NullMenu::ReturnThink)
        .Operation("PlaySelect", &NullMenu::PlaySelect)
        .Operation("PlayClick", &NullMenu::PlayClick);
  }
};

}  // namespace sw
