#include "engine/audio/AudioSystem.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"

namespace sw {

AudioSystem::AudioSystem(World& world)
    : world_(world),
      device_(std::make_unique<RecordingAudioDevice>()),
      clips_(&SharedClips(world.GetAssets().PathOf("audio"))) {
  world.lifecycle.OnAppEvent.Add(this, &AudioSystem::AppEventRaised);
}

AudioSystem::~AudioSystem() {
  world_.lifecycle.OnAppEvent.Remove(this, &AudioSystem::AppEventRaised);
  Detach();
}

void AudioSystem::AppEventRaised(AppEvent event) {
  switch (event) {
    case AppEvent::EnterBackground:
      device_->Suspend();
      break;
    case AppEvent::EnterForeground:
      device_->Wake();
      break;
    case AppEvent::LowMemory: {
      // The device first: what it lets go of may be the last hold on a clip's samples.
      size_t deviceBytes = device_->ReleaseIdle();
      ClipLibrary::Dropped dropped = clips_->DropUnused();
      Log::Info("Low memory: " + std::to_string(dropped.clips) + " rendered audio clips not playing dropped (" +
                std::to_string((dropped.bytes + deviceBytes) / 1024) + " KiB)");
      break;
    }
    case AppEvent::Terminating:
      break;
  }
}

// No library is ever erased, so the raw pointer each system keeps to its library stays valid while
// worlds come and go.
ClipLibrary& AudioSystem::SharedClips(const std::string& folder) {
  // Deliberately not reset between runs (RunStatics): a clip depends only on its files, and keeping them
  // is what saves every later world the rendering.
  static std::map<std::string, std::unique_ptr<ClipLibrary>> libraries;
  auto& library = libraries[folder];
  if (!library) library = std::make_unique<ClipLibrary>(folder);
  return *library;
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
  device_ = device ? std::move(device) : std::make_unique<RecordingAudioDevice>();
  if (world_.lifecycle.InBackground()) device_->Suspend();
  if (mixer_) ApplyMixer();
}

RecordingAudioDevice* AudioSystem::Recording() const {
  return dynamic_cast<RecordingAudioDevice*>(device_.get());
}

std::shared_ptr<const AudioClip> AudioSystem::Clip(const std::string& name, const std::string& user) {
  auto clip = name.empty() ? nullptr : clips_->Find(name);
  // The insert succeeds only for a new name. The empty name counts as one, so a second source
  // without a clip logs nothing.
  if (!clip && missingClips_.insert(name).second)
    Log::Error(
        "Audio source \"" + user + "\": " +
        (name.empty() ? std::string("no clip is set") : "no clip \"" + name + "\" in " + clips_->Folder()) +
        "; it stays silent");
  return clip;
}

void AudioSystem::Play(int sourceId, const std::string& clip, float volume, bool loop,
                       const std::string& group, const std::string& user) {
  if (AudioMixer* mixer = Mixer(); mixer && !mixer->FindGroup(group) && group != AudioDevice::kMasterGroup &&
                                   unknownGroups_.insert(group).second)
    Log::Warning("Audio source \"" + user + "\": the mixer " + mixer->name + " has no group \"" + group +
                 "\"; it plays at the master level");
  // A missing clip arrives as null, which stops whatever the source was playing.
  device_->Play(sourceId, Clip(clip, user), volume, loop, group);
}

AudioMixer* AudioSystem::Mixer() {
  if (!mixer_ && !mixerLooked_) {
    // Set before loading, so a failed load is not tried again at every Play.
    mixerLooked_ = true;
    UseMixer(world_.GetAssets().Load<AudioMixer>("AudioMixer", world_));
  }
  return mixer_.get();
}

void AudioSystem::UseMixer(std::shared_ptr<AudioMixer> mixer) {
  mixerLooked_ = true;
  // Null keeps the current mixer; the same mixer again would only repeat the subscription.
  if (!mixer || mixer == mixer_) return;
  Detach();
  mixer_ = std::move(mixer);
  mixer_->Changed.Add(this, &AudioSystem::ApplyMixer);
  ApplyMixer();
}

// Unsubscribes before letting go: the mixer is shared and may outlive this system, and its event
// would then call a destroyed object.
void AudioSystem::Detach() {
  if (mixer_) mixer_->Changed.Remove(this, &AudioSystem::ApplyMixer);
  mixer_.reset();
}

// Needs mixer_ to be set; callers check or assign it first.
void AudioSystem::ApplyMixer() {
  for (const auto& group : mixer_->groups) device_->SetGroupGain(group.name, mixer_->LinearGain(group));
}

void AudioSystem::FrameEnd(World& world) { device_->Update(world.time.unscaledDeltaTime); }

SW_SYSTEM(AudioSystem, 50)

}  // namespace sw
