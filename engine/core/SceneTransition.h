// The scene transition: cover the screen, load a scene by name, uncover. It runs on unscaled time so
// it works while the game is paused. A request while one is running is dropped.
#pragma once
#include <string>

namespace sw {

class World;

class SceneTransition {
 public:
  enum class Phase { Idle, Covering, Uncovering };

  // False (and nothing happens) when a transition is already running.
  bool Start(const std::string& sceneName);
  bool Busy() const { return phase_ != Phase::Idle; }
  Phase CurrentPhase() const { return phase_; }
  // How much of the screen is covered, 0 to 1: what a fader draws.
  float Cover() const;
  const std::string& Target() const { return target_; }

  float coverSeconds = 0.35f;
  float uncoverSeconds = 0.35f;

  // Called by the world once per frame with the unscaled step.
  void Advance(World& world, float unscaledDelta);

 private:
  Phase phase_ = Phase::Idle;
  float elapsed_ = 0;
  std::string target_;
};

}  // namespace sw
