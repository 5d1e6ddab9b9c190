#include "support/Sim.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/audio/AudioSystem.h"
#include "engine/core/RunStatics.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

namespace sw {

Sim::Sim(SimOptions options) {
  if (options.dataFolder.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "stormward-sim-XXXXXX").string();
    char* made = ::mkdtemp(pattern.data());
    dataFolder_ = made ? made : "/tmp/stormward-sim";
    ownsFolder_ = true;
  } else {
    dataFolder_ = options.dataFolder;
  }
  Files::SetDataFolder(dataFolder_);
  Files::SetFaultAfterTempWrite(nullptr);
  Preferences::Reload();
  Screen::ResetForTests();
  RunStatics::ResetAll();
  sw::Log::SetEcho(options.echoLog);
  sw::Log::Captured().Clear();
  world_ = std::make_unique<World>(WorldOptions{"", options.seed});
}

Sim::~Sim() {
  world_.reset();
  Files::SetFaultAfterTempWrite(nullptr);
  if (ownsFolder_) {
    std::error_code ec;
    std::filesystem::remove_all(dataFolder_, ec);
  }
  sw::Log::SetEcho(true);
}

bool Sim::Load(std::string_view scene) { return world_->LoadScene(scene); }

bool Sim::LoadJson(const std::string& json, std::string_view label) { return world_->LoadSceneFromJson(json, label); }

void Sim::Frames(int count) {
  for (int i = 0; i < count; ++i) world_->Frame(kFrameStep);
}

void Sim::Seconds(float seconds) {
  // In frames of the Sim's step; the last one is shortened to land on the time asked.
  float left = seconds;
  while (left > 1e-6f) {
    float step = left < kFrameStep ? left : kFrameStep;
    world_->Frame(step);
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

void Sim::TapWorld(Vec2 worldPoint, int button) { TapScreen(Camera::WorldToScreen(Vec3(worldPoint, 0)).XY(), button); }

void Sim::Touch(int fingerId, Vec2 screenPoint, TouchPhase phase) {
  auto& input = GetInput();
  switch (phase) {
    case TouchPhase::Began: input.TouchDown(fingerId, screenPoint); break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary: input.TouchMove(fingerId, screenPoint); break;
    case TouchPhase::Ended: input.TouchUp(fingerId, screenPoint); break;
    case TouchPhase::Canceled: input.TouchUp(fingerId, screenPoint, true); break;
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
  input.ReleaseKey(key);
}

}  // namespace sw
