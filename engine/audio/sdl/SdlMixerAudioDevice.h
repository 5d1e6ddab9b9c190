// The audio device of a real run, over SDL_mixer: each playing source gets a mixer channel of its own
// (32 to start, twice as many whenever they are all busy), music included, so any source can be paused,
// resumed and stopped on its own. A clip becomes a mixer chunk the first time it plays and stays one; a
// 16-bit stereo clip at 44100 Hz (every song) is played from the clip's own samples, with no copy.
//
// A recipe's clip may arrive without its samples (AudioClip::rendering). Played where it can be heard,
// its rendering starts (a song's on a worker thread) and the source counts as playing from the call; the
// mixer starts it, from its beginning, in the first Update after the samples exist. Until then Pause,
// Resume and Stop work on it as on any sound, and a source stopped or given another clip never starts
// it. Where it cannot be heard (its volume, its group or the master at 0) nothing is rendered until the
// level rises; a one-shot waiting that way ends once its length has gone by.
//
// Suspended (the app in the background), every channel that sounds is paused and remembered, and the
// waking resumes those alone, so a source the game paused stays so. Meanwhile a new sound is put on its
// channel paused and silent, a resumed one is only noted, and nothing waited for starts.
//
// Without a sound device (a server, a phone with audio taken), it says so once in the log and then
// behaves as a silent device: every call is accepted and nothing is playing.
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace sw {

class WorkerPool;

class SdlMixerAudioDevice : public AudioDevice {
 public:
  SdlMixerAudioDevice();
  ~SdlMixerAudioDevice() override;
  SdlMixerAudioDevice(const SdlMixerAudioDevice&) = delete;
  SdlMixerAudioDevice& operator=(const SdlMixerAudioDevice&) = delete;

  // False when there was no sound device to open.
  bool IsOpen() const { return open; }
  // The mixer channel the source holds, or -1.
  int ChannelOf(int sourceId) const;

  // Renderings started by this device go to these workers (by default the shared pool).
  void UseWorkers(WorkerPool& workers) { workers_ = &workers; }
  // Waiting for its clip's samples (playing or paused, not yet on a mixer channel).
  bool IsWaiting(int sourceId) const;

  void Play(int sourceId, std::shared_ptr<const AudioClip> clip, float volume, bool loop,
            const std::string& group) override;
  void Pause(int sourceId) override;
  void Resume(int sourceId) override;
  void Stop(int sourceId) override;
  void SetVolume(int sourceId, float volume) override;
  void SetGroupGain(const std::string& group, float linearGain) override;
  bool IsPlaying(int sourceId) const override;
  bool IsPaused(int sourceId) const override;
  // Starts the sources whose samples have come.
  void Update(float realSeconds) override;
  void Suspend() override;
  void Wake() override;
  bool Suspended() const override { return suspended; }
  // Frees the chunks of clips on no channel that sounds or is paused.
  size_t ReleaseIdle() override;
  // Clips kept as mixer chunks.
  size_t ChunkCount() const { return chunks.size(); }

 private:
  struct Source {
    float volume = 1;
    std::string group;
    int channel = -1;
    // The clip waited for, until its samples exist; null otherwise.
    std::shared_ptr<const AudioClip> waiting;
    bool loop = false;
    bool waitingPaused = false;
    double waited = 0;  // seconds counted as played while waiting
  };
  struct Chunk {
    std::shared_ptr<const AudioClip> clip;  // kept alive while the mixer may read it
    std::vector<unsigned char> pcm;         // in the device's format, for a clip rendered in memory
    Mix_Chunk* chunk = nullptr;
  };

  Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
  // Puts the clip (with its samples) on a channel for the source.
  void StartOnChannel(int sourceId, Source& s, const std::shared_ptr<const AudioClip>& clip);
  bool Audible(const Source& s) const;
  int FreeChannel();
  void ApplyVolume(const Source& source) const;
  float Gain(const std::string& group) const;
  // The source's channel while it still holds it, or -1.
  int HeldChannel(int sourceId) const;

  bool open = false;
  WorkerPool* workers_;
  int deviceRate = 0, deviceChannels = 0;
  unsigned short deviceFormat = 0;
  std::map<int, Source> sources;
  std::vector<int> channelOwner;  // the source id on each channel, -1 when free
  std::map<const AudioClip*, Chunk> chunks;
  std::map<std::string, float> groupGains;
  bool suspended = false;
  std::set<int> toWake;  // while suspended: the sources that sound again at the waking
};

}  // namespace sw
