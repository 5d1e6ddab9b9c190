// An audio device that plays nothing and remembers everything: every call in order, and the state of
// every source, so a test can ask what the player would have heard. Also the device of headless runs
// (--mute, screenshots).
// Suspend() and Wake() are recorded too; while suspended nothing sounds and no source moves on.
//
//   RecordingAudioDevice audio;
//   audio.Play(3, hit, 1.0f, false, "SFX");
//   EXPECT_TRUE(audio.Played("Hit"));
//   audio.Update(1.0f);                 // one-shot clips end once their length has gone by
//   EXPECT_FALSE(audio.IsPlaying("Hit"));
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace sw {

class RecordingAudioDevice : public AudioDevice {
 public:
  enum class EventKind { Play, Pause, Resume, Stop, SetVolume, SetGroupGain, Suspend, Wake };
  struct Event {
    EventKind kind;
    int sourceId = -1;  // -1 for a group gain and the whole device
    std::string clip;   // the source's clip at the time of the call; empty when it has none
    float volume = 0;   // the volume given (Play, SetVolume) or the gain (SetGroupGain)
    bool loop = false;
    std::string group;
    double time = 0;  // device seconds: the sum of Update's frame times so far (not while suspended)
  };
  enum class State { Stopped, Playing, Paused };
  struct Source {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    bool loop = false;
    std::string group;
    State state = State::Stopped;
    double position = 0;  // seconds into the clip
  };

  void Play(int sourceId, std::shared_ptr<const AudioClip> clip, float volume, bool loop,
            const std::string& group) override;
  void Pause(int sourceId) override;
  void Resume(int sourceId) override;
  void Stop(int sourceId) override;
  void SetVolume(int sourceId, float volume) override;
  void SetGroupGain(const std::string& group, float linearGain) override;
  bool IsPlaying(int sourceId) const override;
  bool IsPaused(int sourceId) const override;
  // Moves the clock: sources play on, and one-shot clips that reach their end stop. Suspended, the
  // sources stand still where they are.
  void Update(float realSeconds) override;
  void Suspend() override;
  void Wake() override;
  bool Suspended() const override { return suspended; }

  // By clip name: ever started (since the last Clear), how often, and what some source does now.
  bool Played(std::string_view clip) const { return PlayCount(clip) > 0; }
  int PlayCount(std::string_view clip) const;
  bool IsPlaying(std::string_view clip) const;
  bool Paused(std::string_view clip) const;

  // A source's own volume (1 for a source never seen), a group's gain (1 when never set), and what a
  // source would sound at: its volume times its group's gain times the master gain (0 while suspended).
  float Volume(int sourceId) const;
  float GroupGain(const std::string& group) const;
  float EffectiveVolume(int sourceId) const;
  // Null for a source never seen.
  const Source* Find(int sourceId) const;

  // The calls in order. A very long run keeps the latest ones (counts stay whole).
  const std::vector<Event>& Events() const { return events; }
  double Time() const { return time; }
  // Forgets the calls and the counts; sources keep playing.
  void Clear();

 private:
  void Record(EventKind kind, int sourceId, const Source* source, float volume, const std::string& group);

  std::map<int, Source> sources;
  std::map<std::string, float, std::less<>> groupGains;
  std::map<std::string, int, std::less<>> playCounts;
  std::vector<Event> events;
  double time = 0;
  bool suspended = false;
};

}  // namespace sw
