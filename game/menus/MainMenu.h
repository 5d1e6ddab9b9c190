// MainMenu: the title's main menu, the bottom of the menu stack. Start asks first (the NullMenu and its
// text `infoTrigger`), Continue goes on with the story where it stands, Settings and Developers open
// their pages over the sub background, and its back action quits the game.
#pragma once
#include "engine/core/Ref.h"
#include "game/menus/TitleMenuBase.h"

namespace sw {

class MainMenu : public TitleMenuBase<MainMenu> {
 public:
  Ref<SceneObject> infoTrigger;  // the new game's confirmation text, shown with the NullMenu

  void OnStartPressed();
  // The world map once the intro has been seen, the intro otherwise.
  void OnContinuePressed();
  void OnDeveloperPressed();
  void OnSettingPressed();
  void ShowSubBackground();
  void OnBackPressed() override;

  static void Declare(Declaration<MainMenu>& d) {
    DeclareMenu(d);
    d.Field("infoTrigger", &MainMenu::infoTrigger)
        .Operation("OnStartPressed", &MainMenu::OnStartPressed)
        .Operation("OnContinuePressed", &MainMenu::OnContinuePressed)
        .Operation("OnDeveloperPressed", &MainMenu::OnDeveloperPressed)
        .Operation("OnSettingPressed", &MainMenu::OnSettingPressed)
        .Operation("ShowSubBackground", &MainMenu::ShowSubBackground);
  }
};

}  // namespace sw
