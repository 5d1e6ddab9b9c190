#include "game/menus/TitleController.h"

#include "engine/core/SceneObject.h"
#include "game/language/LanguageManager.h"
#include "game/persistence/SaveManager.h"
#include "game/services/AudioManager.h"

namespace sw {

void TitleController::OnStart() {
  if (auto* save = SaveManager::Instance()) save->Init();
  if (auto* audio = AudioManager::Instance()) {
    audio->StopBGM();
    audio->PlayBGM(BackgroundMusic::TitleScene);
  }
}

void TitleController::OnFrame() {
  if (!hasLangChangeInTitle) return;
  if (auto* language = LanguageManager::Instance()) {
    if (language->CurrentLanguage == LanguageOption::Chinese) AbleCNLanguage(true);
    if (language->CurrentLanguage == LanguageOption::English) AbleCNLanguage(false);
  }
  hasLangChangeInTitle = false;
}

void TitleController::AbleCNLanguage(bool okCN) {
  for (auto& object : EN)
    if (object) object->SetActive(!okCN);
  for (auto& object : CN)
    if (object) object->SetActive(okCN);
}

SW_COMPONENT(TitleController)

}  // namespace sw
