// Recipes rendered only when they will be heard: a clip known from its recipe alone (length, channels),
// songs rendered on a worker and started by the SDL device once their samples exist, and nothing rendered
// for what cannot be heard (a recording device, a muted source or group).
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <future>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/ClipRendering.h"
#include "engine/audio/Synth.h"
#include "engine/audio/sdl/SdlMixerAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/WorkerPool.h"
#include "engine/platform/Files.h"
#include "support/Sim.h"
#include "support/TempDataFolder.h"

namespace sw {
namespace {

// One bar of a loop, short enough to render in a moment.
constexpr const char* kSong = R"({ "bpm": 240, "bars": 1,
  "tracks": [ { "instrument": "bell", "pattern": "C5 . E5 . G5 . C6 ." } ] })";
constexpr const char* kChime = R"({ "layers": [ { "wave": "sine", "freq": 880, "duration": 0.2 } ] })";

// Describe works out a clip's fields without making samples, and the rest of the program relies on
// them before the rendering exists. Both functions get the same recipe here, so a length or
// channel rule changed in one of them shows up as a difference.
TEST(SynthDescribe, GivesEveryFieldRenderGivesButTheSamples) {
  const char* recipes[] = {
      kSong,
      kChime,
      // Layers starting late and releasing long: the clip is as long as the last one to end.
      R"({ "channels": 2, "layers": [ { "wave": "saw", "freq": 220, "duration": 0.05, "release": 0.3 },
           { "wave": "noise", "duration": 0.1, "start": 0.25, "pan": 0.5 } ] })",
      // Ties across the loop point and an echo.
      R"({ "bpm": 90, "bars": 2, "beatsPerBar": 3, "tracks": [
           { "instrument": "pad", "pattern": "- C4 - - . . | . . . . G3 -", "echo": { "beats": 0.5 } } ] })",
  };
  for (const char* text : recipes) {
    SCOPED_TRACE(text);
    auto recipe = nlohmann::json::parse(text);
    auto described = Synth::Describe(recipe, "X", "x.json");
    auto rendered = Synth::Render(recipe, "X", "x.json");
    ASSERT_TRUE(described && rendered);
    EXPECT_TRUE(described->samples.empty());
    EXPECT_EQ(described->name, rendered->name);
    EXPECT_EQ(described->channels, rendered->channels);
    EXPECT_EQ(described->sampleRate, rendered->sampleRate);
    EXPECT_EQ(described->loopable, rendered->loopable);
    EXPECT_FLOAT_EQ(described->lengthSeconds, rendered->lengthSeconds);
    // One frame of slack, because a length in seconds need not fall on a whole number of samples.
    EXPECT_NEAR(rendered->lengthSeconds * float(rendered->sampleRate), float(rendered->Frames()), 1.0f);
  }
}

// A recipe refused by one function and accepted by the other would give a clip that is announced
// but can't be rendered. The recipes cover a missing field, a pattern with two bars where three
// are declared, and an unknown instrument.
TEST(SynthDescribe, RefusesWhatRenderRefusesWithTheSameMessage) {
  const char* recipes[] = {
      R"({ "layers": [ { "wave": "sine", "freq": 880 } ] })",
      R"({ "bpm": 120, "bars": 3, "tracks": [ { "instrument": "bell",
           "pattern": "C4 . . . . . . . | . . . . . . . ." } ] })",
      R"({ "bpm": 120, "bars": 1, "tracks": [ { "instrument": "kazoo", "pattern": "C4 . . . . . . ." } ] })",
  };
  Log::SetEcho(false);
  for (const char* text : recipes) {
    SCOPED_TRACE(text);
    auto recipe = nlohmann::json::parse(text);
    Log::Captured().Clear();
    EXPECT_FALSE(Synth::Describe(recipe, "X", "x.json"));
    // Fatal on failure, since the next line indexes the first entry.
    ASSERT_EQ(Log::Captured().Entries().size(), 1u);
    std::string described = Log::Captured().Entries()[0].message;
    std::vector<LogEntry> said;
    // This form puts its messages into the list it is given. The log must therefore still hold
    // just the one entry from Describe.
    EXPECT_FALSE(Synth::Render(recipe, "X", "x.json", said));
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].message, described);
    EXPECT_EQ(Log::Captured().Entries().size(), 1u) << "the worker's form logs nothing itself";
  }
  Log::SetEcho(true);
}

// Find answers from the recipe and leaves the rendering unstarted. Get needs the samples at once
// and renders them, but through the same rendering object, so the two never end up with separate
// copies of the song. At 240 beats a minute, one bar of four beats lasts 1 second, or 44100
// frames.
TEST(ClipLibrary, FindGivesTheRecipesClipAtOnceAndGetRendersTheSameOne) {
  TempDataFolder folder;
  ASSERT_TRUE(Files::WriteTextAtomic(Files::Join(folder.Path(), "Song.json"), kSong));
  ClipLibrary library(folder.Path());
  auto song = library.Find("Song");
  ASSERT_TRUE(song && song->rendering);
  EXPECT_TRUE(song->samples.empty());
  EXPECT_FALSE(song->rendering->Started());
  EXPECT_TRUE(song->loopable);
  EXPECT_FLOAT_EQ(song->lengthSeconds, 1.0f);
  EXPECT_EQ(library.Find("Song"), song);

  auto full = library.Get("Song");
  ASSERT_TRUE(full);
  EXPECT_EQ(full->Frames(), 44100);
  EXPECT_EQ(full, song->rendering->Ready());
  EXPECT_EQ(library.Get("Song"), full);
}

// The mixer on SDL's dummy driver, and a worker the test holds back, so "not yet rendered" lasts exactly
// as long as the test wants.
class WaitingForSamples : public ::testing::Test {
 protected:
  // The last argument, 0, keeps a driver that is already set in the environment. This runs before
  // the suite's first device opens.
  static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 0); }
  void SetUp() override {
    ASSERT_TRUE(Files::WriteTextAtomic(Files::Join(folder.Path(), "Song.json"), kSong));
    ASSERT_TRUE(audio.IsOpen());
    audio.UseWorkers(workers);
    // Occupies the pool's one worker until the promise is fulfilled, so a rendering submitted
    // later queues behind it. The future is shared because a plain one can't be copied, and
    // neither could a lambda holding it.
    workers.Submit([go = held.get_future().share()] { go.wait(); });
  }
  void TearDown() override {
    // Must come before the wait: the blocked task would otherwise never finish and WaitIdle would
    // hang.
    Release();
    workers.WaitIdle();
  }
  void Release() {
    // A promise throws when it is fulfilled twice, and TearDown calls this again after a test that
    // has already released the worker.
    if (!released) held.set_value();
    released = true;
  }
  // Lets the worker render and the device take the result.
  void RenderAndUpdate() {
    Release();
    // The rendering must be finished before the update, as that is the call in which the device
    // picks up samples that have become ready.
    workers.WaitIdle();
    audio.Update(0.01f);
  }
  // The channel is tested first because Mix_Playing(-1) doesn't fail but counts the playing
  // channels of the whole mixer.
  bool OnMixer(int id) const { return audio.ChannelOf(id) >= 0 && Mix_Playing(audio.ChannelOf(id)); }

  TempDataFolder folder;
  ClipLibrary library{folder.Path()};
  // A single thread, so one blocked task holds back everything submitted after it.
  WorkerPool workers{1};
  std::promise<void> held;
  bool released = false;
  // Declared after the pool it is given, and so destroyed before it.
  SdlMixerAudioDevice audio;
};

TEST_F(WaitingForSamples, TheSongStartsOnceItsSamplesAreReadyAndNotBefore) {
  auto song = library.Find("Song");
  audio.Play(1, song, 1, true, "BGM");
  // Play asks for the rendering itself when the source is audible. The worker is still held, so
  // the request is queued and not yet carried out.
  EXPECT_TRUE(song->rendering->Started());
  EXPECT_TRUE(audio.IsPlaying(1)) << "a source counts as playing from the call";
  EXPECT_TRUE(audio.IsWaiting(1));
  audio.Update(5.0f);  // longer than the song: a loop waits as long as it takes
  EXPECT_FALSE(OnMixer(1));
  EXPECT_TRUE(audio.IsWaiting(1));

  RenderAndUpdate();
  EXPECT_FALSE(audio.IsWaiting(1));
  EXPECT_TRUE(OnMixer(1));
  EXPECT_TRUE(audio.IsPlaying(1));
  // The song plays from its own samples: the mixer's chunk is the clip's memory, not a copy.
  EXPECT_EQ(static_cast<const void*>(Mix_GetChunk(audio.ChannelOf(1))->abuf),
            static_cast<const void*>(song->rendering->Ready()->samples.data()));
}

// Each case starts the waiting song on its own source and then changes its mind. The outcome is
// checked twice, before and after the samples arrive, and must be the same both times: a late
// rendering may not bring back a song that was stopped, replaced or paused.
TEST_F(WaitingForSamples, ASourceStoppedOrReplacedBeforeItsClipIsReadyNeverSoundsIt) {
  auto tone = std::make_shared<AudioClip>();
  tone->name = "Tone";
  tone->channels = 2;
  // One second of stereo, 44100 * 2 values. The check compares memory addresses, so it counts on
  // the mixer playing this clip without a converted copy.
  tone->samples.assign(44100 * 2, 1000);
  tone->lengthSeconds = 1;
  struct Case {
    const char* what;
    std::function<void(SdlMixerAudioDevice&, int)> meanwhile;
    bool playing, paused;
    std::shared_ptr<const AudioClip> onMixer;  // what the source's channel plays in the end, if anything
  };
  const Case cases[] = {
      {"stopped", [](SdlMixerAudioDevice& a, int id) { a.Stop(id); }, false, false, nullptr},
      {"given another clip", [&](SdlMixerAudioDevice& a, int id) { a.Play(id, tone, 1, true, "BGM"); }, true,
       false, tone},
      {"given no clip", [](SdlMixerAudioDevice& a, int id) { a.Play(id, nullptr, 1, true, "BGM"); }, false,
       false, nullptr},
      {"paused", [](SdlMixerAudioDevice& a, int id) { a.Pause(id); }, false, true, nullptr},
  };
  auto check = [&](const Case& c, int id) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(audio.IsPlaying(id), c.playing);
    EXPECT_EQ(audio.IsPaused(id), c.paused);
    // The address of the sample memory tells which clip is on the channel, and null stands for a
    // source that isn't on the mixer.
    const Uint8* playing = OnMixer(id) ? Mix_GetChunk(audio.ChannelOf(id))->abuf : nullptr;
    EXPECT_EQ(playing, c.onMixer ? reinterpret_cast<const Uint8*>(c.onMixer->samples.data()) : nullptr);
  };
  for (int i = 0; i < int(std::size(cases)); ++i) {
    audio.Play(i + 1, library.Find("Song"), 1, true, "BGM");
    cases[i].meanwhile(audio, i + 1);
    audio.Update(0.01f);
    check(cases[i], i + 1);
  }
  RenderAndUpdate();
  // By now the song's samples exist, so a source that still held on to its old request would start
  // here.
  for (int i = 0; i < int(std::size(cases)); ++i) check(cases[i], i + 1);
}

TEST_F(WaitingForSamples, APausedWaitingSongStartsWhenResumedAfterItsSamplesCame) {
  audio.Play(1, library.Find("Song"), 1, true, "BGM");
  audio.Pause(1);
  // The samples arrive during the pause. The device must keep the source silent without forgetting
  // that it still has to start.
  RenderAndUpdate();
  EXPECT_TRUE(audio.IsPaused(1));
  EXPECT_FALSE(OnMixer(1));
  audio.Resume(1);
  // The start is checked after an update, since a waiting source is put on the mixer there.
  audio.Update(0.01f);
  EXPECT_TRUE(OnMixer(1));
}

// The gain that counts is the product of source, group and master, so a zero in any of the three
// makes the source inaudible. Such a source still counts as playing, and raising the level must
// start the rendering that was put off.
TEST_F(WaitingForSamples, WhatCannotBeHeardIsNotRenderedUntilTheLevelRises) {
  struct Case {
    const char* what;
    float volume;
    const char* mutedGroup;
  };
  const Case cases[] = {{"source at 0", 0, nullptr}, {"group at 0", 1, "BGM"}, {"master at 0", 1, "Master"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDataFolder own;
    ASSERT_TRUE(Files::WriteTextAtomic(Files::Join(own.Path(), "Song.json"), kSong));
    // A fresh library for each case: a rendering that has once started stays started, which would
    // spoil the check for the next case if the song were shared.
    ClipLibrary songs(own.Path());
    auto song = songs.Find("Song");
    if (c.mutedGroup) audio.SetGroupGain(c.mutedGroup, 0);
    audio.Play(1, song, c.volume, true, "BGM");
    // Sixty times the length of the song, to show that a silent loop neither ends nor gets
    // rendered.
    audio.Update(60.0f);
    EXPECT_TRUE(audio.IsPlaying(1));
    EXPECT_FALSE(song->rendering->Started());

    if (c.mutedGroup) audio.SetGroupGain(c.mutedGroup, 1);
    audio.SetVolume(1, 0.5f);
    audio.Update(0.01f);
    EXPECT_TRUE(song->rendering->Started());
    // The next case uses source 1 again.
    audio.Stop(1);
  }
}

// The device keeps time for a silent source from the described length of 0.2 s: after 0.1 s it
// still plays, and after 0.1 + 0.2 = 0.3 s it has ended.
TEST_F(WaitingForSamples, AMutedOneShotEndsAfterItsLengthWithoutBeingRendered) {
  ASSERT_TRUE(Files::WriteTextAtomic(Files::Join(folder.Path(), "Chime.json"), kChime));
  auto chime = library.Find("Chime");
  audio.Play(2, chime, 0, false, "SFX");
  audio.Update(0.1f);
  EXPECT_TRUE(audio.IsPlaying(2));
  audio.Update(0.2f);
  EXPECT_FALSE(audio.IsPlaying(2));
  EXPECT_FALSE(chime->rendering->Started());
}

TEST(RecordingRun, RecordsTheTitleMusicAndRendersNoSamplesForIt) {
  Sim sim;
  ASSERT_TRUE(sim.Boot());
  sim.Frames(30);
  EXPECT_TRUE(sim.Audio().Played("TitleScene"));
  EXPECT_TRUE(sim.Audio().IsPlaying("TitleScene"));
  ClipLibrary& clips = sim->Get<AudioSystem>().Clips();
  // Finding a song again gives the same clip, so this sees the rendering state of the one the
  // scene played.
  auto song = clips.Find("TitleScene");
  ASSERT_TRUE(song && song->rendering);
  EXPECT_FALSE(song->rendering->Started());
  EXPECT_GE(song->lengthSeconds, 30.0f);  // what the recording device plays it for, from the recipe
}

}  // namespace
}  // namespace sw
