/*
 * Starts the story music with its scene and passes scene changes from buttons on to TransManager.
 */
#include "game/levels/ToLevel.h"

#include "engine/core/Log.h"
#include "game/services/AudioManager.h"
#include "game/services/TransManager.h"

namespace sw {

void ToLevel::OnStart() {
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->StopBGM();
    audio->PlayBGM(BackgroundMusic::IntroScene);
  }
}

// Without a TransManager the current scene stays and the requested name is logged.
void ToLevel::Change(std::string sceneName) {
  if (TransManager* trans = TransManager::Instance())
    trans->ChangeScene(sceneName);
  else
    Log::Error("ToLevel: no TransManager, \"" + sceneName + "\" is not opened");
}

SW_COMPONENT(ToLevel)

}  // namespace sw
