// TransManager: the one way the game changes scenes, through the covering scene transition.
#pragma once
#include <string>

#include "engine/data/Declaration.h"
#include "game/services/Singleton.h"

namespace sw {

class TransManager : public Singleton<TransManager> {
 public:
  // Covers the screen, loads `sceneName`, uncovers. Dropped without a word while a transition runs.
  void ChangeScene(const std::string& sceneName);
  // The same for the active scene: its screens start again and read their files afresh.
  void ReloadScene();

  static void Declare(Declaration<TransManager>& d) {
    d.Operation("ChangeScene", &TransManager::ChangeScene)
        .Operation("ReloadScene", &TransManager::ReloadScene);
  }
};

}  // namespace sw
