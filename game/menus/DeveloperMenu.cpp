/*
 * Restores the main background before closing, because CloseMenu switches only the panels.
 */
#include "game/menus/DeveloperMenu.h"

#include "game/menus/TitleController.h"

namespace sw {

void DeveloperMenu::OnBackPressed() {
  if (auto* controller = Controller()) controller->ShowMainBackground(true);
  Close();
}

SW_COMPONENT(DeveloperMenu)

}  // namespace sw
