#include "game/services/BootLoader.h"

#include "engine/core/World.h"
#include "engine/data/Declaration.h"
#include "game/services/TransManager.h"

namespace sw {

void BootLoader::OnStart() {
  if (auto* trans = TransManager::Instance())
    trans->ChangeScene(firstScene);
  else
    GetWorld().RequestSceneLoad(firstScene);  // the managers failed to start; the game still goes on
}

SW_COMPONENT(BootLoader)

}  // namespace sw
