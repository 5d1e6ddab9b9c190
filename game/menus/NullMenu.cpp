/*
 * Carries out the two answers to the new game question and plays the buttons' sounds, each through
 * a manager that may be absent.
 */
#include "game/menus/NullMenu.h"

#include "engine/core/SceneObject.h"
#include "game/menus/TitleController.h"
#include "game/persistence/SaveManager.h"
#include "game/services/AudioManager.h"

namespace sw {

void NullMenu::ChangeScene() {
  // The progress is reset before the scene change is asked for; without a save manager the scene
  // still changes.
  if (auto* save = SaveManager::Instance()) save->InitLevelSetting();
  TitleController::ChangeScene("IntroScene");
}

void NullMenu::ReturnThink() {
  if (infoPop) infoPop->SetActive(false);
  if (auto* controller = Controller()) controller->CloseMenu();
}

void NullMenu::PlaySelect() {
  if (auto* audio = AudioManager::Instance()) audio->PlaySFX(SoundEffect::Select);
}

void NullMenu::PlayClick() {
  if (auto* audio = AudioManager::Instance()) audio->PlaySFX(SoundEffect::Click);
}

SW_COMPONENT(NullMenu)

}  // namespace sw
