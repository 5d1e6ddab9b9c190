/*
 * Turns the main menu's presses into opening another menu, reached through the controller, or into
 * a scene change. An opened menu stacks itself, which hides this panel.
 */
#include "game/menus/MainMenu.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "game/menus/DeveloperMenu.h"
#include "game/menus/NullMenu.h"
#include "game/menus/SettingMenu.h"
#include "game/menus/TitleController.h"
#include "game/persistence/SaveManager.h"

namespace sw {

void MainMenu::OnStartPressed() {
  if (auto* controller = Controller(); controller && controller->nullMenu) controller->nullMenu->Open();
  if (infoTrigger) infoTrigger->SetActive(true);
}

void MainMenu::OnContinuePressed() {
  auto* save = SaveManager::Instance();
  // Without a save manager the intro is chosen, as for a player who has not finished it.
  TitleController::ChangeScene(save && save->IsIntroEnd ? "OpenScene" : "IntroScene");
}

void MainMenu::OnDeveloperPressed() {
  // The background needs its own call, since opening a menu only changes which panels are active.
  ShowSubBackground();
  if (auto* controller = Controller(); controller && controller->developerMenu)
    controller->developerMenu->Open();
}

void MainMenu::OnSettingPressed() {
  ShowSubBackground();
  if (auto* controller = Controller(); controller && controller->settingMenu) controller->settingMenu->Open();
}

void MainMenu::ShowSubBackground() {
  if (auto* controller = Controller()) controller->ShowMainBackground(false);
}

void MainMenu::OnBackPressed() { Screen::Quit(); }

SW_COMPONENT(MainMenu)

}  // namespace sw
