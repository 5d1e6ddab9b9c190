#include "engine/audio/RecordingAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace sw {
namespace {
float Unit(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

void RecordingAudioDevice::Record(EventKind kind, int sourceId, const Source* source, float volume,
                                  const std::string& group) {
  // Bounded like the log, so a long soak run cannot grow it without end.
  if (events.size() >= 100000) events.erase(events.begin(), events.begin() + 50000);
  Event e{kind, sourceId, {}, volume, false, group, time};
  if (source) {
    // The name is copied, so the event keeps it after the source is given another clip.
    if (source->clip) e.clip = source->clip->name;
    e.loop = source->loop;
  }
  events.push_back(std::move(e));
}

void RecordingAudioDevice::Play(int sourceId, std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                                const std::string& group) {
  Source& s = sources[sourceId];
  s.clip = std::move(clip);
  s.volume = Unit(volume);
  s.loop = loop;
  s.group = group;
  s.position = 0;
  // A source without a clip never leaves Stopped. Update and the queries by clip name rely on this
  // when they dereference the clip of a playing or paused source unchecked.
  s.state = s.clip ? State::Playing : State::Stopped;
  if (s.clip) ++playCounts[s.clip->name];
  Record(EventKind::Play, sourceId, &s, s.volume, group);
}

void RecordingAudioDevice::Pause(int sourceId) {
  auto it = sources.find(sourceId);
  if (it != sources.end() && it->second.state == State::Playing) it->second.state = State::Paused;
  // The call is logged even when it changed nothing, with a null source if the id is unknown.
  Record(EventKind::Pause, sourceId, it != sources.end() ? &it->second : nullptr, 0, {});
}

void RecordingAudioDevice::Resume(int sourceId) {
  auto it = sources.find(sourceId);
  if (it != sources.end() && it->second.state == State::Paused) it->second.state = State::Playing;
  Record(EventKind::Resume, sourceId, it != sources.end() ? &it->second : nullptr, 0, {});
}

void RecordingAudioDevice::Stop(int sourceId) {
  auto it = sources.find(sourceId);
  if (it != sources.end()) {
    it->second.state = State::Stopped;
    it->second.position = 0;
  }
  Record(EventKind::Stop, sourceId, it != sources.end() ? &it->second : nullptr, 0, {});
}

void RecordingAudioDevice::SetVolume(int sourceId, float volume) {
  // An unseen id gets a stopped entry without a clip here; a later Play overwrites the volume.
  Source& s = sources[sourceId];
  s.volume = Unit(volume);
  Record(EventKind::SetVolume, sourceId, &s, s.volume, s.group);
}

void RecordingAudioDevice::SetGroupGain(const std::string& group, float linearGain) {
  groupGains[group] = std::max(0.0f, linearGain);
  Record(EventKind::SetGroupGain, -1, nullptr, groupGains[group], group);
}

bool RecordingAudioDevice::IsPlaying(int sourceId) const {
  const Source* s = Find(sourceId);
  return s && s->state == State::Playing;
}

bool RecordingAudioDevice::IsPaused(int sourceId) const {
  const Source* s = Find(sourceId);
  return s && s->state == State::Paused;
}

void RecordingAudioDevice::Suspend() {
  suspended = true;
  Record(EventKind::Suspend, -1, nullptr, 0, {});
}

void RecordingAudioDevice::Wake() {
  suspended = false;
  Record(EventKind::Wake, -1, nullptr, 0, {});
}

void RecordingAudioDevice::Update(float realSeconds) {
  if (suspended) return;
  double dt = std::max(0.0f, realSeconds);
  time += dt;
  for (auto& [id, s] : sources) {
    if (s.state != State::Playing) continue;
    s.position += dt;
    double length = s.clip->lengthSeconds;
    if (s.position < length) continue;
    if (s.loop && length > 0) {
      s.position = std::fmod(s.position, length);
    } else {
      s.state = State::Stopped;
      s.position = 0;
    }
  }
}

int RecordingAudioDevice::PlayCount(std::string_view clip) const {
  auto it = playCounts.find(clip);
  return it == playCounts.end() ? 0 : it->second;
}

bool RecordingAudioDevice::IsPlaying(std::string_view clip) const {
  return std::any_of(sources.begin(), sources.end(), [&](const auto& entry) {
    return entry.second.state == State::Playing && entry.second.clip->name == clip;
  });
}

bool RecordingAudioDevice::Paused(std::string_view clip) const {
  return std::any_of(sources.begin(), sources.end(), [&](const auto& entry) {
    return entry.second.state == State::Paused && entry.second.clip->name == clip;
  });
}

float RecordingAudioDevice::Volume(int sourceId) const {
  const Source* s = Find(sourceId);
  return s ? s->volume : 1.0f;
}

float RecordingAudioDevice::GroupGain(const std::string& group) const {
  auto it = groupGains.find(group);
  return it == groupGains.end() ? 1.0f : it->second;
}

float RecordingAudioDevice::EffectiveVolume(int sourceId) const {
  const Source* s = Find(sourceId);
  if (!s || suspended) return 0;
  float group = s->group == kMasterGroup ? 1.0f : GroupGain(s->group);
  return s->volume * group * GroupGain(kMasterGroup);
}

const RecordingAudioDevice::Source* RecordingAudioDevice::Find(int sourceId) const {
  auto it = sources.find(sourceId);
  return it == sources.end() ? nullptr : &it->second;
}

void RecordingAudioDevice::Clear() {
  events.clear();
  playCounts.clear();
}

}  // namespace sw
