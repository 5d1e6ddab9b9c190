/*
 * Runs the title screen around one shared list, menuStack, which the panels' Open and Close reach
 * through OpenMenu and CloseMenu. Backgrounds, scene changes and language decorations are
 * independent of the stack, so callers combine the calls they need.
 */
#include "game/menus/TitleController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/language/LanguageManager.h"
#include "game/menus/ContinueMenu.h"
#include "game/menus/DeveloperMenu.h"
#include "game/menus/MainMenu.h"
#include "game/menus/NullMenu.h"
#include "game/menus/SelectButton.h"
#include "game/menus/SettingMenu.h"
#include "game/persistence/SaveManager.h"
#include "game/services/AudioManager.h"
#include "game/services/TransManager.h"

namespace sw {

void TitleController::OnStart() {
  ShowMainBackground(true);
  // Open comes back to OpenMenu through the panel's own search for a controller, so the menu has
  // to sit on this object or below it to land on this stack.
  if (mainMenu)
    mainMenu->Open();
  else
    Log::Warning("The title controller on \"" + Object().Path() + "\" has no main menu to open");
  if (auto* save = SaveManager::Instance()) save->Init();
  if (auto* audio = AudioManager::Instance()) {
    audio->StopBGM();
    audio->PlayBGM(BackgroundMusic::TitleScene);
  }
}

void TitleController::OnFrame() {
  // The flag starts out true, so the first frame sets the decorations even when no change was
  // reported.
  if (!hasLangChangeInTitle) return;
  if (auto* language = LanguageManager::Instance()) {
    if (language->CurrentLanguage == LanguageOption::Chinese) AbleCNLanguage(true);
    if (language->CurrentLanguage == LanguageOption::English) AbleCNLanguage(false);
  }
  hasLangChangeInTitle = false;
}

void TitleController::OpenMenu(TitleMenuBase<>* menu) {
  if (!menu) return;
  for (auto& stacked : menuStack)
    // A menu opened again stays the visible top.
    if (stacked && stacked.Get() != menu) stacked->Object().SetActive(false);
  menuStack.emplace_back(menu);
}

void TitleController::CloseMenu() {
  // An empty stack stops here too, so back() has an entry both before and after the pop.
  if (menuStack.size() <= 1) {
    Log::Warning("The title's last menu stays open: there is no menu below it to return to");
    return;
  }
  // Copied before pop_back, which destroys the element that back() refers to.
  Ref<TitleMenuBase<>> top = menuStack.back();
  menuStack.pop_back();
  // Hiding comes before showing. A menu opened twice in a row has two entries for one object, and
  // the reverse order would leave it hidden while it is still the top.
  if (top) top->Object().SetActive(false);
  if (auto& shown = menuStack.back()) shown->Object().SetActive(true);
}

void TitleController::ShowMainBackground(bool main) {
  if (mainBackground) mainBackground->SetActive(main);
  if (subBackground) subBackground->SetActive(!main);
}

void TitleController::ChangeScene(const std::string& sceneName) {
  if (auto* trans = TransManager::Instance())
    trans->ChangeScene(sceneName);
  else
    Log::Error("No TransManager to change the scene to \"" + sceneName + "\"");
}

// CN is walked last, so an object in both lists ends up following okCN.
void TitleController::AbleCNLanguage(bool okCN) {
  for (auto& object : EN)
    if (object) object->SetActive(!okCN);
  for (auto& object : CN)
    if (object) object->SetActive(okCN);
}

void TitleController::Declare(Declaration<TitleController>& d) {
  d.Field("mainBackground", &TitleController::mainBackground)
      .Field("subBackground", &TitleController::subBackground)
      .Field("CN", &TitleController::CN)
      .Field("EN", &TitleController::EN)
      .Field("selectButton", &TitleController::selectButton)
      .Field("mainMenu", &TitleController::mainMenu)
      .Field("continueMenu", &TitleController::continueMenu)
      .Field("developerMenu", &TitleController::developerMenu)
      .Field("settingMenu", &TitleController::settingMenu)
      .Field("nullMenu", &TitleController::nullMenu)
      .Operation("CloseMenu", &TitleController::CloseMenu)
      .Operation("AbleCNLanguage", &TitleController::AbleCNLanguage);
}

SW_COMPONENT(TitleController)

}  // namespace sw
