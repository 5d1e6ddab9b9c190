// The app's life through the platform layer: SDL's background, foreground, low-memory and end events
// (and a desktop window minimised and restored) reach the world's lifecycle once each; the clock
// stands still away and does not jump on return; the sound device falls silent and comes back as it was;
// low memory drops the pictures off screen and the clips nobody plays.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <fstream>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/ClipRendering.h"
#include "engine/audio/sdl/SdlMixerAudioDevice.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/sdl/SdlEvents.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteCache.h"
#include "support/Sim.h"
#include "support/TempDataFolder.h"

namespace sw {
namespace {

SDL_Event AppEventOfType(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

SDL_Event WindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// Through SDL's own queue, as the application's loop reads it.
void Push(World& world, const SDL_Event& event) {
  static const bool queue = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
  ASSERT_TRUE(queue) << SDL_GetError();
  SDL_Event copy = event;
  ASSERT_EQ(SDL_PushEvent(&copy), 1) << SDL_GetError();
  SDL_Event e;
  while (SDL_PollEvent(&e)) SdlEvents::Feed(e, world);
}

class Lifecycle : public testing::Test {
 protected:
  void SetUp() override {
    sim->lifecycle.OnAppEvent.Add([this](AppEvent e) { heard.push_back(e); });
  }
  std::vector<AppEvent> heard;
  Sim sim;
};

TEST_F(Lifecycle, EachWayOfGoingAndComingBackIsToldOnce) {
  struct Case {
    const char* what;
    SDL_Event event;
    std::vector<AppEvent> heard;  // all so far
  };
  using enum AppEvent;
  const Case cases[] = {
      {"a phone's background", AppEventOfType(SDL_APP_WILLENTERBACKGROUND), {EnterBackground}},
      {"the window minimised with it", WindowEvent(SDL_WINDOWEVENT_MINIMIZED), {EnterBackground}},
      {"a phone's foreground", AppEventOfType(SDL_APP_DIDENTERFOREGROUND), {EnterBackground, EnterForeground}},
      {"the window restored with it", WindowEvent(SDL_WINDOWEVENT_RESTORED), {EnterBackground, EnterForeground}},
      {"a window minimised", WindowEvent(SDL_WINDOWEVENT_MINIMIZED),
       {EnterBackground, EnterForeground, EnterBackground}},
      {"and brought back maximised", WindowEvent(SDL_WINDOWEVENT_MAXIMIZED),
       {EnterBackground, EnterForeground, EnterBackground, EnterForeground}},
      {"low memory", AppEventOfType(SDL_APP_LOWMEMORY),
       {EnterBackground, EnterForeground, EnterBackground, EnterForeground, LowMemory}},
      {"the end", AppEventOfType(SDL_APP_TERMINATING),
       {EnterBackground, EnterForeground, EnterBackground, EnterForeground, LowMemory, Terminating}},
      {"the window closed after it", AppEventOfType(SDL_QUIT),
       {EnterBackground, EnterForeground, EnterBackground, EnterForeground, LowMemory, Terminating}},
  };
  for (const Case& c : cases) {
    Push(sim.GetWorld(), c.event);
    EXPECT_EQ(heard, c.heard) << c.what;
  }
  // A window manager unmaps and maps a window as it takes it in: no going away.
  for (Uint8 what : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN})
    EXPECT_FALSE(SdlEvents::AppEventOf(WindowEvent(what))) << int(what);
  SDL_Event quit = AppEventOfType(SDL_APP_TERMINATING);
  EXPECT_TRUE(SdlEvents::Feed(quit, sim.GetWorld())) << "the end quits the loop";
}

TEST_F(Lifecycle, TheClockStandsStillAwayAndTheFrameAfterTheReturnDoesNotJump) {
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [{"name": "A"}]})"));
  sim.Frames(10);
  const float gameTime = sim->time.time, realTime = sim->time.unscaledTime;
  Push(sim.GetWorld(), AppEventOfType(SDL_APP_WILLENTERBACKGROUND));
  sim->Frame(2.0f);  // a desktop that went on drawing
  EXPECT_EQ(sim->time.time, gameTime);
  EXPECT_EQ(sim->time.unscaledTime, realTime);
  Push(sim.GetWorld(), AppEventOfType(SDL_APP_DIDENTERFOREGROUND));
  sim->Frame(95.0f);  // the first frame measures the whole call
  EXPECT_LE(sim->time.unscaledDeltaTime, AppLifecycle::kReturnStep);
  EXPECT_NEAR(sim->time.time - gameTime, AppLifecycle::kReturnStep, 1e-5f);
  sim->Frame(0.25f);
  EXPECT_FLOAT_EQ(sim->time.unscaledDeltaTime, 0.25f) << "and the next frames count as measured";
}

TEST_F(Lifecycle, TheSoundStopsWhereItIsAndComesBackAsItWas) {
  AudioSystem& audio = sim->Get<AudioSystem>();
  RecordingAudioDevice& device = sim.Audio();
  const int music = audio.NewSourceId(), paused = audio.NewSourceId();
  audio.Play(music, "TitleScene", 1, true, "BGM", "test");
  audio.Play(paused, "Select", 1, false, "SFX", "test");
  device.Pause(paused);
  ASSERT_TRUE(device.IsPlaying(music));
  sim.Frames(30);
  const double at = device.Find(music)->position;

  Push(sim.GetWorld(), AppEventOfType(SDL_APP_WILLENTERBACKGROUND));
  EXPECT_TRUE(device.Suspended());
  EXPECT_EQ(device.EffectiveVolume(music), 0) << "nothing is heard";
  device.Update(5.0f);
  EXPECT_EQ(device.Find(music)->position, at) << "and nothing moves on";

  Push(sim.GetWorld(), AppEventOfType(SDL_APP_DIDENTERFOREGROUND));
  EXPECT_FALSE(device.Suspended());
  EXPECT_TRUE(device.IsPlaying(music));
  EXPECT_GT(device.EffectiveVolume(music), 0);
  EXPECT_EQ(device.Find(music)->position, at);
  EXPECT_TRUE(device.IsPaused(paused)) << "what the game paused stays paused";
  const auto& events = device.Events();
  EXPECT_EQ(std::count_if(events.begin(), events.end(),
                          [](auto& e) { return e.kind == RecordingAudioDevice::EventKind::Suspend; }),
            1);
}

// The mixer runs for real on SDL's dummy driver.
TEST(LifecycleMixer, SuspendedEverySoundIsHeldAndTheWakingResumesWhatPlayed) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto tone = std::make_shared<AudioClip>();
  tone->name = "Tone";
  tone->channels = 2;
  tone->lengthSeconds = 2;
  for (int i = 0; i < 88200; ++i) tone->samples.insert(tone->samples.end(), 2, int16_t(8000 * std::sin(i * 0.05)));
  SdlMixerAudioDevice audio;
  ASSERT_TRUE(audio.IsOpen());
  // SDL_mixer marks a pause with the tick count, which is 0 in SDL's first millisecond.
  while (SDL_GetTicks64() < 2) SDL_Delay(1);
  audio.Play(1, tone, 1, true, "BGM");
  audio.Play(2, tone, 1, true, "SFX");
  audio.Pause(2);
  audio.Suspend();
  EXPECT_TRUE(Mix_Paused(audio.ChannelOf(1))) << "the channel stands still";
  EXPECT_TRUE(audio.IsPlaying(1)) << "the game sees it as it left it";
  audio.Play(3, tone, 1, false, "SFX");
  EXPECT_TRUE(Mix_Paused(audio.ChannelOf(3))) << "a sound started away waits for the waking";
  audio.Resume(2);
  EXPECT_TRUE(Mix_Paused(audio.ChannelOf(2)));
  audio.Wake();
  for (int id : {1, 2, 3}) {
    EXPECT_FALSE(Mix_Paused(audio.ChannelOf(id))) << id;
    EXPECT_TRUE(audio.IsPlaying(id)) << id;
  }
  audio.Pause(1);
  audio.Suspend();
  audio.Wake();
  EXPECT_TRUE(audio.IsPaused(1)) << "a source the game paused stays paused";

  // Low memory: the chunks of sounds no channel holds go, the others stay.
  audio.Stop(2);
  audio.Stop(3);
  auto other = std::make_shared<AudioClip>(*tone);
  other->name = "Other";
  other->sampleRate = 22050;  // converted: the device keeps its own copy
  audio.Play(4, other, 1, false, "SFX");
  audio.Stop(4);
  EXPECT_EQ(audio.ChunkCount(), 2u);
  EXPECT_GT(audio.ReleaseIdle(), 0u) << "the converted copy is freed";
  EXPECT_EQ(audio.ChunkCount(), 1u) << "the paused one keeps its chunk";
}

TEST(LifecycleMemory, LowMemoryDropsThePicturesOffScreenAndSaysHowMany) {
  Sim sim;
  SpriteCache& sprites = sim->Get<RenderSystem>().Sprites();
  for (const char* name : {"ui/pause", "ui/button_wide", "ui/title_emblem"})
    ASSERT_TRUE(sprites.Get(name, 100, 100)) << name;
  sprites.NextFrame();
  ASSERT_TRUE(sprites.Get("ui/pause", 100, 100));  // the frame drawn last shows this one only
  sprites.Get("ui/pause", 50, 50);
  sprites.NextFrame();
  ASSERT_EQ(sprites.TextureCount(), 4u);
  SdlEvents::Feed(AppEventOfType(SDL_APP_LOWMEMORY), sim.GetWorld());  // the platform's own translation
  EXPECT_EQ(sprites.TextureCount(), 2u);
  EXPECT_TRUE(sim.Log().Has("Low memory: 2 sprite pictures off screen dropped (78 KiB)"));
  EXPECT_TRUE(sprites.Get("ui/title_emblem", 100, 100)) << "made again when shown";
}

TEST(LifecycleMemory, LowMemoryDropsTheRenderedClipsNobodyPlaysAndRendersThemAgain) {
  TempDataFolder folder;
  const std::string audioFolder = Files::Join(folder.Path(), "audio");
  Files::CreateFolder(audioFolder);
  std::ofstream(Files::Join(audioFolder, "Blip.json"))
      << R"({"layers": [{"wave": "square", "freq": [440, 880], "duration": 0.2, "release": 0.05}]})";
  std::ofstream(Files::Join(audioFolder, "Held.json"))
      << R"({"layers": [{"wave": "sine", "freq": [220, 220], "duration": 0.1, "release": 0.05}]})";
  ClipLibrary clips(audioFolder);
  auto blip = clips.Get("Blip");
  ASSERT_TRUE(blip && !blip->samples.empty());
  const std::vector<int16_t> samples = blip->samples;
  auto held = clips.Get("Held");  // a device still plays this one
  ASSERT_TRUE(held);
  blip.reset();

  ClipLibrary::Dropped dropped = clips.DropUnused();
  EXPECT_EQ(dropped.clips, 1);
  EXPECT_EQ(dropped.bytes, samples.size() * sizeof(int16_t));
  EXPECT_EQ(clips.DropUnused().clips, 0) << "nothing twice";
  EXPECT_FALSE(clips.Find("Blip")->rendering->Ready()) << "the samples are gone";
  EXPECT_EQ(clips.Get("Blip")->samples, samples) << "and made again alike";
  EXPECT_TRUE(clips.Find("Held")->rendering->Ready()) << "a clip somebody holds keeps its samples";
}

}  // namespace
}  // namespace sw
