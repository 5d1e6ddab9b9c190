#include "game/cards/InfoPop.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/persistence/SaveManager.h"
#include "game/services/AudioManager.h"
#include "game/services/EventManager.h"
#include "game/services/Notice.h"
#include "game/services/TransManager.h"

namespace sw {

bool InfoPopBase::MapIsOpen() {
  auto* save = SaveManager::Instance();
  return save && save->IsOpenEnd;
}

void InfoPopBase::OnPointerEnter(const PointerEvent&) {
  if (!MapIsOpen() || !CanInfoPop()) return;
  if (auto* audio = AudioManager::Instance()) audio->PlaySFX(SoundEffect::PopUp);
  if (SceneObject* info = information.Get()) info->SetActive(true);
}

void InfoPopBase::OnPointerLeave(const PointerEvent&) {
  if (!MapIsOpen() || !CanInfoPop()) return;
  SceneObject* info = information.Get();
  if (info && GetWorld().ActiveSceneName() == mapSceneName) info->SetActive(false);
}

void InfoPopBase::OnPointerPress(const PointerEvent&) {
  if (!MapIsOpen()) return;
  if (auto* audio = AudioManager::Instance()) audio->PlaySFX(SoundEffect::PopUp);
  if (gameScene.empty()) return;
  if (!CanInfoPop()) {
    SayWhyLocked();
    return;
  }
  if (auto* events = EventManager::Instance()) events->EventTrigger<InfoPopBase*>(changeImgEvent, this);
  if (SceneObject* info = information.Get()) info->SetActive(false);
  if (auto* trans = TransManager::Instance())
    trans->ChangeScene(gameScene);
  else
    Log::Error("InfoPop: no TransManager, \"" + gameScene + "\" is not opened");
}

void InfoPop::SayWhyLocked() {
  const LevelLock* level = levelSelection.Get();
  if (!level) return;
  if (const std::string line = level->LockedLine(); !line.empty()) {
    const std::string argument = level->LockedArgument();
    Notice::Show(GetWorld(), line, {argument});
  }
}

bool InfoPop::CanInfoPop() {
  if (LevelLock* level = levelSelection.Get()) return level->IsUnlocked();
  // The pointer handlers ask repeatedly, so the flag keeps the warning to one per pop-up.
  if (!reportedNoLevel_)
    Log::Warning("InfoPop on " + Object().Path() +
                 ": no level node (levelSelection), the place stays locked");
  reportedNoLevel_ = true;
  return false;
}

SW_COMPONENT(InfoPop)

}  // namespace sw
