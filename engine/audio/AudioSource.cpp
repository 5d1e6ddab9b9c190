/*
 * Turns calls on a scene component into calls on the world's audio device, addressed by an id. The
 * first Play while enabled takes the id; until then it is 0 and pausing, resuming or stopping does
 * nothing. The volume is kept here too, so it can be set before anything plays. Attaching may
 * start the sound, and detaching or destruction stops one that is playing or paused.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace sw {

AudioDevice* AudioSource::Device() const {
  auto* audio = GetWorld().TryGet<AudioSystem>();
  return audio ? &audio->Device() : nullptr;
}

void AudioSource::Play() {
  if (!IsActiveAndEnabled()) {
    // Once per source: a disabled source asked to play every frame would flood the log.
    if (!warnedInactive_)
      Log::Warning("Audio source \"" + Object().Path() + "\" is disabled and cannot play");
    warnedInactive_ = true;
    return;
  }
  auto& audio = GetWorld().Get<AudioSystem>();
  if (id_ == 0) id_ = audio.NewSourceId();
  if (path_.empty()) path_ = Object().Path();
  audio.Play(id_, clip, volume_, loop, group, path_);
}

void AudioSource::Pause() {
  if (AudioDevice* device = Device(); device && id_) device->Pause(id_);
}

void AudioSource::UnPause() {
  if (AudioDevice* device = Device(); device && id_) device->Resume(id_);
}

void AudioSource::Stop() {
  if (AudioDevice* device = Device(); device && id_) device->Stop(id_);
}

bool AudioSource::IsPlaying() const {
  AudioDevice* device = Device();
  return device && id_ && device->IsPlaying(id_);
}

bool AudioSource::IsPaused() const {
  AudioDevice* device = Device();
  return device && id_ && device->IsPaused(id_);
}

// True also proves that the device exists and the id is set, so callers then use Device() without
// a null check. Paused sounds count because the device still holds their place.
bool AudioSource::Sounding() const { return IsPlaying() || IsPaused(); }

void AudioSource::SetVolume(float volume) {
  // std::clamp would let NaN through, since comparisons with it are false.
  if (std::isnan(volume)) {
    Log::Error("Audio source \"" + Object().Path() + "\": a volume that is not a number is ignored");
    return;
  }
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  // A source that is not sounding takes its volume to the device with its next Play.
  if (Sounding()) Device()->SetVolume(id_, volume_);
}

void AudioSource::AttachToEngine(Component& c, bool attached) {
  auto& source = static_cast<AudioSource&>(c);
  if (attached) {
    // Re-arms the warning, so each spell of being disabled can log once.
    source.warnedInactive_ = false;
    if (source.playOnEnable) source.Play();
  } else if (source.Sounding()) {
    source.Device()->Stop(source.id_);
  }
}

// Does nothing when detaching has already stopped the sound.
void AudioSource::OnDestroy() {
  if (Sounding()) Device()->Stop(id_);
}

SW_COMPONENT(AudioSource)

}  // namespace sw
