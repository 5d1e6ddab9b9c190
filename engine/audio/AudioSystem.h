// AudioSystem: the sound of one world. It owns the audio device, finds clips by name, hands each
// AudioSource an id on the device, keeps the device's group gains equal to the mixer's levels and moves
// the device's clock once a frame by the real frame time (sound does not slow down with the game).
//
//   auto& audio = world.Get<AudioSystem>();
//   audio.SetDevice(std::make_unique<SdlMixerAudioDevice>());   // the app, before the first scene
//   audio.Mixer()->SetFloat("BGMVolume", -12);                  // the music group quieter at once
//
// The device starts as a RecordingAudioDevice: tests, headless runs and --mute hear nothing and can
// ask what played (Recording()).
//
// It listens to the world's lifecycle: in the background the device is suspended (every sound stops
// where it is) and it wakes with the app; low memory frees what the device keeps of clips no source
// plays and the samples of the library's clips nobody holds (made again when next played).
//
// Clips come from one ClipLibrary per assets folder for the whole process, not one per world: clips are
// immutable, so every world (every Sim of a test run) can share them, and the music is rendered once.
// A clip is read (a recipe: parsed and checked) when a source first plays it, not when the source is
// loaded: the audio manager holds all eighteen sounds from the first scene on. Its samples are made only
// when the device will play them: the SDL device starts a song's rendering on a worker thread at an
// audible Play and starts the song when it is done; the recording device, and a source or group at
// volume 0, need only the clip's length, so nothing is rendered for them.
#pragma once
#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/AppLifecycle.h"
#include "engine/core/System.h"

namespace sw {

class AudioSystem : public System {
 public:
  explicit AudioSystem(World& world);
  ~AudioSystem() override;

  AudioDevice& Device() const { return *device_; }
  // Replaces the device (null: a new recording one) and gives it the mixer's gains. Sounds of the old
  // device end with it, so the app sets its device before anything plays.
  void SetDevice(std::unique_ptr<AudioDevice> device);
  // The device when it is a recording one, else null.
  RecordingAudioDevice* Recording() const;

  // The clip of that name, loaded on first use (ClipLibrary::Find: a recipe's may not have its samples yet).
  // Null when there is none; that is logged once per world and name, naming `user` (the source's object
  // path), and the source stays silent.
  std::shared_ptr<const AudioClip> Clip(const std::string& name, const std::string& user);
  ClipLibrary& Clips() const { return *clips_; }
  // The process-wide library of an audio folder.
  static ClipLibrary& SharedClips(const std::string& folder);

  // A new id for a source on the device; ids are never reused within a world.
  int NewSourceId() { return ++lastSourceId_; }
  // Starts `clip` on the source through the mixer group `group`.
  void Play(int sourceId, const std::string& clip, float volume, bool loop, const std::string& group,
            const std::string& user);

  // The mixer whose levels the groups follow: the one given to UseMixer, otherwise the data asset
  // "AudioMixer", loaded at first need. Null when there is none (logged once); then every gain is 1.
  AudioMixer* Mixer();
  void UseMixer(std::shared_ptr<AudioMixer> mixer);

  void FrameEnd(World& world) override;

 private:
  void ApplyMixer();
  void Detach();
  // The device falls silent in the background and comes back with the app; low memory drops the clips'
  // samples nobody plays.
  void AppEventRaised(AppEvent event);

  World& world_;
  std::unique_ptr<AudioDevice> device_;
  ClipLibrary* clips_ = nullptr;
  std::shared_ptr<AudioMixer> mixer_;
  bool mixerLooked_ = false;
  int lastSourceId_ = 0;
  std::set<std::string> missingClips_;
  std::set<std::string> unknownGroups_;
};

}  // namespace sw
