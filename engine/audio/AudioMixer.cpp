/*
 * Finds mixer groups by parameter or group name and keeps their decibel levels in range. A changed
 * level is stored first and then announced through Changed, so listeners that call LinearGain read
 * the new value.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace sw {

namespace {

template <class Groups>
auto FindParameter(Groups& groups, const std::string& parameter) -> decltype(&groups[0]) {
  // Unexposed groups have an empty exposedVolume, so an empty name would otherwise match the first
  // of them.
  if (parameter.empty()) return nullptr;
  for (auto& g : groups)
    if (g.exposedVolume == parameter) return &g;
  return nullptr;
}

}  // namespace

bool AudioMixer::SetFloat(const std::string& parameter, float value) {
  AudioMixerGroup* group = FindParameter(groups, parameter);
  if (!group) {
    Log::Error("Audio mixer " + name + ": no exposed parameter \"" + parameter + "\"");
    return false;
  }
  if (std::isnan(value)) {
    Log::Error("Audio mixer " + name + ": \"" + parameter + "\" was given a value that is not a number");
    return false;
  }
  // std::clamp needs ordered bounds; limits of -80 and -90 collapse to -80 here.
  float kept = std::clamp(value, minDecibels, std::max(minDecibels, maxDecibels));
  if (kept == group->volume) return true;
  group->volume = kept;
  Changed.Invoke();
  return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& value) const {
  const AudioMixerGroup* group = FindParameter(groups, parameter);
  if (!group) return false;
  value = group->volume;
  return true;
}

const AudioMixerGroup* AudioMixer::FindGroup(const std::string& group) const {
  for (auto& g : groups)
    if (g.name == group) return &g;
  return nullptr;
}

float AudioMixer::LinearGain(const AudioMixerGroup& group) const {
  // The negated test makes a NaN level silent as well.
  if (!(group.volume > minDecibels)) return 0;
  // The public volume field can be set without SetFloat, so the cap is repeated: with a maximum of
  // 0, a level of 6 gives gain 1.
  return DecibelsToGain(std::min(group.volume, std::max(minDecibels, maxDecibels)));
}

SW_DATA_ASSET(AudioMixer)

}  // namespace sw
