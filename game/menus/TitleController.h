// TitleController: the title screen and its stacked menus, on the canvas object "TitleCanvas".
//
// When the title starts it shows the main background, opens the main menu (the bottom of the stack),
// starts the save system (which loads and applies the stored settings) and the title music. Each frame
// after a language change it matches the language decorations (CN / EN) to the current language.
//
// The stack: opening a menu shows it, hides every menu already stacked and pushes it, so only the top
// is visible; closing pops the top, hides it and shows the new top. The main menu stays at the bottom:
// its back action quits, and a close with one menu stacked leaves it where it is.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "game/menus/TitleMenuBase.h"

namespace sw {

class MainMenu;
class ContinueMenu;
class DeveloperMenu;
class SettingMenu;
class NullMenu;
class SelectButton;

class TitleController : public Component {
 public:
  Ref<SceneObject> mainBackground;   // behind the main menu
  Ref<SceneObject> subBackground;    // behind the settings and developers pages
  std::vector<Ref<SceneObject>> CN;  // shown only with Chinese text
  std::vector<Ref<SceneObject>> EN;  // shown only with English text
  // Set by the language manager when the language changes on the title screen; this controller
  // clears it once it has redrawn its texts.
  bool hasLangChangeInTitle = true;
  Ref<SelectButton> selectButton;
  Ref<MainMenu> mainMenu;
  Ref<ContinueMenu> continueMenu;
  Ref<DeveloperMenu> developerMenu;
  Ref<SettingMenu> settingMenu;
  Ref<NullMenu> nullMenu;
  std::vector<Ref<TitleMenuBase<>>> menuStack;  // the open menus, the back is the top

  void OnStart() override;
  void OnFrame() override;

  // Hides every stacked menu, then pushes `menu` (which its Open has shown).
  void OpenMenu(TitleMenuBase<>* menu);
  // Pops and hides the top menu and shows the one below; the last menu stays stacked and shown.
  void CloseMenu();
  // The main background alone (true), or the sub background alone (false).
  void ShowMainBackground(bool main);
  // Covers the screen and loads `sceneName`, through the transition manager.
  static void ChangeScene(const std::string& sceneName);
  // Shows the Chinese decorations and hides the English ones, or the other way round.
  void AbleCNLanguage(bool okCN);

  static void Declare(Declaration<TitleController>& d);
};

}  // namespace sw
