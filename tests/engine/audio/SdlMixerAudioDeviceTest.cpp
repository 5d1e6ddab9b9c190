/*
 * Runs the SDL_mixer device against a mixer that really plays, with the output going to SDL's
 * dummy driver. Sources are started through the device, and the tests then ask both the device and
 * SDL_mixer itself about channels and volumes. Playback goes on in real time on SDL's side, so
 * tests that wait for an ending poll with a time limit. The last ones cover a machine without a
 * sound device and recordings played from files, where a failure must leave one log line and
 * silence.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/sdl/SdlMixerAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "support/TempDataFolder.h"

namespace sw {
namespace {

// A sine with the same value in each channel of a frame. It advances 0.05 radians a frame, so its
// pitch follows the rate: about 351 Hz at 44100 and half that at 22050.
std::shared_ptr<const AudioClip> Tone(const std::string& name, float seconds, int channels, int rate) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->channels = channels;
  clip->sampleRate = rate;
  clip->lengthSeconds = seconds;
  int frames = int(seconds * float(rate));
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) clip->samples.push_back(int16_t(8000 * std::sin(i * 0.05)));
  return clip;
}

// The mixer runs for real on SDL's dummy driver, which plays into nothing at the speed of a sound card.
class SdlMixerAudioDeviceTest : public ::testing::Test {
 protected:
  // Leaves a driver that is already set in the environment as it is.
  static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 0); }
};

TEST_F(SdlMixerAudioDeviceTest, SourcePlaysPausesResumesAndStops) {
  SdlMixerAudioDevice audio;
  ASSERT_TRUE(audio.IsOpen());
  audio.Play(1, Tone("Music", 3.0f, 2, 44100), 1, true, "BGM");
  EXPECT_TRUE(audio.IsPlaying(1));
  EXPECT_GE(audio.ChannelOf(1), 0);

  audio.Pause(1);
  EXPECT_FALSE(audio.IsPlaying(1));
  EXPECT_TRUE(audio.IsPaused(1));
  audio.Resume(1);
  EXPECT_TRUE(audio.IsPlaying(1));
  EXPECT_FALSE(audio.IsPaused(1));

  audio.Stop(1);
  EXPECT_FALSE(audio.IsPlaying(1));
  EXPECT_FALSE(audio.IsPaused(1));
  // A stopped source gives up its channel, and -1 stands for none.
  EXPECT_EQ(audio.ChannelOf(1), -1);
}

TEST_F(SdlMixerAudioDeviceTest, OneShotEndsByItself) {
  SdlMixerAudioDevice audio;
  ASSERT_TRUE(audio.IsOpen());
  // A short mono clip at another rate: converted to the device's format on the way in.
  audio.Play(1, Tone("Click", 0.02f, 1, 22050), 1, false, "SFX");
  EXPECT_TRUE(audio.IsPlaying(1));
  // Waits up to 2 seconds for a clip of 0.02 s and leaves as soon as it ends. No Update is called,
  // so the ending has to be noticed from the mixer itself.
  for (int i = 0; i < 200 && audio.IsPlaying(1); ++i) SDL_Delay(10);
  EXPECT_FALSE(audio.IsPlaying(1));
}

TEST_F(SdlMixerAudioDeviceTest, EveryPlayingSourceHasItsOwnChannelBeyondTheFirst32) {
  SdlMixerAudioDevice audio;
  ASSERT_TRUE(audio.IsOpen());
  auto loop = Tone("Loop", 1.0f, 1, 44100);
  // Loops, so that no source can end and free its channel while the others are being started.
  for (int id = 0; id < 70; ++id) audio.Play(id, loop, 0.1f, true, "SFX");
  std::set<int> channels;
  for (int id = 0; id < 70; ++id) {
    EXPECT_TRUE(audio.IsPlaying(id)) << id;
    channels.insert(audio.ChannelOf(id));
  }
  // A set drops duplicates, so 70 entries mean that no two sources share a channel.
  EXPECT_EQ(channels.size(), 70u);
  // The argument -1 asks for the number of channels without changing it.
  EXPECT_GE(Mix_AllocateChannels(-1), 70);

  // Pausing one of them leaves the rest alone.
  audio.Pause(40);
  EXPECT_TRUE(audio.IsPaused(40));
  EXPECT_TRUE(audio.IsPlaying(39));
  EXPECT_TRUE(audio.IsPlaying(41));
}

TEST_F(SdlMixerAudioDeviceTest, ChannelVolumeIsSourceTimesGroupTimesMaster) {
  SdlMixerAudioDevice audio;
  ASSERT_TRUE(audio.IsOpen());
  audio.Play(1, Tone("Shoot", 1.0f, 1, 44100), 0.5f, true, "SFX");
  audio.Play(2, Tone("Music", 1.0f, 2, 44100), 1.0f, true, "BGM");
  // A volume of -1 reads the channel's level without setting it. SDL_mixer counts from 0 to 128,
  // so 0.5 gives 64.
  auto volume = [&](int id) { return Mix_Volume(audio.ChannelOf(id), -1); };
  EXPECT_EQ(volume(1), 64);
  audio.SetGroupGain("SFX", 0.5f);
  audio.SetGroupGain(AudioDevice::kMasterGroup, 0.8f);
  EXPECT_EQ(volume(1), 26);   // 0.5 * 0.5 * 0.8 of 128
  EXPECT_EQ(volume(2), 102);  // 1 * 0.8
  audio.SetVolume(1, 1.0f);
  // 1 * 0.5 * 0.8 of 128 is 51.2: the new source volume is combined with the gains set earlier.
  EXPECT_EQ(volume(1), 51);
  audio.SetGroupGain("BGM", 4.0f);  // a boost is clamped to full volume
  EXPECT_EQ(volume(2), 128);
}

TEST_F(SdlMixerAudioDeviceTest, WithoutASoundDeviceItSaysSoOnceAndStaysSilent) {
  // The override priority outranks the environment variable that the suite relies on, so opening
  // the device fails here.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
  Log::SetEcho(false);
  Log::Captured().Clear();
  {
    // The inner block destroys the device before the log is counted, so a message from closing it
    // would be noticed too.
    SdlMixerAudioDevice audio;
    EXPECT_FALSE(audio.IsOpen());
    auto clip = Tone("Hit", 0.2f, 1, 44100);
    audio.Play(1, clip, 1, false, "SFX");
    audio.SetVolume(1, 0.5f);
    audio.SetGroupGain("SFX", 0.5f);
    audio.Pause(1);
    audio.Resume(1);
    EXPECT_FALSE(audio.IsPlaying(1));
    audio.Stop(1);
  }
  EXPECT_EQ(Log::Captured().Count("plays silently"), 1);
  EXPECT_EQ(Log::Captured().Entries().size(), 1u);
  Log::SetEcho(true);
  // Without this the tests that follow would also find no driver.
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

// A real Ogg Vorbis file (a quarter-second 660 Hz tone made with sox) beside a recipe: the library hands
// it over as a file and the mixer decodes and plays it.
TEST_F(SdlMixerAudioDeviceTest, RecordedOggBesideARecipePlaysFromItsFile) {
  TempDataFolder folder;
  // Looks for the fixture beside this source file, so the source tree must still be at its
  // compile-time path when the test runs.
  std::filesystem::copy_file(std::filesystem::path(__FILE__).parent_path() / "fixtures" / "Ping.ogg",
                             std::filesystem::path(folder.Path()) / "Ping.ogg");
  ASSERT_TRUE(Files::WriteTextAtomic(Files::Join(folder.Path(), "Ping.json"),
                                     R"({ "layers": [ { "wave": "sine", "freq": 880, "duration": 2 } ] })"));
  ClipLibrary library(folder.Path());
  auto clip = library.Get("Ping");
  ASSERT_TRUE(clip);
  ASSERT_TRUE(clip->IsFileBacked());
  EXPECT_NEAR(clip->lengthSeconds, 0.25f, 1e-3f);

  SdlMixerAudioDevice audio;
  ASSERT_TRUE(audio.IsOpen());
  audio.Play(1, clip, 1, false, "SFX");
  EXPECT_TRUE(audio.IsPlaying(1));
  // Waits 1 second at most. The recipe's 2 seconds would still be playing then, and the check
  // below would fail.
  for (int i = 0; i < 100 && audio.IsPlaying(1); ++i) SDL_Delay(10);
  EXPECT_FALSE(audio.IsPlaying(1));  // the quarter second of the file, not the two seconds of the recipe
}

TEST_F(SdlMixerAudioDeviceTest, UnreadableRecordingIsLoggedOnceAndPlaysNothing) {
  SdlMixerAudioDevice audio;
  ASSERT_TRUE(audio.IsOpen());
  auto clip = std::make_shared<AudioClip>();
  clip->name = "Broken";
  clip->filePath = "/nonexistent/Broken.ogg";
  Log::SetEcho(false);
  Log::Captured().Clear();
  audio.Play(1, clip, 1, false, "SFX");
  // The second attempt fails in the same way but must not log again.
  audio.Play(1, clip, 1, false, "SFX");
  EXPECT_FALSE(audio.IsPlaying(1));
  EXPECT_EQ(Log::Captured().Count("cannot load /nonexistent/Broken.ogg"), 1);
  Log::SetEcho(true);
}

}  // namespace
}  // namespace sw
