// AudioSource: plays one clip at a time through a mixer group of the world's AudioSystem.
//
//   { "type": "AudioSource", "clip": "Hit", "volume": 0.8, "group": "SFX" }
//   { "type": "AudioSource", "clip": "TitleScene", "loop": true, "group": "BGM", "playOnEnable": true }
//
//   source->Play();             // from the start, replacing what it played
//   source->Pause(); source->UnPause(); source->Stop();
//   source->SetVolume(0.5f);    // 0..1, heard at once on a sound already playing
//
// The clip is found by name (see AudioSystem) when the source first plays it. A source that is disabled,
// or whose object goes inactive or is destroyed, stops.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/data/Declaration.h"

namespace sw {

class AudioDevice;

class AudioSource : public Component {
 public:
  std::string clip;
  bool loop = false;
  std::string group = "SFX";
  bool playOnEnable = false;

  void Play();
  void Pause();
  void UnPause();
  void Stop();
  bool IsPlaying() const;
  bool IsPaused() const;

  float Volume() const { return volume_; }
  // Kept within 0..1; a value that is not a number is logged and ignored.
  void SetVolume(float volume);

  // The source's id on the device, 0 until it first plays.
  int SourceId() const { return id_; }

  // Joins or leaves the audio device (playOnEnable starts it, leaving stops it); the world calls it around
  // OnEnable/OnDisable (which stay free for subclasses).
  static void AttachToEngine(Component& c, bool attached);
  void OnDestroy() override;

  static void Declare(Declaration<AudioSource>& d) {
    d.Field("clip", &AudioSource::clip)
        .Property<float>("volume", [](AudioSource& s, float v) { s.SetVolume(v); })
        .Field("loop", &AudioSource::loop)
        .Field("group", &AudioSource::group)
        .Field("playOnEnable", &AudioSource::playOnEnable)
        .Operation("Play", &AudioSource::Play)
        .Operation("Pause", &AudioSource::Pause)
        .Operation("UnPause", &AudioSource::UnPause)
        .Operation("Stop", &AudioSource::Stop)
        .Operation("SetVolume", &AudioSource::SetVolume);
  }

 private:
  AudioDevice* Device() const;
  bool Sounding() const;

  float volume_ = 1;
  int id_ = 0;
  std::string path_;  // the source's name for the device, taken at its first play (a sound played every
                      // frame must not build its path every frame)
  bool warnedInactive_ = false;
};

}  // namespace sw
