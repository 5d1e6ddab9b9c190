#include "game/services/TransManager.h"

namespace sw {

void TransManager::ChangeScene(const std::string& sceneName) { GetWorld().Transition().Start(sceneName); }

SW_COMPONENT(TransManager)

}  // namespace sw
