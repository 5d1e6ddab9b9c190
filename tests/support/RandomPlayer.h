// RandomPlayer: a player with no idea of the game, driven by a fixed seed, playing the real game
// through the Sim's real input: it presses the controls it finds on screen (any interactable Button or
// Slider of a shown canvas, so scenes added later join without a change here), taps and right-clicks
// world points, drags, touches with fingers, presses Escape and waits; the game moves it between
// scenes as its controls (and Escape) do.
//
//   RandomPlayReport report = RandomPlayer::Run(7, 180);   // seed 7, three minutes of game time
//   EXPECT_TRUE(report.Passed()) << report.Summary();
//
// Run boots as the executable does: the bootstrap, then the title for an odd seed, another of the
// game's scenes for an even one (as --scene would). A run passes when the log holds no error line other than
// the expected ones (ExpectedErrors, each with its reason) and every scene, each time it is entered again,
// starts with no more objects than the first time the play entered it (objects a visit left would show).
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "support/Sim.h"

namespace sw {

class Assets;

struct SceneVisit {
  std::string scene;
  size_t objectsAtStart = 0;  // world objects just after the scene loaded
  size_t objectsAtEnd = 0;    // just before the next scene loaded (or the run ended)
  float seconds = 0;          // game time spent in it
  bool fromBoot = false;      // the scene the player started in: counted from then, not from its load
};

struct RandomPlayReport {
  uint32_t seed = 0;
  bool booted = false;
  int actions = 0;
  std::vector<SceneVisit> visits;
  std::map<std::string, int> pressed;  // controls pressed, by path ("LevelOne:Canvas/Buttons/Solar")
  std::vector<std::string> unexpectedErrors;
  std::vector<std::string> leaks;  // scenes entered again with more objects than the first time

  bool Passed() const { return booted && unexpectedErrors.empty() && leaks.empty(); }
  // One paragraph: the seed, the way through the scenes with their object counts, what failed.
  std::string Summary() const;
};

struct ExpectedError {
  const char* text;    // a part of the error line
  const char* reason;  // why a random player may cause it
};

class RandomPlayer {
 public:
  RandomPlayer(Sim& sim, uint32_t seed);

  // Plays for `seconds` of game time from where the Sim is. May be called again to go on.
  void Play(float seconds);
  // What happened so far; the visit under way counts as ended now.
  RandomPlayReport Report() const;

  // A fresh Sim, booted into a first scene the seed picks, played for `seconds` of game time.
  // `booted` is called once the boot is over, before the play.
  static RandomPlayReport Run(uint32_t seed, float seconds, const std::function<void()>& booted = {});
  // The game's scenes a run may start in (assets/scenes, less the bootstrap), sorted.
  static std::vector<std::string> FirstScenes(const Assets& assets);
  static const std::vector<ExpectedError>& ExpectedErrors();

 private:
  void Act();
  void PressControl();
  void Drag();
  void TouchAndLift();
  void Wait(float seconds);
  // One frame, then what its log said: errors, and a scene load that starts a new visit.
  void Frame();
  Vec2 AnyScreenPoint();
  float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(rng_); }
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  Sim& sim_;
  std::mt19937 rng_;
  RandomPlayReport report_;
  size_t objectsBefore_ = 0;
  float played_ = 0;
};

}  // namespace sw
