// The clock of a world. Game time is scaled by `timeScale` (the game speed); it survives scene loads
// because it lives with the world, not with a scene.
#pragma once
#include <cstdint>

namespace sw {

struct Time {
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr float kMaxFrameDelta = 0.333f;  // longer frames are cut, so a stall is not replayed

  float deltaTime = 0;          // scaled step of this frame (the fixed step inside physics steps)
  float unscaledDeltaTime = 0;  // real step of this frame
  float time = 0;               // game time: sum of scaled steps
  float unscaledTime = 0;
  float fixedDeltaTime = kFixedDeltaTime;
  float timeScale = 1;
  uint64_t frameCount = 0;
  bool inPhysicsStep = false;
};

}  // namespace sw
