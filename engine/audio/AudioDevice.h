// What plays sound. `AudioSource` components talk to the world's device and never to SDL, so the same
// game runs on the SDL_mixer device, on the recording device in tests and headless runs, or silently.
//
//   device.Play(7, clips.Get("Hit"), 0.5f, false, "SFX");   // source 7 plays "Hit" once at half volume
//   device.SetGroupGain("SFX", 0.25f);                       // the effects group at a quarter
//   device.Pause(7); device.Resume(7); device.Stop(7);
//   device.Suspend(); device.Wake();                         // all of it silent, then back as it was
//
// A source id is an int the caller allocates, one per audio source; a source plays one clip at a time.
// What is heard is the source's volume times its group's gain times the gain of the group "Master".
#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace sw {

class AudioDevice {
 public:
  static constexpr const char* kMasterGroup = "Master";

  virtual ~AudioDevice() = default;

  // Starts the clip from its beginning on the source, replacing whatever the source played or had
  // paused. A null clip plays nothing (the source stops). Volume is clamped to 0..1.
  virtual void Play(int sourceId, std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                    const std::string& group) = 0;
  // Pause keeps the place, Resume carries on from it; both do nothing to a source that is not
  // playing or paused respectively. Stop forgets the place.
  virtual void Pause(int sourceId) = 0;
  virtual void Resume(int sourceId) = 0;
  virtual void Stop(int sourceId) = 0;
  // Takes effect at once, also on a sound already playing; kept for the source's next Play.
  virtual void SetVolume(int sourceId, float volume) = 0;
  // A linear gain (1 = unchanged) for every source of the group, now and later.
  virtual void SetGroupGain(const std::string& group, float linearGain) = 0;
  // Sounding now: started, not paused, not stopped and, unless looping, not yet at its end.
  virtual bool IsPlaying(int sourceId) const = 0;
  virtual bool IsPaused(int sourceId) const = 0;
  // Called once a frame with the real (unscaled) frame time; audio does not slow down with the game.
  virtual void Update(float realSeconds) { (void)realSeconds; }

  // The whole device falls silent (the app went to the background) and comes back as it was: every
  // source keeps its state and its place, so one the game paused stays paused and the others go on
  // from where they were. A sound started or resumed meanwhile is first heard at the waking; the game
  // sees every source as it left it (IsPlaying, IsPaused).
  virtual void Suspend() = 0;
  virtual void Wake() = 0;
  virtual bool Suspended() const = 0;
  // Memory low: frees what the device keeps of clips that no source is playing or has paused (made
  // again at their next Play). The bytes freed.
  virtual size_t ReleaseIdle() { return 0; }
};

}  // namespace sw
