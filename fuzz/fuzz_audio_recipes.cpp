// Fuzzes what can be dropped into assets/audio: any bytes as a synthesizer recipe, as a WAV file and as
// an OGG file. Each must give a sound clip that is what it says it is, or be refused (with a log line
// for a recipe); never a crash. A decoded WAV must also survive being written out and read back.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace {

using nlohmann::json;

void Check(bool ok) {
  if (!ok) ::abort();
}

void CheckPcm(const sw::AudioClip& clip) {
  Check(clip.channels == 1 || clip.channels == 2);
  Check(clip.sampleRate > 0);
  Check(clip.samples.size() % size_t(clip.channels) == 0);
  Check(std::isfinite(clip.lengthSeconds) && clip.lengthSeconds >= 0);
  Check(!clip.IsFileBacked());
}

// Long sounds are legal (a song may run 300 s) but a few of them would use up the whole run, and their
// limits are tested in SynthTest. So each input is held to a short render: songs of at most 8 s and
// envelope times of at most 2 s. A recipe that is not JSON goes through, to the parser's refusal.
bool QuickToRender(const json& j, int depth = 0) {
  if (depth > 64) return false;
  if (j.is_object()) {
    for (auto& [key, value] : j.items()) {
      if (value.is_number()) {
        double v = value.get<double>();
        if ((key == "duration" || key == "start" || key == "attack" || key == "decay" || key == "release" ||
             key == "sweepTime" || key == "gate") &&
            v > 2)
          return false;
      }
      if (!QuickToRender(value, depth + 1)) return false;
    }
    if (depth == 0 && j.contains("tracks")) {
      auto number = [&](const char* key, double fallback) {
        return j.contains(key) && j[key].is_number() ? j[key].get<double>() : fallback;
      };
      double bpm = number("bpm", 120);
      if (!(bpm >= 30) || number("bars", 1) * number("beatsPerBar", 4) * 60 / bpm > 8) return false;
    }
  } else if (j.is_array()) {
    for (auto& value : j)
      if (!QuickToRender(value, depth + 1)) return false;
  }
  return true;
}

void Recipe(std::string_view text) {
  json parsed = json::parse(text, nullptr, false, true);
  if (!parsed.is_discarded() && !QuickToRender(parsed)) return;
  auto clip = sw::Synth::RenderText(text, "Fuzz", "Fuzz.json");
  if (!clip) {
    Check(!sw::Log::Captured().Entries().empty());
    return;
  }
  CheckPcm(*clip);
  Check(clip->name == "Fuzz");
  Check(clip->sampleRate == sw::Synth::kSampleRate);
  // Nothing the synthesizer makes reaches full scale.
  for (int16_t s : clip->samples) Check(s > -32768);
}

void Wav(std::string_view bytes) {
  std::string problem;
  auto clip = sw::DecodeWav(bytes, problem);
  if (!clip) {
    Check(!problem.empty());
    return;
  }
  CheckPcm(*clip);
  Check(clip->samples.size() > 0);
  std::string again = sw::EncodeWav(*clip);
  auto back = sw::DecodeWav(again, problem);
  Check(back && back->samples == clip->samples && back->sampleRate == clip->sampleRate &&
        back->channels == clip->channels);
}

void Ogg(std::string_view bytes) {
  std::string problem;
  auto clip = sw::ProbeOgg(bytes, problem);
  if (!clip) {
    Check(!problem.empty());
    return;
  }
  Check(clip->channels >= 1 && clip->channels <= 8);
  Check(clip->sampleRate >= 8000 && clip->sampleRate <= 192000);
  Check(std::isfinite(clip->lengthSeconds) && clip->lengthSeconds >= 0);
  Check(clip->samples.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (sw::Log::SetEcho(false), true);
  (void)quiet;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  sw::Log::Captured().Clear();
  Recipe(bytes);
  Wav(bytes);
  Ogg(bytes);
  sw::Log::Captured().Clear();
  return 0;
}
