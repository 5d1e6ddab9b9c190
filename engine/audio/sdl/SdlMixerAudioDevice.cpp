#include "engine/audio/sdl/SdlMixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/ClipRendering.h"
#include "engine/core/Log.h"
#include "engine/core/WorkerPool.h"

namespace sw {

SdlMixerAudioDevice::SdlMixerAudioDevice() : workers_(&WorkerPool::Shared()) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("Audio: no sound device (") + SDL_GetError() + "); the game plays silently");
    return;
  }
  // 1024 frames is about 23 ms: short enough for a click to feel immediate, long enough for a phone.
  // The mixer works in the synthesizer's format whatever the hardware's (SDL converts on the way out), so
  // a song plays from its own samples instead of a converted copy of several megabytes.
  if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    Log::Warning(std::string("Audio: the sound device does not open (") + Mix_GetError() +
                 "); the game plays silently");
    // The destructor returns early while `open` is false, so the audio subsystem has to be given
    // back here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_Init(MIX_INIT_OGG);  // recorded replacements may be OGG; without the decoder those just fail to load
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  deviceRate = frequency;
  deviceFormat = format;
  deviceChannels = channels;
  channelOwner.assign(size_t(Mix_AllocateChannels(32)), -1);
  open = true;
}

SdlMixerAudioDevice::~SdlMixerAudioDevice() {
  if (!open) return;
  Mix_HaltChannel(-1);
  // Chunks are freed while the mixer is still open; `pcm` and the clips go after this body, as
  // members, when nothing plays from them.
  for (auto& [clip, c] : chunks)
    if (c.chunk) Mix_FreeChunk(c.chunk);  // a chunk over our own samples leaves them to `pcm`
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Cached by the clip's address, which stays unique because the entry keeps the clip alive. A
// failed load or conversion is cached too, as a null chunk, so such a clip logs its error once and
// is not tried again.
Mix_Chunk* SdlMixerAudioDevice::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
  auto found = chunks.find(clip.get());
  if (found != chunks.end()) return found->second.chunk;
  Chunk& c = chunks[clip.get()];
  c.clip = clip;
  if (clip->IsFileBacked()) {
    c.chunk = Mix_LoadWAV(clip->filePath.c_str());
    if (!c.chunk) Log::Error("Audio: cannot load " + clip->filePath + " (" + Mix_GetError() + ")");
    return c.chunk;
  }
  if (clip->samples.empty()) return nullptr;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, Uint8(clip->channels), clip->sampleRate, deviceFormat,
                        Uint8(deviceChannels), deviceRate) < 0) {
    Log::Error("Audio: cannot convert clip '" + clip->name + "' (" + SDL_GetError() + ")");
    return nullptr;
  }
  size_t bytes = clip->samples.size() * sizeof(int16_t);
  if (!cvt.needed) {
    // The mixer only reads it; `c.clip` keeps it alive for as long as the chunk lives.
    c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(clip->samples.data())),
                                Uint32(bytes));
    return c.chunk;
  }
  // SDL converts in place, so the buffer must have room for the largest stage, not just the input:
  // 1000 bytes of mono becoming stereo at the same rate and format end as 2000, which `len_cvt`
  // reports.
  c.pcm.resize(bytes * size_t(std::max(1, cvt.len_mult)));
  std::memcpy(c.pcm.data(), clip->samples.data(), bytes);
  cvt.buf = c.pcm.data();
  cvt.len = int(bytes);
  SDL_ConvertAudio(&cvt);
  c.pcm.resize(size_t(cvt.len_cvt));
  // The chunk points into `pcm` without copying it, so this comes after the last resize and the
  // vector must not change again.
  c.chunk = Mix_QuickLoad_RAW(c.pcm.data(), Uint32(c.pcm.size()));
  return c.chunk;
}

// A sound that has played out still holds its channel until FreeChannel hands it on, so callers
// that care ask Mix_Playing as well.
int SdlMixerAudioDevice::HeldChannel(int sourceId) const {
  auto it = sources.find(sourceId);
  if (it == sources.end() || it->second.channel < 0) return -1;
  int ch = it->second.channel;
  return channelOwner[size_t(ch)] == sourceId ? ch : -1;
}

int SdlMixerAudioDevice::ChannelOf(int sourceId) const { return HeldChannel(sourceId); }

int SdlMixerAudioDevice::FreeChannel() {
  // A channel is free when nobody holds it or its sound has ended (paused ones count as playing).
  for (size_t ch = 0; ch < channelOwner.size(); ++ch) {
    if (channelOwner[ch] >= 0 && Mix_Playing(int(ch))) continue;
    // The former owner forgets the channel here: the rebuild below trusts each source's `channel`,
    // and a stale one would claim a channel that is no longer its own.
    if (channelOwner[ch] >= 0) sources[channelOwner[ch]].channel = -1;
    channelOwner[ch] = -1;
    return int(ch);
  }
  int first = int(channelOwner.size());
  // With 32 channels busy this asks for 64 and returns 32, the first new one; the owners wiped by
  // the assign are restored from the sources.
  channelOwner.assign(size_t(Mix_AllocateChannels(first * 2)), -1);
  for (auto& [id, s] : sources)
    if (s.channel >= 0) channelOwner[size_t(s.channel)] = id;
  return first;
}

float SdlMixerAudioDevice::Gain(const std::string& group) const {
  auto it = groupGains.find(group);
  return it == groupGains.end() ? 1.0f : it->second;
}

// Volume 0.5 in a group at 0.5 under a master of 1 gives 0.25, which is 32 of the mixer's 128. A
// source in the master group skips the group factor, or the master's gain would count twice.
void SdlMixerAudioDevice::ApplyVolume(const Source& s) const {
  if (s.channel < 0) return;
  float group = s.group == kMasterGroup ? 1.0f : Gain(s.group);
  float level = std::clamp(s.volume * group * Gain(kMasterGroup), 0.0f, 1.0f);
  Mix_Volume(s.channel, int(std::lround(level * MIX_MAX_VOLUME)));
}

bool SdlMixerAudioDevice::Audible(const Source& s) const {
  float group = s.group == kMasterGroup ? 1.0f : Gain(s.group);
  return s.volume * group * Gain(kMasterGroup) > 0;
}

void SdlMixerAudioDevice::Play(int sourceId, std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                               const std::string& group) {
  if (!open) return;
  Source& s = sources[sourceId];
  s.volume = std::clamp(volume, 0.0f, 1.0f);
  s.group = group;
  s.loop = loop;
  s.waiting.reset();
  s.waitingPaused = false;
  s.waited = 0;
  toWake.erase(sourceId);
  int ch = HeldChannel(sourceId);
  if (ch >= 0) {
    Mix_HaltChannel(ch);
    channelOwner[size_t(ch)] = -1;
  }
  s.channel = -1;
  if (clip && clip->rendering) {
    if (auto full = clip->rendering->Ready()) {
      clip = std::move(full);
    } else if (clip->rendering->Failed()) {
      return;
    } else {
      s.waiting = std::move(clip);
      if (Audible(s)) s.waiting->rendering->Start(*workers_);
      return;
    }
  }
  if (clip) StartOnChannel(sourceId, s, clip);
}

void SdlMixerAudioDevice::StartOnChannel(int sourceId, Source& s,
                                         const std::shared_ptr<const AudioClip>& clip) {
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return;
  int ch = FreeChannel();
  channelOwner[size_t(ch)] = sourceId;
  s.channel = ch;
  if (suspended)
    Mix_Volume(ch, 0);  // not a sample heard before the waking
  else
    ApplyVolume(s);
  if (Mix_PlayChannel(ch, chunk, s.loop ? -1 : 0) < 0) {
    Log::Error("Audio: cannot play '" + clip->name + "' (" + Mix_GetError() + ")");
    channelOwner[size_t(ch)] = -1;
    s.channel = -1;
    return;
  }
  if (suspended) {
    Mix_Pause(ch);
    toWake.insert(sourceId);
  }
}

void SdlMixerAudioDevice::Suspend() {
  if (!open || suspended) return;
  suspended = true;
  for (size_t ch = 0; ch < channelOwner.size(); ++ch) {
    int owner = channelOwner[ch];
    if (owner < 0 || !Mix_Playing(int(ch)) || Mix_Paused(int(ch))) continue;
    Mix_Pause(int(ch));
    toWake.insert(owner);
  }
}

void SdlMixerAudioDevice::Wake() {
  if (!open || !suspended) return;
  suspended = false;
  for (int id : toWake) {
    int ch = HeldChannel(id);
    if (ch < 0 || !Mix_Paused(ch)) continue;
    ApplyVolume(sources[id]);
    Mix_Resume(ch);
  }
  toWake.clear();
}

size_t SdlMixerAudioDevice::ReleaseIdle() {
  if (!open) return 0;
  std::set<Mix_Chunk*> inUse;
  for (size_t ch = 0; ch < channelOwner.size(); ++ch)
    if (channelOwner[ch] >= 0 && Mix_Playing(int(ch))) inUse.insert(Mix_GetChunk(int(ch)));
  size_t freed = 0;
  for (auto it = chunks.begin(); it != chunks.end();) {
    Chunk& c = it->second;
    if (c.chunk && inUse.count(c.chunk)) {
      ++it;
      continue;
    }
    // A decoded file is the chunk's own; a converted clip is `pcm`; a clip played from its own samples
    // frees them only with its last holder (the clip library counts those).
    if (c.clip->IsFileBacked() && c.chunk) freed += c.chunk->alen;
    freed += c.pcm.size();
    if (c.chunk) Mix_FreeChunk(c.chunk);  // a chunk over our own samples leaves them to `pcm` or the clip
    it = chunks.erase(it);
  }
  return freed;
}

void SdlMixerAudioDevice::Update(float realSeconds) {
  if (!open || suspended) return;
  for (auto& [id, s] : sources) {
    if (!s.waiting || s.waitingPaused) continue;
    s.waited += std::max(0.0f, realSeconds);
    if (!s.loop && s.waited >= s.waiting->lengthSeconds) {
      s.waiting.reset();  // it would have ended by now
      continue;
    }
    if (!Audible(s)) continue;
    ClipRendering& rendering = *s.waiting->rendering;
    rendering.Start(*workers_);  // the level may have risen since the Play
    auto full = rendering.Ready();
    if (!full && !rendering.Failed()) continue;
    s.waiting.reset();
    if (full) StartOnChannel(id, s, full);
  }
}

bool SdlMixerAudioDevice::IsWaiting(int sourceId) const {
  auto it = sources.find(sourceId);
  return it != sources.end() && it->second.waiting;
}

void SdlMixerAudioDevice::Pause(int sourceId) {
  toWake.erase(sourceId);  // suspended, its channel is paused already: it stays so at the waking
  if (auto it = sources.find(sourceId); open && it != sources.end() && it->second.waiting) {
    it->second.waitingPaused = true;
    return;
  }
  int ch = open ? HeldChannel(sourceId) : -1;
  if (ch >= 0 && Mix_Playing(ch)) Mix_Pause(ch);
}

void SdlMixerAudioDevice::Resume(int sourceId) {
  if (auto it = sources.find(sourceId); open && it != sources.end() && it->second.waiting) {
    it->second.waitingPaused = false;
    return;
  }
  int ch = open ? HeldChannel(sourceId) : -1;
  if (ch < 0 || !Mix_Paused(ch)) return;
  if (suspended)
    toWake.insert(sourceId);
  else
    Mix_Resume(ch);
}

void SdlMixerAudioDevice::Stop(int sourceId) {
  toWake.erase(sourceId);
  if (auto it = sources.find(sourceId); it != sources.end()) it->second.waiting.reset();
  int ch = open ? HeldChannel(sourceId) : -1;
  if (ch < 0) return;
  Mix_HaltChannel(ch);
  channelOwner[size_t(ch)] = -1;
  sources[sourceId].channel = -1;
}

void SdlMixerAudioDevice::SetVolume(int sourceId, float volume) {
  if (!open) return;
  Source& s = sources[sourceId];
  s.volume = std::clamp(volume, 0.0f, 1.0f);
  if (HeldChannel(sourceId) >= 0) ApplyVolume(s);
}

// Gains above 1 are kept, so a group at 2 lifts a source at 0.5 to full level. Waiting sources
// need nothing here, as their level is read when they start.
void SdlMixerAudioDevice::SetGroupGain(const std::string& group, float linearGain) {
  if (!open) return;
  groupGains[group] = std::max(0.0f, linearGain);
  for (const auto& [id, s] : sources)
    if (HeldChannel(id) >= 0) ApplyVolume(s);
}

bool SdlMixerAudioDevice::IsPlaying(int sourceId) const {
  if (auto it = sources.find(sourceId); open && it != sources.end() && it->second.waiting)
    return !it->second.waitingPaused;
  int ch = open ? HeldChannel(sourceId) : -1;
  return ch >= 0 && Mix_Playing(ch) && (!Mix_Paused(ch) || toWake.count(sourceId));
}

bool SdlMixerAudioDevice::IsPaused(int sourceId) const {
  if (auto it = sources.find(sourceId); open && it != sources.end() && it->second.waiting)
    return it->second.waitingPaused;
  int ch = open ? HeldChannel(sourceId) : -1;
  return ch >= 0 && Mix_Playing(ch) && Mix_Paused(ch) && !toWake.count(sourceId);
}

}  // namespace sw
