// AudioMixer: the mixer groups that audio sources play through, each with a level in decibels that may be
// exposed under a parameter name for game code and controls to set. A data asset (assets/data), so the
// groups and their levels are data and every part of a world shares the one mixer:
//
//   { "type": "AudioMixer", "minDecibels": -80, "maxDecibels": 0,
//     "groups": [ { "name": "Master", "exposedVolume": "MasterVolume", "volume": 0 },
//                 { "name": "SFX", "exposedVolume": "SFXVolume", "volume": 0 } ] }
//
//   mixer->SetFloat("SFXVolume", -6);   // the effects group at half amplitude
//   float db = 0; mixer->GetFloat("SFXVolume", db);
//
// Levels are decibels: 0 is the sound as recorded, -6 about half, and `minDecibels` or less is silence.
// A value set is kept inside minDecibels..maxDecibels, so nothing is boosted past the recordings by
// default (no clipping) and a 0..1 value meant for a source volume lands on 0 dB, full level.
// The group named "Master" (AudioDevice::kMasterGroup) scales every group. The AudioSystem of the world
// applies the gains to its device whenever a level changes.
#pragma once
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/data/Declaration.h"

namespace sw {

struct AudioMixerGroup {
  std::string name;           // what AudioSource::group names
  std::string exposedVolume;  // the parameter name of its level; empty: not exposed
  float volume = 0;           // decibels

  static void Declare(Declaration<AudioMixerGroup>& d) {
    d.Field("name", &AudioMixerGroup::name)
        .Field("exposedVolume", &AudioMixerGroup::exposedVolume)
        .Field("volume", &AudioMixerGroup::volume);
  }
};

class AudioMixer : public DataAsset {
 public:
  std::vector<AudioMixerGroup> groups;
  float minDecibels = -80;
  float maxDecibels = 0;

  // Raised after a level changed.
  Event<> Changed;

  // Sets an exposed parameter, kept within minDecibels..maxDecibels. An unknown name or a value that is
  // not a number is logged and changes nothing (false).
  bool SetFloat(const std::string& parameter, float value);
  // The parameter's level in decibels; false (value untouched) for an unknown name.
  bool GetFloat(const std::string& parameter, float& value) const;

  const AudioMixerGroup* FindGroup(const std::string& group) const;
  // The group's level as a linear gain: 10^(dB/20), and 0 at or below minDecibels.
  float LinearGain(const AudioMixerGroup& group) const;
  static float DecibelsToGain(float decibels) { return std::pow(10.0f, decibels / 20.0f); }

  static void Declare(Declaration<AudioMixer>& d) {
    d.Field("groups", &AudioMixer::groups)
        .Field("minDecibels", &AudioMixer::minDecibels)
        .Field("maxDecibels", &AudioMixer::maxDecibels);
  }
};

}  // namespace sw
