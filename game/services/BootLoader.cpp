#include "game/services/BootLoader.h"

#include "engine/core/World.h"
#include "engine/data/Declaration.h"
#include "game/persistence/SaveManager.h"
#include "game/services/TransManager.h"

namespace sw {

void BootLoader::OnStart() {
  // The title starts the save system; a run that begins past it (a level from the command line) starts
  // it here, or every read of settings and progress in that scene fails.
  if (firstScene != "TitleScene")
    if (SaveManager* save = SaveManager::Instance()) save->Init();
  if (auto* trans = TransManager::Instance())
    trans->ChangeScene(firstScene);
  else
    GetWorld().RequestSceneLoad(firstScene);  // the managers failed to start; the game still goes on
}

SW_COMPONENT(BootLoader)

}  // namespace sw
