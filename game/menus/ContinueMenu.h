// ContinueMenu: a page of direct jumps into the story and the first levels, for trying them out. No menu
// opens it; a scene may bind a button to its Open.
#pragma once
#include "game/menus/TitleMenuBase.h"

namespace sw {

class ContinueMenu : public TitleMenuBase<ContinueMenu> {
 public:
  void OnIntroPressed();
  void OnLevelOnePressed();
  void OnIntrotwoPressed();
  void OnLevelTwoPressed();
  void OnBackPressed() override { Close(); }

  static void Declare(Declaration<ContinueMenu>& d) {
    DeclareMenu(d);
    d.Operation("OnIntroPressed", &ContinueMenu::OnIntroPressed)
        .Operation("OnLevelOnePressed", &ContinueMenu::OnLevelOnePressed)
        .Operation("OnIntrotwoPressed", &ContinueMenu::OnIntrotwoPressed)
        .Operation("OnLevelTwoPressed", &ContinueMenu::OnLevelTwoPressed);
  }
};

}  // namespace sw
