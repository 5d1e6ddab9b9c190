// SettingMenu: the settings page (its controls are SelectButton's). Back returns to the main menu and
// its background.
#pragma once
#include "engine/core/Ref.h"
#include "game/menus/TitleMenuBase.h"

namespace sw {

class SelectButton;

class SettingMenu : public TitleMenuBase<SettingMenu> {
 public:
  Ref<SelectButton> selectButton;

  void OnBackPressed() override;

  static void Declare(Declaration<SettingMenu>& d);
};

}  // namespace sw
