/*
 * Plays at random from a seed and reports what happened. Run boots a Sim, takes over the boot's
 * errors and lets Play call Act until the time is used up; Act rolls for one kind of input and
 * carries it out. While playing, time passes only through Frame, which reads the log after each
 * frame, sorts errors and scene loads into the report and clears the log. Report then compares
 * object counts between visits to the same scene to find those that grew.
 */
#include "support/RandomPlayer.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "engine/data/Assets.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRect.h"
#include "game/services/BootLoader.h"

namespace sw {
namespace {

constexpr std::string_view kSceneLoaded = "Scene \"";  // World's line: Scene "LevelOne" loaded

// The scene a "Scene "X" loaded" line names, or nothing.
std::optional<std::string> LoadedScene(const std::string& line) {
  if (!line.starts_with(kSceneLoaded) || !line.ends_with("\" loaded")) return std::nullopt;
  // The 8 is the length of the closing quote, the space and the word loaded: for Scene "LevelOne"
  // loaded, 23 characters less 7 in front and 8 behind leave the 8 of LevelOne.
  return line.substr(kSceneLoaded.size(), line.size() - kSceneLoaded.size() - 8);
}

bool Expected(const std::string& line) {
  for (const auto& e : RandomPlayer::ExpectedErrors())
    if (line.find(e.text) != std::string::npos) return true;
  return false;
}

}  // namespace

const std::vector<ExpectedError>& RandomPlayer::ExpectedErrors() {
  static const std::vector<ExpectedError> expected = {};
  return expected;
}

std::vector<std::string> RandomPlayer::FirstScenes(const Assets& assets) {
  std::vector<std::string> scenes;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(assets.PathOf("scenes"), ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
    if (it->path().extension() == ".json" && it->path().stem() != "Bootstrap")
      scenes.push_back(it->path().stem().string());
  std::sort(scenes.begin(), scenes.end());
  return scenes;
}

RandomPlayer::RandomPlayer(Sim& sim, uint32_t seed) : sim_(sim), rng_(seed) {
  report_.seed = seed;
  objectsBefore_ = sim_->ObjectCount();
  // The scene the Sim is in is the first visit.
  report_.visits.push_back({sim_->ActiveSceneName(), objectsBefore_, objectsBefore_, 0, true});
}

RandomPlayReport RandomPlayer::Run(uint32_t seed, float seconds, const std::function<void()>& booted) {
  SimOptions options;
  options.seed = seed;
  Sim sim(options);
  // Odd seeds start at the title, as a player does; even ones straight in another scene, in turn, as
  // --scene does.
  std::vector<std::string> others = FirstScenes(sim->GetAssets());
  std::erase(others, BootLoader::firstScene);
  // firstScene is shared by the whole program, so it is put back after the boot for the next run.
  const std::string saved = BootLoader::firstScene;
  // With five others, seed 4 takes index 2 and seed 14 takes 7 % 5, also index 2.
  if (seed % 2 == 0 && !others.empty()) BootLoader::firstScene = others[(seed / 2) % others.size()];
  const bool ok = sim.Boot();
  BootLoader::firstScene = saved;
  if (booted) booted();
  // Built only after the boot, since the constructor takes the active scene and object count as
  // its starting point.
  RandomPlayer player(sim, seed);
  // The boot's own log (the first scene's load among it) counts as the run's.
  for (const LogEntry& e : sim.Log().Entries())
    if (e.level == LogLevel::Error && !Expected(e.message))
      player.report_.unexpectedErrors.push_back(e.message);
  // Otherwise the first Frame would read the boot's lines again, doubling its errors and opening a
  // second visit for its scene.
  sim.Log().Clear();
  player.report_.booted = ok;
  if (ok) player.Play(seconds);
  return player.Report();
}

void RandomPlayer::Play(float seconds) {
  // Counted from played_, so Play can be called again; an action is never cut short and may run
  // past the end.
  const float end = played_ + seconds;
  while (played_ < end) Act();
}

RandomPlayReport RandomPlayer::Report() const {
  RandomPlayReport report = report_;
  // The visit still open has no final count yet; it is filled in on the copy, so play may go on
  // afterwards.
  report.visits.back().objectsAtEnd = sim_->ObjectCount();
  std::map<std::string, size_t> first;
  for (const SceneVisit& v : report.visits) {
    // The boot's visit was counted after the boot, not in the frame of the load, so it sets no
    // baseline.
    if (v.fromBoot) continue;
    auto [it, isFirst] = first.try_emplace(v.scene, v.objectsAtStart);
    // If the first start had 210 objects, one with 215 is reported; one with 205 passes and 210
    // stays the mark.
    if (!isFirst && v.objectsAtStart > it->second)
      report.leaks.push_back(v.scene + " started with " + std::to_string(v.objectsAtStart) +
                             " objects, the first time with " + std::to_string(it->second));
  }
  return report;
}

std::string RandomPlayReport::Summary() const {
  std::string s = "seed " + std::to_string(seed) + (booted ? "" : " (did not boot)") + ", " +
                  std::to_string(actions) + " actions:";
  for (const SceneVisit& v : visits)
    s += " " + v.scene + " (" + std::to_string(v.objectsAtStart) + "->" + std::to_string(v.objectsAtEnd) +
         " objects, " + std::to_string(int(v.seconds)) + " s)";
  if (!pressed.empty()) s += "\n  pressed:";
  for (const auto& [path, times] : pressed) s += " " + path + " x" + std::to_string(times);
  for (const auto& e : unexpectedErrors) s += "\n  error: " + e;
  for (const auto& l : leaks) s += "\n  objects: " + l;
  return s;
}

void RandomPlayer::Frame() {
  sim_.Frames(1);
  played_ += Sim::kFrameStep;
  for (const LogEntry& e : sim_.Log().Entries()) {
    if (e.level == LogLevel::Error && !Expected(e.message))
      report_.unexpectedErrors.push_back(report_.visits.back().scene + ": " + e.message);
    if (auto scene = LoadedScene(e.message)) {
      // The load has already happened, so the old scene's end is the count kept from the frame
      // before.
      report_.visits.back().objectsAtEnd = objectsBefore_;
      report_.visits.push_back({*scene, sim_->ObjectCount(), 0, 0});
    }
  }
  // Read as it goes, so that a long play keeps no log in memory.
  sim_.Log().Clear();
  report_.visits.back().seconds += Sim::kFrameStep;
  objectsBefore_ = sim_->ObjectCount();
}

Vec2 RandomPlayer::AnyScreenPoint() {
  return {Uniform(0, float(Screen::Width())), Uniform(0, float(Screen::Height()))};
}

void RandomPlayer::Wait(float seconds) {
  for (float waited = 0; waited < seconds; waited += Sim::kFrameStep) Frame();
}

void RandomPlayer::Act() {
  ++report_.actions;
  Input& input = sim_.GetInput();
  // Of 100 rolls about 35 press a control, 15 tap, 10 drag, 9 touch, 1 presses Escape, 10 point
  // and 20 wait.
  const int roll = Below(100);
  if (roll < 35) {
    PressControl();
  } else if (roll < 50) {
    // A tap on the world, with the primary button or the right one.
    input.MoveMouse(AnyScreenPoint());
    Frame();
    const int button = Below(4) == 0 ? 1 : 0;
    input.PressMouse(button);
    Frame();
    input.ReleaseMouse(button);
    Frame();
  } else if (roll < 60) {
    Drag();
  } else if (roll < 69) {
    TouchAndLift();
  } else if (roll < 70) {  // seldom: it leaves any scene for the title
    input.PressKey(Key::Escape);
    Frame();
    input.ReleaseKey(Key::Escape);
  } else if (roll < 80) {
    input.MoveMouse(AnyScreenPoint());  // pointing only: enter and leave
    Frame();
  } else {
    Wait(Uniform(0.1f, 3));
  }
}

void RandomPlayer::PressControl() {
  std::vector<Selectable*> controls, found;
  std::vector<Canvas*> canvases;
  sim_->FindAll<Canvas>(canvases);
  for (Canvas* canvas : canvases) {
    canvas->Object().GetComponentsInChildren<Selectable>(found);
    for (Selectable* s : found)
      if (s->IsInteractable()) controls.push_back(s);
  }
  if (controls.empty()) {
    // Time must still move: Play ends only by played_, which Frame alone advances.
    Wait(0.1f);
    return;
  }
  // Anywhere on it: a slider takes the value under the pointer.
  const SceneObject& control = controls[size_t(Below(int(controls.size())))]->Object();
  // Noted before the click, which may load another scene and take the control with it.
  ++report_.pressed[sim_->ActiveSceneName() + ":" + control.Path()];
  Rect r = UiRect::ScreenRectOf(control);
  Input& input = sim_.GetInput();
  input.MoveMouse({r.x + Uniform(0.05f, 0.95f) * r.w, r.y + Uniform(0.05f, 0.95f) * r.h});
  Frame();
  input.PressMouse(0);
  Frame();
  input.ReleaseMouse(0);
  Frame();
}

void RandomPlayer::Drag() {
  Input& input = sim_.GetInput();
  Vec2 from = AnyScreenPoint(), to = AnyScreenPoint();
  input.MoveMouse(from);
  Frame();
  input.PressMouse(0);
  Frame();
  const int steps = 2 + Below(20);
  for (int i = 1; i <= steps; ++i) {
    // With four steps t goes 0.25, 0.5, 0.75, 1, so the pointer ends on the target before the
    // release.
    float t = float(i) / float(steps);
    input.MoveMouse({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    Frame();
  }
  input.ReleaseMouse(0);
  Frame();
}

void RandomPlayer::TouchAndLift() {
  const int finger = Below(3);
  Vec2 at = AnyScreenPoint();
  sim_.Touch(finger, at, TouchPhase::Began);
  Frame();
  for (int moves = Below(6); moves > 0; --moves) {
    at = {at.x + Uniform(-80, 80), at.y + Uniform(-80, 80)};
    sim_.Touch(finger, at, TouchPhase::Moved);
    Frame();
  }
  // The same finger that began is lifted, so none stays down for the next action; about one in
  // eight is a cancel.
  sim_.Touch(finger, at, Below(8) == 0 ? TouchPhase::Canceled : TouchPhase::Ended);
  Frame();
}

}  // namespace sw
