/*
 * Hands its mixer to the audio system on creation, then forwards each level to a group parameter
 * and the master.
 */
#include "game/services/AudioMix.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace sw {

void AudioMix::OnCreate() {
  if (audioMixer) GetWorld().Get<AudioSystem>().UseMixer(audioMixer);
}

void AudioMix::Set(const char* parameter, float volume) {
  if (!audioMixer) {
    Log::Error("AudioMix \"" + Object().Path() + "\" has no audioMixer; " + parameter + " is not set");
    return;
  }
  audioMixer->SetFloat(parameter, volume);
  // Last call wins: SetSFX(-20) then SetBGM(-5) leaves the master at -5.
  audioMixer->SetFloat("MasterVolume", volume);
}

void AudioMix::SetSFX(float volume) { Set("SFXVolume", volume); }

void AudioMix::SetBGM(float volume) { Set("BGMVolume", volume); }

SW_COMPONENT(AudioMix)

}  // namespace sw
