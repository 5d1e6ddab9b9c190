// Player: a person at the game, on top of a Sim: looks at what is shown, clicks through dialogs, builds
// through a level's buttons and taps on the map (trying again while an enemy passes over the spot), waits
// for Power as the label shows it, and plays a level by a plan (tests/play/plans/<Level>.json):
//
//   { "steps": [ {"button": "Solar", "type": "SolarStation", "at": [-8, -1.4]}, ... ],
//     "winWithin": 150 }   // seconds of level time after the last building
//
// Every step is bought once the Power for it has been earned (nothing is given).
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Declaration.h"
#include "support/Sim.h"

namespace sw {

class LevelFrame;

// A level's build bar, shown at the hand-over, takes taps only once it has settled (the taps that ended the
// introduction are not choices): a test that builds at once after a hand-over waits that out, in real
// time only, with the game's clock held, so nothing of the level moves on meanwhile.
inline void SettleBuildBar(Sim& sim) {
  const float scale = sim->time.timeScale;
  sim->time.timeScale = 0;
  sim.Seconds(0.35f);
  sim->time.timeScale = scale;
}

class Player {
 public:
  explicit Player(Sim& sim) : sim_(sim) {}

  bool Shown(const std::string& path) { return sim_.Find(path) != nullptr; }
  // Frames until the active scene is `scene` and its transition is over (at most `seconds`).
  bool ArriveAt(const std::string& scene, float seconds = 5);
  // Clicks `box` until `until` is shown (at most `most` clicks); false when it never is.
  bool ClickThroughDialog(const std::string& box, const std::string& until, int most = 40);
  int Children(const std::string& path);

  // Level play.
  // The game booted as the executable does, then `scene` (a level) and its first frames; its controller,
  // or null (a failed test) when there is none.
  LevelFrame* StartLevel(const std::string& scene);
  int Placed(const std::string& objectName);
  // The building button `button` ("Solar", "Water", ...), then a tap at `at`; true once one more
  // `objectName` ("SolarStation") stands.
  bool Build(const std::string& button, const std::string& objectName, Vec2 at);
  int PowerShown();
  bool WaitForPower(int amount, float most = 60);
  // The pause panel's speed (`speedButton`: "Slow", "Normal", "Fast"), then Continue.
  bool SetSpeed(const std::string& speedButton);
  bool Won() { return Shown("ResultCanvas/SuccessPanel"); }
  bool Lost() { return Shown("ResultCanvas/FailPanel"); }

  static std::filesystem::path PlanFolder();
  static Json ReadPlan(const std::string& level);
  // The names (without ".json") of the JSON files in `folder` that start with `prefix`, sorted.
  static std::vector<std::string> JsonNames(const std::filesystem::path& folder,
                                            std::string_view prefix = "");
  // Plays the loaded level's plan after its hand-over; true when the success panel shows. `problem`
  // says what went wrong otherwise. `built` runs once every building of the plan stands (or the level
  // was won before).
  bool PlayPlan(const Json& plan, std::string& problem, const std::function<void()>& built = {});

 private:
  Sim& sim_;
};

}  // namespace sw
