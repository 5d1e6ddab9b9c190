// The audio device of a real run, over SDL_mixer: each playing source gets a mixer channel of its own
// (32 to start, twice as many whenever they are all busy), music included, so any source can be paused,
// resumed and stopped on its own. A clip becomes a mixer chunk the first time it plays and stays one.
//
// Without a sound device (a server, a phone with audio taken), it says so once in the log and then
// behaves as a silent device: every call is accepted and nothing is playing.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace sw {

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

  void Play(int sourceId, std::shared_ptr<const AudioClip> clip, float volume, bool loop,
            const std::string& group) override;
  void Pause(int sourceId) override;
  void Resume(int sourceId) override;
  void Stop(int sourceId) override;
  void SetVolume(int sourceId, float volume) override;
  void SetGroupGain(const std::string& group, float linearGain) override;
  bool IsPlaying(int sourceId) const override;
  bool IsPaused(int sourceId) const override;

 private:
  struct Source {
    float volume = 1;
    std::string group;
    int channel = -1;
  };
  struct Chunk {
    std::shared_ptr<const AudioClip> clip;  // kept alive while the mixer may read it
    std::vector<unsigned char> pcm;         // in the device's format, for a clip rendered in memory
    Mix_Chunk* chunk = nullptr;
  };

  Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
  int FreeChannel();
  void ApplyVolume(const Source& source) const;
  float Gain(const std::string& group) const;
  // The source's channel while it still holds it, or -1.
  int HeldChannel(int sourceId) const;

  bool open = false;
  int deviceRate = 0, deviceChannels = 0;
  unsigned short deviceFormat = 0;
  std::map<int, Source> sources;
  std::vector<int> channelOwner;  // the source id on each channel, -1 when free
  std::map<const AudioClip*, Chunk> chunks;
  std::map<std::string, float> groupGains;
};

}  // namespace sw
