// The mixer asset and the audio system: levels in decibels kept in range, turned into group gains on the
// device, multiplied with the source volumes, and carried over to a new device.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/Assets.h"
#include "support/Sim.h"

namespace sw {
namespace {

// Music sets no volume, and the test of the heard level counts it as 1, so only its group and the
// master show in its result.
const char* kTwoSources = R"({"objects": [
  {"name": "Effect", "components": [{"type": "AudioSource", "clip": "Beep", "volume": 0.5, "group": "SFX"}]},
  {"name": "Music", "components": [{"type": "AudioSource", "clip": "Hit", "loop": true, "group": "BGM"}]} ]})";

// Nothing is checked here: the name must be in the loaded scene, on an object with an AudioSource.
AudioSource& SourceOf(Sim& sim, const char* name) { return *sim.Find(name)->GetComponent<AudioSource>(); }

// Loading by name gives the shared asset, so its pointer can be compared with the mixer the
// AudioSystem uses.
std::shared_ptr<AudioMixer> ShippedMixer(Sim& sim) {
  return sim->GetAssets().Load<AudioMixer>("AudioMixer", sim.GetWorld());
}

TEST(AudioMixer, TheGameMixerExposesMasterEffectsAndMusicAtFullLevel) {
  Sim sim;
  auto mixer = ShippedMixer(sim);
  ASSERT_TRUE(mixer);
  EXPECT_EQ(mixer, ShippedMixer(sim));  // shared, not loaded twice
  EXPECT_EQ(sim->Get<AudioSystem>().Mixer(), mixer.get());
  for (const char* parameter : {"MasterVolume", "SFXVolume", "BGMVolume"}) {
    // 99 is no level the mixer can hold, so a GetFloat that returned true without writing would
    // fail the next check.
    float value = 99;
    EXPECT_TRUE(mixer->GetFloat(parameter, value)) << parameter;
    EXPECT_EQ(value, 0.0f) << parameter;
  }
  ASSERT_TRUE(mixer->FindGroup(AudioDevice::kMasterGroup));
  EXPECT_EQ(mixer->FindGroup(AudioDevice::kMasterGroup)->exposedVolume, "MasterVolume");
  EXPECT_EQ(mixer->FindGroup("SFX")->exposedVolume, "SFXVolume");
  EXPECT_EQ(mixer->FindGroup("BGM")->exposedVolume, "BGMVolume");
}

TEST(AudioMixer, LevelsAreKeptInRangeAndBecomeGroupGains) {
  struct Case {
    float set, kept, gain;
  };
  // The gain is 10^(dB/20): -20 gives 0.1 and -6.0206 gives 0.5. Levels above 0 are kept as 0 and
  // those below -80 as -80. At -80 the gain is exactly 0, where the formula would give 0.0001; the
  // -79 row, 10^-3.95 = 0.000112, shows that silence starts only at the floor.
  const Case cases[] = {
      {-6.0206f, -6.0206f, 0.5f},
      {-20, -20, 0.1f},
      {0, 0, 1},
      {0.5f, 0, 1},
      {1, 0, 1},
      {12, 0, 1},
      {-80, -80, 0},
      {-200, -80, 0},
      {-79, -79, 0.000112f},
  };
  Sim sim;
  // One mixer serves all the rows, so each SetFloat must also replace the level the row before it
  // left.
  AudioMixer& mixer = *sim->Get<AudioSystem>().Mixer();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    EXPECT_TRUE(mixer.SetFloat("SFXVolume", c.set));
    float value = 99;
    mixer.GetFloat("SFXVolume", value);
    EXPECT_FLOAT_EQ(value, c.kept);
    // The tolerance is a tenth of 0.0001, fine enough to tell true silence at -80 from the
    // formula's value.
    EXPECT_NEAR(sim.Audio().GroupGain("SFX"), c.gain, 1e-5f);
    // A level on one group must leave its neighbour at full gain.
    EXPECT_FLOAT_EQ(sim.Audio().GroupGain("BGM"), 1.0f);
  }
}

TEST(AudioMixer, AnUnknownParameterOrANonNumberIsLoggedAndChangesNothing) {
  Sim sim;
  AudioMixer& mixer = *sim->Get<AudioSystem>().Mixer();
  // Starting away from the default of 0 lets the last check catch a refused call that reset the
  // level.
  mixer.SetFloat("BGMVolume", -10);
  EXPECT_FALSE(mixer.SetFloat("MusicVolume", -30));
  EXPECT_TRUE(sim.Log().Has("no exposed parameter \"MusicVolume\""));
  // NaN compares false with both ends of a range, so clamping alone would let it through.
  EXPECT_FALSE(mixer.SetFloat("BGMVolume", std::nanf("")));
  EXPECT_TRUE(sim.Log().Has("not a number"));
  float value = 99;
  EXPECT_FALSE(mixer.GetFloat("MusicVolume", value));
  // A failed read leaves the caller's variable untouched.
  EXPECT_EQ(value, 99);
  mixer.GetFloat("BGMVolume", value);
  EXPECT_EQ(value, -10);
}

TEST(AudioMixer, WhatIsHeardIsSourceVolumeTimesGroupTimesMaster) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(kTwoSources));
  SourceOf(sim, "Effect").Play();
  SourceOf(sim, "Music").Play();
  AudioMixer& mixer = *sim->Get<AudioSystem>().Mixer();
  mixer.SetFloat("SFXVolume", -6.0206f);
  mixer.SetFloat("MasterVolume", -20);
  // 0.5 from the source, 0.5 from SFX and 0.1 from the master make 0.025. Music's group is still
  // at 1, so the master's 0.1 is all that lowers it.
  EXPECT_NEAR(sim.Audio().EffectiveVolume(SourceOf(sim, "Effect").SourceId()), 0.5f * 0.5f * 0.1f, 1e-5f);
  EXPECT_NEAR(sim.Audio().EffectiveVolume(SourceOf(sim, "Music").SourceId()), 0.1f, 1e-5f);
}

TEST(AudioMixer, ANewDeviceGetsTheMixerLevelsAndTheSources) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(kTwoSources));
  auto& audio = sim->Get<AudioSystem>();
  // Set before the swap, so the new device can have this gain only if the system passes the
  // mixer's levels on.
  audio.Mixer()->SetFloat("BGMVolume", -20);
  auto replacement = std::make_unique<RecordingAudioDevice>();
  // Ownership moves into the audio system below; the raw pointer keeps the new device within reach
  // of the checks.
  RecordingAudioDevice* device = replacement.get();
  audio.SetDevice(std::move(replacement));
  EXPECT_EQ(&sim.Audio(), device);
  EXPECT_NEAR(device->GroupGain("BGM"), 0.1f, 1e-5f);
  // The source was loaded under the old device, yet its Play must reach the new one.
  SourceOf(sim, "Music").Play();
  EXPECT_TRUE(device->IsPlaying("Hit"));
}

// Group names are case-sensitive: "sfx" does not match the mixer's "SFX". The source is still
// heard, and the second Play adds no second message.
TEST(AudioMixer, ASourceInAGroupTheMixerLacksIsReportedOnce) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [
    {"name": "Typo", "components": [{"type": "AudioSource", "clip": "Beep", "group": "sfx"}]} ]})"));
  SourceOf(sim, "Typo").Play();
  SourceOf(sim, "Typo").Play();
  EXPECT_EQ(sim.Log().Count("the mixer AudioMixer has no group \"sfx\""), 1);
  EXPECT_TRUE(sim.Audio().IsPlaying("Beep"));
}

}  // namespace
}  // namespace sw
