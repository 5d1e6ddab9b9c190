// Sim: the real engine and the real assets, headless, for tests.
//
//   Sim sim;                         // fresh temporary data folder, fixed seed, frames of 1/60 s
//   sim.Load("TitleScene");          // or sim.LoadJson(R"({"objects": [...]})")
//   sim.Frames(10); sim.Seconds(2);  // advance
//   sim.TapWorld({2, -1.5f});        // primary button down at a world point, one frame, up, one frame
//   sim.Key(Key::Escape);            // key down, one frame, key up
//   EXPECT_TRUE(sim.Log().Has("Key does not Exist"));
//
// Each Sim is a fresh run: run-wide class flags are reset and the log capture is emptied.
#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace sw {

class SdlRenderBackend;

struct SimOptions {
  uint32_t seed = 12345;
  bool echoLog = false;    // also print the log to standard error
  std::string dataFolder;  // empty: a fresh temporary folder, removed afterwards
};

class Sim {
 public:
  static constexpr float kFrameStep = 1.0f / 60.0f;

  explicit Sim(SimOptions options = {});
  ~Sim();
  Sim(const Sim&) = delete;
  Sim& operator=(const Sim&) = delete;

  World& GetWorld() { return *world_; }
  World* operator->() { return world_.get(); }
  Input& GetInput() { return world_->Get<Input>(); }
  const std::string& DataFolder() const { return dataFolder_; }

  bool Load(std::string_view scene);
  // Starts the game as the executable does: the bootstrap scene, then frames until the first scene is
  // in and its transition (if any) over (at most five seconds), then that scene's first tenth of a second,
  // in which its components start and the stored settings take effect. False when that did not happen.
  bool Boot();
  bool LoadJson(const std::string& json, std::string_view label = "fixture");
  void Frames(int count);
  void Seconds(float seconds);

  // A click on the control at `path` ("Canvas/Buttons/Solar"): the pointer moves to the centre of its
  // rect and the primary button goes down and up there, through the real input and routing (so whatever
  // covers it gets the click), one frame each. An object outside any canvas is clicked at its world
  // position. A missing or inactive object fails the test and is logged; false then.
  bool Click(std::string_view path);
  void TapWorld(Vec2 worldPoint, int button = 0);
  void TapScreen(Vec2 screenPoint, int button = 0);
  // Reports a touch event for the next frame (does not run a frame).
  void Touch(int fingerId, Vec2 screenPoint, TouchPhase phase);
  void Key(sw::Key key);

  // The screen's size in pixels (a phone's 2400 × 1080, a tablet's 2048 × 1536): the logical picture
  // takes its shape. The reference 1920 × 1080 until set; set it before DrawOffscreen.
  void SetScreenSize(int width, int height);
  // From now on frames are drawn by the SDL renderer into a picture in memory of the screen's size,
  // which can be looked at (pixels) or saved (SavePng). Null (and a failed test) when there is none.
  SdlRenderBackend* DrawOffscreen();

  // Called after every frame the Sim runs (Frames, Seconds and the frames of taps and clicks) with how
  // long World::Frame took: for benchmarks that play a level and look at each frame. Empty: none.
  void ObserveFrames(std::function<void(std::chrono::nanoseconds)> observer) { observer_ = std::move(observer); }

  LogCapture& Log() { return sw::Log::Captured(); }
  // What the world's recording audio device heard: sim.Audio().Played("Hit").
  RecordingAudioDevice& Audio();
  SceneObject* Find(std::string_view path) { return world_->Find(path); }

 private:
  std::string dataFolder_;
  bool ownsFolder_ = false;
  std::unique_ptr<World> world_;
  std::function<void(std::chrono::nanoseconds)> observer_;

  void Frame(float step);
};

}  // namespace sw
