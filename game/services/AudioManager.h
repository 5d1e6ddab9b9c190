// AudioManager: the game's sound effects and music for the whole run. One audio source per value of
// SoundEffect (in `sfx`) and of BackgroundMusic (in `bgm`), in the order of their numbers; the sources
// and their settings are the manager's template (assets/templates/managers/AudioManager.json).
//
//   if (auto* audio = AudioManager::Instance()) audio->PlaySFX(SoundEffect::Hit);
//   AudioManager::Instance()->PlayBGM(BackgroundMusic::TitleScene);   // every other track paused
//   AudioManager::Instance()->ChangeBGMVolume(0.5f);                  // 0..1, on every music source
//
// A number outside an array plays nothing. Volumes live on the sources themselves; the stored levels
// belong to SaveManager.
#pragma once
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "game/services/BackgroundMusic.h"
#include "game/services/Singleton.h"
#include "game/services/SoundEffect.h"

namespace sw {

class AudioManager : public Singleton<AudioManager> {
 public:
  std::vector<Ref<AudioSource>> sfx;
  std::vector<Ref<AudioSource>> bgm;

  // Starts the effect's source; the other effects play on.
  void PlaySFX(SoundEffect soundEffectenum);
  // Pauses every music source, then starts the track's: at most one track plays afterwards.
  void PlayBGM(BackgroundMusic backgroundMusicenum);
  void StopSFX();
  void StopBGM();
  void PauseBGM();
  // Sets every effect (music) source to `value`, kept within 0..1.
  void ChangeSFXVolume(float value);
  void ChangeBGMVolume(float value);

  static void Declare(Declaration<AudioManager>& d) {
    d.Field("sfx", &AudioManager::sfx)
        .Field("bgm", &AudioManager::bgm)
        .Operation("PlaySFX", &AudioManager::PlaySFX)
        .Operation("PlayBGM", &AudioManager::PlayBGM)
        .Operation("StopSFX", &AudioManager::StopSFX)
        .Operation("StopBGM", &AudioManager::StopBGM)
        .Operation("PauseBGM", &AudioManager::PauseBGM)
        .Operation("ChangeSFXVolume", &AudioManager::ChangeSFXVolume)
        .Operation("ChangeBGMVolume", &AudioManager::ChangeBGMVolume);
  }

 private:
  void ChangeAudioValue(float changeValue, AudioSource& clip);
  // The array's source for `number`, or null when the number is outside it or the source is gone.
  AudioSource* At(const std::vector<Ref<AudioSource>>& sources, int number, const char* array) const;
};

}  // namespace sw
