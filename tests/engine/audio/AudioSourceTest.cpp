// Audio sources through the Sim: what they ask of the world's device, their volume, and what happens
// when they are switched off, destroyed or given a clip that does not exist.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "support/Sim.h"

namespace sw {
namespace {

using Kind = RecordingAudioDevice::EventKind;

// A scene of one source per entry: {"name": ..., AudioSource fields...}.
std::string SourcesScene(const std::vector<std::string>& sources) {
  // The name belongs to the object, so it is taken out and the remaining fields become the
  // component. {"name": "A", "clip": "Beep"} turns into an object A with one AudioSource whose
  // clip is Beep. An entry without a name throws when the null is converted to a string.
  std::string objects;
  for (auto& s : sources) {
    Json j = Json::parse(s);
    std::string name = j["name"];
    j.erase("name");
    j["type"] = "AudioSource";
    objects += (objects.empty() ? "" : ", ") + Json{{"name", name}, {"components", Json::array({j})}}.dump();
  }
  return R"({"objects": [)" + objects + "]}";
}

// The exception fails the running test with the missing name in its message, where a null
// dereference would end the whole test program.
AudioSource& SourceOf(Sim& sim, const std::string& name) {
  SceneObject* o = sim.Find(name);
  if (!o || !o->GetComponent<AudioSource>()) throw std::runtime_error("no source " + name);
  return *o->GetComponent<AudioSource>();
}

// Keeps the order of the events but drops those of other sources, so a test can compare one
// source's whole history.
std::vector<Kind> KindsFor(const RecordingAudioDevice& device, int sourceId) {
  std::vector<Kind> kinds;
  for (auto& e : device.Events())
    if (e.sourceId == sourceId) kinds.push_back(e.kind);
  return kinds;
}

TEST(AudioSource, PlayPauseUnPauseAndStopReachTheDevice) {
  Sim sim;
  ASSERT_TRUE(
      sim.LoadJson(SourcesScene({R"({"name": "Beeper", "clip": "Beep", "volume": 0.6, "group": "SFX"})"})));
  AudioSource& beeper = SourceOf(sim, "Beeper");
  EXPECT_FALSE(beeper.IsPlaying());

  beeper.Play();
  // The id is 0 until a source has played; Play gives it the one the device knows it by.
  ASSERT_NE(beeper.SourceId(), 0);
  const auto& played = sim.Audio().Events().back();
  EXPECT_EQ(played.kind, Kind::Play);
  EXPECT_EQ(played.clip, "Beep");
  EXPECT_FLOAT_EQ(played.volume, 0.6f);
  EXPECT_EQ(played.group, "SFX");
  EXPECT_FALSE(played.loop);
  EXPECT_TRUE(beeper.IsPlaying());
  EXPECT_TRUE(sim.Audio().IsPlaying("Beep"));

  beeper.Pause();
  EXPECT_FALSE(beeper.IsPlaying());
  EXPECT_TRUE(beeper.IsPaused());
  EXPECT_TRUE(sim.Audio().Paused("Beep"));
  beeper.UnPause();
  EXPECT_TRUE(beeper.IsPlaying());
  beeper.Stop();
  EXPECT_FALSE(beeper.IsPlaying());
  EXPECT_FALSE(beeper.IsPaused());
  // The id outlives Stop, so the history can still be asked for. Comparing the full list also
  // shows that no request was sent twice.
  EXPECT_EQ(KindsFor(sim.Audio(), beeper.SourceId()),
            (std::vector<Kind>{Kind::Play, Kind::Pause, Kind::Resume, Kind::Stop}));
}

TEST(AudioSource, SoundRunsOnRealTimeWhileTheGameIsPaused) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(SourcesScene(
      {R"({"name": "Tick", "clip": "Click"})", R"({"name": "Loop", "clip": "Click", "loop": true})"})));
  // At scale 0 game time stands still, so a sound timed by it would never end.
  sim->time.timeScale = 0;
  SourceOf(sim, "Tick").Play();
  SourceOf(sim, "Loop").Play();
  // The length is read from the playing clip, so the test holds if the sound is changed, and the
  // limit below keeps the simulated wait short.
  float length = sim.Audio().Find(SourceOf(sim, "Tick").SourceId())->clip->lengthSeconds;
  ASSERT_LT(length, 0.5f);
  sim.Seconds(length + 0.1f);
  EXPECT_FALSE(SourceOf(sim, "Tick").IsPlaying());
  // The same clip in a loop outlasts its own length, which shows that Tick ended by running out
  // and not because all sound stopped.
  EXPECT_TRUE(SourceOf(sim, "Loop").IsPlaying());
}

TEST(AudioSource, StopsWhenSwitchedOffOrDestroyed) {
  struct Case {
    const char* how;
    std::function<void(Sim&, AudioSource&)> switchOff;
  };
  // Each way runs in a Sim of its own, so no case starts with a source that an earlier one
  // switched off.
  const Case cases[] = {
      {"component disabled", [](Sim&, AudioSource& s) { s.SetEnabled(false); }},
      {"object deactivated", [](Sim&, AudioSource& s) { s.Object().SetActive(false); }},
      {"object destroyed", [](Sim& sim, AudioSource& s) { sim->Destroy(&s.Object()); }},
      {"scene unloaded", [](Sim& sim, AudioSource&) { sim.LoadJson(R"({"objects": []})", "empty"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    Sim sim;
    // A looping clip cannot end by itself, so the silence checked below must come from the
    // switch-off.
    ASSERT_TRUE(sim.LoadJson(SourcesScene({R"({"name": "Song", "clip": "Beep", "loop": true})"})));
    AudioSource& song = SourceOf(sim, "Song");
    song.Play();
    // Read before the switch-off: after the destroy and the unload the source may no longer exist,
    // so the checks use the id alone.
    int id = song.SourceId();
    c.switchOff(sim, song);
    // Destroy takes effect at the end of the frame, so one frame has to run before the checks.
    sim.Frames(1);
    EXPECT_FALSE(sim.Audio().IsPlaying(id));
    EXPECT_EQ(KindsFor(sim.Audio(), id).back(), Kind::Stop);
  }
}

TEST(AudioSource, PlayOnEnablePlaysEachTimeItIsEnabled) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(
      SourcesScene({R"({"name": "Now", "clip": "Beep", "playOnEnable": true})",
                    R"({"name": "Later", "clip": "Hit", "playOnEnable": true, "enabled": false})",
                    R"({"name": "Never", "clip": "Coins"})"})));
  // No test code calls Play here: loading an enabled source with playOnEnable is enough. Hit waits
  // because its component is disabled, Coins because it lacks the flag.
  EXPECT_TRUE(SourceOf(sim, "Now").IsPlaying());
  EXPECT_FALSE(sim.Audio().Played("Hit"));
  EXPECT_FALSE(sim.Audio().Played("Coins"));
  SourceOf(sim, "Later").SetEnabled(true);
  EXPECT_TRUE(SourceOf(sim, "Later").IsPlaying());
  SourceOf(sim, "Later").SetEnabled(false);
  SourceOf(sim, "Later").SetEnabled(true);
  // One play for each of the two times it was enabled; switching it off in between must not use up
  // the flag.
  EXPECT_EQ(sim.Audio().PlayCount("Hit"), 2);
}

TEST(AudioSource, VolumeIsKeptWithinZeroAndOneAndHeardAtOnce) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(SourcesScene({R"({"name": "Loud", "clip": "Beep", "volume": 1.7})",
                                         R"({"name": "Quiet", "clip": "Hit", "volume": -0.5})"})));
  AudioSource& loud = SourceOf(sim, "Loud");
  AudioSource& quiet = SourceOf(sim, "Quiet");
  // Values from the scene file are clamped as well: 1.7 becomes 1 and -0.5 becomes 0.
  EXPECT_FLOAT_EQ(loud.Volume(), 1.0f);
  EXPECT_FLOAT_EQ(quiet.Volume(), 0.0f);

  loud.Play();
  loud.SetVolume(0.25f);
  EXPECT_FLOAT_EQ(sim.Audio().Volume(loud.SourceId()), 0.25f);
  // The change reaches the device as an event of its own, without a new Play.
  EXPECT_EQ(sim.Audio().Events().back().kind, Kind::SetVolume);

  // Not sounding: nothing to tell the device now, and the next Play carries the volume.
  quiet.SetVolume(0.4f);
  EXPECT_EQ(quiet.SourceId(), 0);
  quiet.Play();
  EXPECT_FLOAT_EQ(sim.Audio().Volume(quiet.SourceId()), 0.4f);

  // A volume that is not a number is refused and logged, and the last good one, 0.25, stays.
  loud.SetVolume(std::nanf(""));
  EXPECT_FLOAT_EQ(loud.Volume(), 0.25f);
  EXPECT_TRUE(sim.Log().Has("not a number"));
}

TEST(AudioSource, AMissingClipIsLoggedOncePerRunAndTheGameGoesOn) {
  // The second run must log the clip again, so the note of what was already reported may not
  // outlive its world.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    Sim sim;
    ASSERT_TRUE(sim.LoadJson(SourcesScene({R"({"name": "Broken", "clip": "NoSuchSound"})",
                                           R"({"name": "Unset"})", R"({"name": "Fine", "clip": "Beep"})"})));
    SourceOf(sim, "Broken").Play();
    // The repeated Play is what puts the count of 1 below to the test.
    SourceOf(sim, "Broken").Play();
    SourceOf(sim, "Unset").Play();
    SourceOf(sim, "Fine").Play();
    sim.Frames(3);
    EXPECT_EQ(sim.Log().Count("Audio source \"Broken\": no clip \"NoSuchSound\""), 1);
    EXPECT_TRUE(sim.Log().Has("Audio source \"Unset\": no clip is set"));
    EXPECT_FALSE(SourceOf(sim, "Broken").IsPlaying());
    // Two faulty sources played earlier in the same frame must not keep a good one from sounding.
    EXPECT_TRUE(SourceOf(sim, "Fine").IsPlaying());
  }
}

TEST(AudioSource, ADisabledSourceDoesNotPlay) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(SourcesScene({R"({"name": "Off", "clip": "Beep", "enabled": false})"})));
  // Both calls are refused without an exception, and only the first is logged.
  SourceOf(sim, "Off").Play();
  SourceOf(sim, "Off").Play();
  EXPECT_FALSE(sim.Audio().Played("Beep"));
  EXPECT_EQ(sim.Log().Count("Audio source \"Off\" is disabled and cannot play"), 1);
}

TEST(AudioSource, EveryWorldOfTheProcessSharesTheRenderedClips) {
  // Held outside the loop so the first clip stays alive after its Sim is gone. Otherwise a new
  // clip might land on the freed address and the pointer comparison would pass by chance.
  std::shared_ptr<const AudioClip> first;
  for (int run = 0; run < 2; ++run) {
    Sim sim;
    ASSERT_TRUE(sim.LoadJson(SourcesScene({R"({"name": "Hitter", "clip": "Hit"})"})));
    SourceOf(sim, "Hitter").Play();
    auto clip = sim.Audio().Find(SourceOf(sim, "Hitter").SourceId())->clip;
    ASSERT_TRUE(clip);
    if (run == 0) first = clip;
    EXPECT_EQ(clip.get(), first.get());
  }
}

}  // namespace
}  // namespace sw
