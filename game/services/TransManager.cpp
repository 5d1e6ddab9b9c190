/*
 * Passes scene changes to the world's transition; a reload is a change to the active scene's own
 * name.
 */
#include "game/services/TransManager.h"

namespace sw {

void TransManager::ChangeScene(const std::string& sceneName) { GetWorld().Transition().Start(sceneName); }

void TransManager::ReloadScene() { ChangeScene(GetWorld().ActiveSceneName()); }

SW_COMPONENT(TransManager)

}  // namespace sw
