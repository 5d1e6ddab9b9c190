// The synthesizer: turns a JSON recipe into a clip of 16-bit PCM at 44100 Hz.
//
//   auto beep = Synth::RenderText(R"({ "layers": [ { "wave": "sine", "freq": 880, "duration": 0.1 } ] })",
//                                 "Beep", "Beep.json");
//
// Two kinds of recipe (the full format is in assets/audio/README.md):
// - an effect is a sum of layers: an oscillator (sine, square, triangle, saw, noise) with a pitch sweep,
//   an envelope, a gain, optional filters and vibrato, each starting at its own offset;
// - music is a tempo, a number of bars, instruments built from the same layers, and tracks of note
//   patterns ("C4 . E4 - G4+B4 ."). It renders to exactly its bars, and whatever rings past the end is
//   folded back onto the start, so the clip loops with no seam.
// Noise is seeded, so a recipe always renders to the same samples. The mix is soft-clipped and scaled to
// the recipe's peak level, so nothing clips. A malformed recipe logs one line naming its source and the
// problem, and renders nothing.
#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace sw {

class Synth {
 public:
  static constexpr int kSampleRate = 44100;

  // `name` becomes the clip's name; `source` (usually the recipe's path) names it in log lines.
  static std::optional<AudioClip> Render(const nlohmann::json& recipe, const std::string& name,
                                         const std::string& source);
  // The same without logging, for a worker thread: what Render would log is added to `messages`, for the
  // main thread to write.
  static std::optional<AudioClip> Render(const nlohmann::json& recipe, const std::string& name,
                                         const std::string& source, std::vector<LogEntry>& messages);
  // Reads and checks the recipe as Render does, without rendering it: the clip has every field (its
  // length to the frame) but no samples, in a small fraction of the time. Logs a malformed recipe.
  static std::optional<AudioClip> Describe(const nlohmann::json& recipe, const std::string& name,
                                           const std::string& source);
  // The same from the recipe's text, which may hold comments.
  static std::optional<AudioClip> RenderText(std::string_view text, const std::string& name,
                                             const std::string& source);
};

}  // namespace sw
