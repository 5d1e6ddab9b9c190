// AudioMix: writes volume levels into the audio mixer's exposed parameters, for controls to bind to.
//
//   { "type": "AudioMix", "audioMixer": "AudioMixer" }
//   "onValueChanged": [ { "object": "Settings", "call": "AudioMix.SetSFX" } ]
//
// The level is passed on unchanged, in the mixer's unit: decibels, -80 (silence) to 0 (full). A control
// bound here therefore runs from -80 to 0. The master level follows whichever of the two was set last,
// so a control bound here also moves the other group's loudness: the settings screen's 0..1 volume
// sliders drive the sources' own volumes (AudioManager::ChangeSFXVolume/ChangeBGMVolume) instead, and
// a 0..1 value that does arrive here stays at full level (0 dB).
#pragma once
#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/data/Declaration.h"

namespace sw {

class AudioMix : public Component {
 public:
  std::shared_ptr<AudioMixer> audioMixer;

  // "SFXVolume", then "MasterVolume", to `volume`.
  void SetSFX(float volume);
  // "BGMVolume", then "MasterVolume", to `volume`.
  void SetBGM(float volume);

  // The world's sound follows this mixer from now on.
  void OnCreate() override;

  static void Declare(Declaration<AudioMix>& d) {
    d.Field("audioMixer", &AudioMix::audioMixer)
        .Operation("SetSFX", &AudioMix::SetSFX)
        .Operation("SetBGM", &AudioMix::SetBGM);
  }

 private:
  void Set(const char* parameter, float volume);
};

}  // namespace sw
