// GameManager: Escape (Android's back button) takes the player back to the title, from any scene.
#pragma once
#include "game/services/Singleton.h"

namespace sw {

class GameManager : public Singleton<GameManager> {
 public:
  void OnFrame() override;
};

}  // namespace sw
