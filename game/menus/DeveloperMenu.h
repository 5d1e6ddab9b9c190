// DeveloperMenu: the page of the team's roles. Back returns to the main menu and its background.
#pragma once
#include "game/menus/TitleMenuBase.h"

namespace sw {

class DeveloperMenu : public TitleMenuBase<DeveloperMenu> {
 public:
  void OnBackPressed() override;

  static void Declare(Declaration<DeveloperMenu>& d) { DeclareMenu(d); }
};

}  // namespace sw
