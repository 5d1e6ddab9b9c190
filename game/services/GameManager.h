// GameManager: Escape (Android's back button) takes the player back to the title, from any scene. In a
// level the first press pauses instead, as the level's pause button would (PauseButton::Back); a press
// while paused leaves for the title.
#pragma once
#include "game/services/Singleton.h"

namespace sw {

class GameManager : public Singleton<GameManager> {
 public:
  void OnFrame() override;
};

}  // namespace sw
