#include "support/Sim.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/audio/AudioSystem.h"
#include "engine/core/RunStatics.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace sw {

Sim::Sim(SimOptions options) {
  if (options.dataFolder.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "stormward-sim-XXXXXX").string();
    // Never a shared fallback: the Sim removes its folder afterwards.
    if (!::mkdtemp(pattern.data()))
      throw std::runtime_error("Sim: cannot make a temporary data folder in " + pattern);
    // mkdtemp has replaced the X's in place, so the pattern now holds the real folder name.
    dataFolder_ = pattern;
    ownsFolder_ = true;
  } else {
    dataFolder_ = options.dataFolder;
  }
  // The folder is switched before the preferences are reloaded, and all shared state is reset
  // before the world exists. The log is emptied last, so what the world logs while being built
  // stays in the capture.
  Files::SetDataFolder(dataFolder_);
  Files::SetFaultAfterTempWrite(nullptr);
  Preferences::Reload();
  Screen::ResetForNewRun();
  RunStatics::ResetAll();
  sw::Log::SetEcho(options.echoLog);
  sw::Log::Captured().Clear();
  WorldOptions worldOptions;
  worldOptions.seed = options.seed;
  world_ = std::make_unique<World>(std::move(worldOptions));
}

Sim::~Sim() {
  // The world goes first, while its data folder still exists.
  world_.reset();
  Files::SetFaultAfterTempWrite(nullptr);
  if (ownsFolder_) {
    // With an error code a failed removal is ignored; an exception leaving a destructor would end
    // the process.
    std::error_code ec;
    std::filesystem::remove_all(dataFolder_, ec);
  }
  sw::Log::SetEcho(true);
}

void Sim::SetScreenSize(int width, int height) { Screen::SetDisplaySize(width, height); }

SdlRenderBackend* Sim::DrawOffscreen() {
  auto backend = SdlRenderBackend::CreateOffscreen(Screen::DisplayWidth(), Screen::DisplayHeight());
  EXPECT_NE(backend, nullptr) << "no picture in memory to draw into";
  if (backend) SdlRenderBackend::FitPicture(backend->Renderer());
  SdlRenderBackend* screen = backend.get();
  if (backend) world_->Get<RenderSystem>().SetBackend(std::move(backend));
  return screen;
}

bool Sim::Load(std::string_view scene) { return world_->LoadScene(scene); }

bool Sim::Boot() {
  if (!Load("Bootstrap")) return false;
  for (float waited = 0; waited < 5; waited += kFrameStep) {
    Frames(1);
    if (world_->ActiveSceneName() != "Bootstrap" && !world_->Transition().Busy()) {
      // Its first frames: its components start, the stored settings (language, volumes) take effect.
      Seconds(0.1f);
      return true;
    }
  }
  return false;
}

bool Sim::LoadJson(const std::string& json, std::string_view label) {
  return world_->LoadSceneFromJson(json, label);
}

void Sim::Frame(float step) {
  if (!observer_) return world_->Frame(step);
  auto start = std::chrono::steady_clock::now();
  world_->Frame(step);
  observer_(std::chrono::steady_clock::now() - start);
}

void Sim::Frames(int count) {
  for (int i = 0; i < count; ++i) Frame(kFrameStep);
}

void Sim::Seconds(float seconds) {
  // In frames of the Sim's step; the last one is shortened to land on the time asked.
  float left = seconds;
  while (left > 1e-6f) {
    float step = left < kFrameStep ? left : kFrameStep;
    Frame(step);
    left -= step;
  }
}

void Sim::TapScreen(Vec2 screenPoint, int button) {
  auto& input = GetInput();
  input.MoveMouse(screenPoint);
  input.PressMouse(button);
  Frames(1);
  input.ReleaseMouse(button);
  Frames(1);
}

bool Sim::Click(std::string_view path) {
  SceneObject* target = world_->Find(path);
  if (!target) {
    // Tell a missing object from an inactive one: look again among every object, active or not.
    SceneObject* inactive = World::FindPath(path, {&world_->SceneRoots(), &world_->KeptRoots()}, false);
    std::string problem = inactive ? "Click: \"" + std::string(path) + "\" is inactive"
                                   : "Click: no object at \"" + std::string(path) + "\"";
    sw::Log::Error(problem);
    // ADD_FAILURE does not stop the test, so the caller still needs the false result.
    ADD_FAILURE() << problem;
    return false;
  }
  bool onCanvas = target->GetComponentInParent<Canvas>() != nullptr;
  Rect r = UiRect::ScreenRectOf(*target);
  Vec2 point = onCanvas ? Vec2{r.x + r.w / 2, r.y + r.h / 2} : Camera::WorldToScreen(target->Position()).XY();
  TapScreen(point);
  return true;
}

void Sim::TapWorld(Vec2 worldPoint, int button) {
  TapScreen(Camera::WorldToScreen(Vec3(worldPoint, 0)).XY(), button);
}

void Sim::Touch(int fingerId, Vec2 screenPoint, TouchPhase phase) {
  auto& input = GetInput();
  switch (phase) {
    case TouchPhase::Began:
      input.TouchDown(fingerId, screenPoint);
      break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      input.TouchMove(fingerId, screenPoint);
      break;
    case TouchPhase::Ended:
      input.TouchUp(fingerId, screenPoint);
      break;
    case TouchPhase::Canceled:
      input.TouchUp(fingerId, screenPoint, true);
      break;
  }
}

RecordingAudioDevice& Sim::Audio() {
  auto* recording = world_->Get<AudioSystem>().Recording();
  if (!recording) throw std::logic_error("Sim::Audio: the world's audio device is not a recording one");
  return *recording;
}

void Sim::Key(sw::Key key) {
  auto& input = GetInput();
  input.PressKey(key);
  Frames(1);
  // No frame follows the release, so the caller has to run one before the world can react to it.
  input.ReleaseKey(key);
}

}  // namespace sw
