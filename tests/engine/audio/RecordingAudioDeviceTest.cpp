/*
 * Drives the recording device, which makes no sound but logs each call as an event and keeps a
 * state for each source. Time moves through Update alone, so the tests choose exact steps and can
 * predict positions and endings. Questions about the past, such as whether a clip was played, are
 * answered from the events, while questions about the present come from the source states. The
 * tests check both sides, and that clearing the first leaves the second alone.
 */
#include <gtest/gtest.h>

#include "engine/audio/RecordingAudioDevice.h"

namespace sw {
namespace {

using Kind = RecordingAudioDevice::EventKind;

// Silent samples are enough, since these tests look at the name and the length.
std::shared_ptr<const AudioClip> Clip(const std::string& name, float seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->lengthSeconds = seconds;
  clip->samples.assign(size_t(seconds * clip->sampleRate), 0);
  return clip;
}

TEST(RecordingAudioDevice, KeepsEachSourcesStateThroughPlayPauseResumeStop) {
  RecordingAudioDevice audio;
  auto hit = Clip("Hit", 0.3f);
  EXPECT_FALSE(audio.Played("Hit"));

  audio.Play(4, hit, 0.8f, false, "SFX");
  EXPECT_TRUE(audio.Played("Hit"));
  EXPECT_TRUE(audio.IsPlaying("Hit"));
  EXPECT_TRUE(audio.IsPlaying(4));
  EXPECT_FALSE(audio.IsPlaying(5));

  audio.Pause(4);
  EXPECT_FALSE(audio.IsPlaying("Hit"));
  EXPECT_TRUE(audio.Paused("Hit"));
  EXPECT_TRUE(audio.IsPaused(4));

  audio.Resume(4);
  EXPECT_TRUE(audio.IsPlaying("Hit"));
  EXPECT_FALSE(audio.Paused("Hit"));

  audio.Stop(4);
  EXPECT_FALSE(audio.IsPlaying("Hit"));
  EXPECT_FALSE(audio.Paused("Hit"));
  audio.Resume(4);  // a stopped source does not come back
  EXPECT_FALSE(audio.IsPlaying(4));
  EXPECT_EQ(audio.PlayCount("Hit"), 1);

  const auto& events = audio.Events();
  // The Resume after the Stop is the fifth event: a call is logged even when it changes nothing,
  // and it still carries the name of the source's last clip.
  ASSERT_EQ(events.size(), 5u);
  Kind kinds[] = {Kind::Play, Kind::Pause, Kind::Resume, Kind::Stop, Kind::Resume};
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].kind, kinds[i]) << i;
    EXPECT_EQ(events[i].sourceId, 4);
    EXPECT_EQ(events[i].clip, "Hit");
  }
  EXPECT_FLOAT_EQ(events[0].volume, 0.8f);
  EXPECT_EQ(events[0].group, "SFX");
  EXPECT_FALSE(events[0].loop);
}

TEST(RecordingAudioDevice, OneShotsEndWithTheirLengthLoopsGoOnPausesWait) {
  RecordingAudioDevice audio;
  audio.Play(1, Clip("Coins", 0.5f), 1, false, "SFX");
  audio.Play(2, Clip("TitleScene", 2.0f), 1, true, "BGM");
  audio.Play(3, Clip("Hit", 0.5f), 1, false, "SFX");
  // Paused before the first update, so its position stays at 0 until the Resume.
  audio.Pause(3);

  audio.Update(0.3f);
  EXPECT_TRUE(audio.IsPlaying("Coins"));
  // 0.3 + 0.3 = 0.6 s is past the 0.5 s of the one-shot.
  audio.Update(0.3f);
  EXPECT_FALSE(audio.IsPlaying("Coins"));
  EXPECT_TRUE(audio.Played("Coins"));
  audio.Update(10.0f);
  EXPECT_TRUE(audio.IsPlaying("TitleScene"));
  EXPECT_NEAR(audio.Find(2)->position, 0.6, 1e-6);  // 10.6 s into a 2 s loop

  // A paused source keeps its place however long the pause.
  EXPECT_TRUE(audio.Paused("Hit"));
  audio.Resume(3);
  // Time resumes from position 0: 0.4 s is still inside the 0.5 s clip, and another 0.2 s goes
  // past its end.
  audio.Update(0.4f);
  EXPECT_TRUE(audio.IsPlaying("Hit"));
  audio.Update(0.2f);
  EXPECT_FALSE(audio.IsPlaying("Hit"));

  // The steps add up to 0.3 + 0.3 + 10 + 0.4 + 0.2 = 11.2 s. The last event is still the Resume,
  // so a clip that runs out by itself adds none.
  EXPECT_NEAR(audio.Time(), 11.2, 1e-5);
  EXPECT_NEAR(audio.Events().back().time, 10.6, 1e-5);  // the Resume
}

TEST(RecordingAudioDevice, PlayOnABusySourceReplacesItsClip) {
  RecordingAudioDevice audio;
  audio.Play(1, Clip("TitleScene", 30), 1, true, "BGM");
  audio.Pause(1);
  // Play on a paused source also lifts the pause, so the new clip is heard without a Resume.
  audio.Play(1, Clip("End", 30), 1, true, "BGM");
  EXPECT_FALSE(audio.IsPlaying("TitleScene"));
  EXPECT_FALSE(audio.Paused("TitleScene"));
  EXPECT_TRUE(audio.IsPlaying("End"));
  EXPECT_EQ(audio.PlayCount("TitleScene"), 1);
  EXPECT_EQ(audio.PlayCount("End"), 1);

  // The call is still logged, with an empty clip name, and it takes the previous clip off the
  // source.
  audio.Play(1, nullptr, 1, true, "BGM");  // a source whose clip is missing plays nothing
  EXPECT_FALSE(audio.IsPlaying(1));
  EXPECT_EQ(audio.Events().back().kind, Kind::Play);
  EXPECT_EQ(audio.Events().back().clip, "");
}

TEST(RecordingAudioDevice, VolumesAndGroupGainsMultiply) {
  RecordingAudioDevice audio;
  audio.Play(1, Clip("Shoot", 0.2f), 1.5f, false, "SFX");
  audio.Play(2, Clip("End", 40), 0.6f, true, "BGM");
  EXPECT_FLOAT_EQ(audio.Volume(1), 1.0f);  // clamped to 0..1
  audio.SetVolume(1, -0.2f);
  EXPECT_FLOAT_EQ(audio.Volume(1), 0.0f);
  audio.SetVolume(1, 0.5f);
  EXPECT_FLOAT_EQ(audio.Volume(1), 0.5f);
  // A source that was never played reports full volume.
  EXPECT_FLOAT_EQ(audio.Volume(99), 1.0f);

  EXPECT_FLOAT_EQ(audio.GroupGain("SFX"), 1.0f);
  audio.SetGroupGain("SFX", 0.5f);
  audio.SetGroupGain(AudioDevice::kMasterGroup, 0.8f);
  EXPECT_FLOAT_EQ(audio.EffectiveVolume(1), 0.5f * 0.5f * 0.8f);
  // No gain was set for BGM, so it counts as 1 and only the master lowers this source.
  EXPECT_FLOAT_EQ(audio.EffectiveVolume(2), 0.6f * 0.8f);

  // A gain change uses the event's volume field for the new gain.
  const auto& gain = audio.Events().back();
  EXPECT_EQ(gain.kind, Kind::SetGroupGain);
  EXPECT_EQ(gain.group, "Master");
  EXPECT_FLOAT_EQ(gain.volume, 0.8f);
}

TEST(RecordingAudioDevice, ClearForgetsTheHistoryNotWhatPlays) {
  RecordingAudioDevice audio;
  audio.Play(1, Clip("End", 40), 1, true, "BGM");
  audio.Clear();
  EXPECT_TRUE(audio.Events().empty());
  EXPECT_FALSE(audio.Played("End"));
  // The source state survives, although the Play that created it is no longer in the history.
  EXPECT_TRUE(audio.IsPlaying("End"));
}

}  // namespace
}  // namespace sw
