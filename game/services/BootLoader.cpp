#include "game/services/BootLoader.h"

#include "engine/core/World.h"
#include "engine/data/Declaration.h"
#include "game/persistence/SaveManager.h"

namespace sw {

void BootLoader::OnStart() {
  // The title starts the save system; a run that begins past it (a level from the command line) starts
  // it here, or every read of settings and progress in that scene fails.
  if (firstScene != "TitleScene")
    if (SaveManager* save = SaveManager::Instance()) save->Init();
  // Straight in, with no transition: the bootstrap shows nothing worth covering, and a cover and uncover
  // would hold the first screen back by most of a second.
  GetWorld().RequestSceneLoad(firstScene);
}

SW_COMPONENT(BootLoader)

}  // namespace sw
