/*
 * Going back switches the background and then pops the stack, because CloseMenu alone would bring
 * the main menu back over the sub background.
 */
#include "game/menus/SettingMenu.h"

#include "game/menus/SelectButton.h"
#include "game/menus/TitleController.h"

namespace sw {

void SettingMenu::OnBackPressed() {
  if (auto* controller = Controller()) controller->ShowMainBackground(true);
  Close();
}

void SettingMenu::Declare(Declaration<SettingMenu>& d) {
  DeclareMenu(d);
  d.Field("selectButton", &SettingMenu::selectButton);
}

SW_COMPONENT(SettingMenu)

}  // namespace sw
