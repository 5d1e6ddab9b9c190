/*
 * Runs a small state machine: Start arms it, Advance adds each unscaled step and moves it from
 * phase to phase, and Cover turns the time spent in the phase into a fraction.
 */
#include "engine/core/SceneTransition.h"

#include <algorithm>

#include "engine/core/World.h"

namespace sw {

bool SceneTransition::Start(const std::string& sceneName) {
  if (Busy()) return false;
  target_ = sceneName;
  phase_ = Phase::Covering;
  elapsed_ = 0;
  return true;
}

float SceneTransition::Cover() const {
  switch (phase_) {
    case Phase::Idle:
      return 0;
    case Phase::Covering:
      // With coverSeconds 0.35, 0.07 elapsed gives 0.2; a duration of zero counts as fully covered
      // instead of dividing by zero.
      return coverSeconds > 0 ? std::min(1.0f, elapsed_ / coverSeconds) : 1.0f;
    case Phase::Uncovering:
      return uncoverSeconds > 0 ? std::max(0.0f, 1.0f - elapsed_ / uncoverSeconds) : 0.0f;
  }
  return 0;
}

void SceneTransition::Advance(World& world, float unscaledDelta) {
  if (phase_ == Phase::Idle) return;
  elapsed_ += unscaledDelta;
  if (phase_ == Phase::Covering && elapsed_ >= coverSeconds) {
    // Fully covered: the scene changes behind the cover at the end of this frame.
    world.RequestSceneLoad(target_);
    phase_ = Phase::Uncovering;
    elapsed_ = 0;
  } else if (phase_ == Phase::Uncovering && elapsed_ >= uncoverSeconds) {
    phase_ = Phase::Idle;
    elapsed_ = 0;
  }
}

}  // namespace sw
