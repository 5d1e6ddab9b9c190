/*
 * Plays, stops and sets the volume of sound sources picked by enum number. Both play methods go
 * through one checked lookup, while the stop, pause and volume methods walk a whole array and skip
 * empty references.
 */
#include "game/services/AudioManager.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace sw {

// A number outside the array is passed over silently; an empty slot inside it is logged, because
// there the array itself lacks a source.
AudioSource* AudioManager::At(const std::vector<Ref<AudioSource>>& sources, int number,
                              const char* array) const {
  // Numbers come from callers and data; a negative one is as far outside the array as a large one.
  if (number < 0 || size_t(number) >= sources.size()) return nullptr;
  AudioSource* source = sources[size_t(number)].Get();
  if (!source)
    Log::Error("AudioManager \"" + Object().Path() + "\": " + array + "[" + std::to_string(number) +
               "] has no audio source");
  return source;
}

void AudioManager::PlaySFX(SoundEffect soundEffectenum) {
  if (AudioSource* source = At(sfx, int(soundEffectenum), "sfx")) source->Play();
}

void AudioManager::PlayBGM(BackgroundMusic backgroundMusicenum) {
  // Pausing comes before the lookup, so a number with no source leaves all music paused.
  PauseBGM();
  if (AudioSource* source = At(bgm, int(backgroundMusicenum), "bgm")) source->Play();
}

void AudioManager::StopSFX() {
  for (auto& source : sfx)
    if (source) source->Stop();
}

void AudioManager::StopBGM() {
  for (auto& source : bgm)
    if (source) source->Stop();
}

void AudioManager::PauseBGM() {
  for (auto& source : bgm)
    if (source) source->Pause();
}

void AudioManager::ChangeSFXVolume(float value) {
  for (auto& source : sfx)
    if (source) ChangeAudioValue(value, *source);
}

void AudioManager::ChangeBGMVolume(float value) {
  for (auto& source : bgm)
    if (source) ChangeAudioValue(value, *source);
}

// Out-of-range levels are pulled to the nearest end: 1.4 becomes 1 and -0.2 becomes 0.
void AudioManager::ChangeAudioValue(float changeValue, AudioSource& clip) {
  clip.SetVolume(std::clamp(changeValue, 0.0f, 1.0f));
}

SW_COMPONENT(AudioManager)

}  // namespace sw
