#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"

namespace sw {
namespace {

using json = nlohmann::json;
constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = Synth::kSampleRate;

// ---- Reading recipes ------------------------------------------------------------------------------

struct RecipeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string Num(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", x);
  return text;
}

// What a render would log. Rendering may run on a worker thread, where the log must not be touched, so
// the lines are collected here and written by whoever takes the result on the main thread.
thread_local std::vector<LogEntry>* tMessages = nullptr;

void Report(LogLevel level, std::string message) {
  if (tMessages) tMessages->push_back({level, std::move(message)});
}

[[noreturn]] void Fail(const std::string& where, const std::string& problem) {
  throw RecipeError(where.empty() ? problem : where + ": " + problem);
}

// One object of a recipe. Every key asked for is remembered, so a misspelt key ("relase") is reported
// instead of silently doing nothing.
class Fields {
 public:
  Fields(const json& value, std::string place) : object(value), where(std::move(place)) {
    if (!object.is_object()) Fail(where, "must be an object");
  }
  const std::string& Where() const { return where; }
  bool Has(const std::string& key) const { return object.contains(key); }
  const json* Find(const std::string& key) {
    known.push_back(key);
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
  }
  double Number(const std::string& key, double fallback, double lo, double hi) {
    const json* v = Find(key);
    return v ? Checked(key, *v, lo, hi) : fallback;
  }
  double Required(const std::string& key, double lo, double hi) {
    const json* v = Find(key);
    if (!v) Fail(where, "'" + key + "' is missing");
    return Checked(key, *v, lo, hi);
  }
  int Integer(const std::string& key, int fallback, int lo, int hi) {
    const json* v = Find(key);
    if (!v) return fallback;
    if (!v->is_number_integer()) Fail(where, "'" + key + "' must be a whole number");
    return int(Checked(key, *v, lo, hi));
  }
  // A number, or [from, to] for a value that glides over the sound.
  std::pair<double, double> Glide(const std::string& key, double fallback, double lo, double hi) {
    const json* v = Find(key);
    if (!v) return {fallback, fallback};
    if (v->is_array()) {
      if (v->size() != 2) Fail(where, "'" + key + "' must be a number or [from, to]");
      return {Checked(key, (*v)[0], lo, hi), Checked(key, (*v)[1], lo, hi)};
    }
    double x = Checked(key, *v, lo, hi);
    return {x, x};
  }
  std::string String(const std::string& key, const std::string& fallback) {
    const json* v = Find(key);
    if (!v) return fallback;
    if (!v->is_string()) Fail(where, "'" + key + "' must be a string");
    return v->get<std::string>();
  }
  void RejectUnknown() const {
    for (auto it = object.begin(); it != object.end(); ++it)
      if (std::find(known.begin(), known.end(), it.key()) == known.end())
        Fail(where, "unknown key '" + it.key() + "'");
  }

 private:
  double Checked(const std::string& key, const json& v, double lo, double hi) const {
    if (!v.is_number()) Fail(where, "'" + key + "' must be a number");
    double x = v.get<double>();
    if (!(x >= lo && x <= hi))
      Fail(where, "'" + key + "' is " + Num(x) + ", outside " + Num(lo) + " to " + Num(hi));
    return x;
  }
  const json& object;
  std::string where;
  std::vector<std::string> known;
};

// ---- Layers: one oscillator through filters and an envelope ----------------------------------------

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct Layer {
  Wave wave = Wave::Sine;
  // Hz, or for a relative instrument layer a ratio to the note's frequency. 0 for noise: white noise.
  double freqFrom = 0, freqTo = 0;
  bool relative = false;
  bool expSweep = true;
  double sweepTime = 0;  // 0: the sweep spans the whole sound
  double start = 0;
  double duration = 0;  // effects only; a note sets its own
  double attack = 0.002, decay = 0.1, sustain = 1, release = 0.05;
  double gain = 1, pan = 0, duty = 0.5, detune = 0;
  double lowFrom = 0, lowTo = 0, resonance = 0.707, highpass = 0;
  double vibratoRate = 0, vibratoCents = 0;
  uint32_t seed = 0;
};

enum class LayerOf { Effect, Instrument };

Layer ParseLayer(const json& j, const std::string& where, LayerOf use) {
  Fields f(j, where);
  Layer l;
  static const std::map<std::string, Wave> kWaves = {{"sine", Wave::Sine},
                                                     {"square", Wave::Square},
                                                     {"triangle", Wave::Triangle},
                                                     {"saw", Wave::Saw},
                                                     {"noise", Wave::Noise}};
  std::string wave = f.String("wave", "");
  if (wave.empty()) Fail(where, "'wave' is missing");
  auto found = kWaves.find(wave);
  if (found == kWaves.end())
    Fail(where, "unknown wave '" + wave + "' (sine, square, triangle, saw or noise)");
  l.wave = found->second;
  bool noise = l.wave == Wave::Noise;
  if (use == LayerOf::Effect) {
    l.duration = f.Required("duration", 0.001, 30);
    std::tie(l.freqFrom, l.freqTo) = f.Glide("freq", 0, 1, 20000);
    if (!noise && l.freqFrom == 0) Fail(where, "'freq' is missing");
  } else if (f.Has("freq") && f.Has("ratio")) {
    Fail(where, "give 'freq' (fixed) or 'ratio' (to the note), not both");
  } else if (f.Has("freq")) {
    std::tie(l.freqFrom, l.freqTo) = f.Glide("freq", 0, 1, 20000);
  } else {
    std::tie(l.freqFrom, l.freqTo) = f.Glide("ratio", noise ? 0 : 1, 0.01, 64);
    l.relative = true;
  }
  std::string sweep = f.String("sweep", "exp");
  if (sweep != "exp" && sweep != "linear") Fail(where, "'sweep' must be \"exp\" or \"linear\"");
  l.expSweep = sweep == "exp";
  l.sweepTime = f.Number("sweepTime", 0, 0, 30);
  l.start = f.Number("start", 0, 0, 30);
  l.attack = f.Number("attack", l.attack, 0, 10);
  l.decay = f.Number("decay", l.decay, 0, 10);
  l.sustain = f.Number("sustain", l.sustain, 0, 1);
  l.release = f.Number("release", l.release, 0, 20);
  l.gain = f.Number("gain", 1, 0, 4);
  l.pan = f.Number("pan", 0, -1, 1);
  l.duty = f.Number("duty", 0.5, 0.05, 0.95);
  l.detune = f.Number("detune", 0, -1200, 1200);
  std::tie(l.lowFrom, l.lowTo) = f.Glide("lowpass", 0, 20, 20000);
  l.resonance = f.Number("resonance", l.resonance, 0.3, 12);
  l.highpass = f.Number("highpass", 0, 20, 20000);
  if (const json* v = f.Find("vibrato")) {
    Fields vf(*v, where + ": vibrato");
    l.vibratoRate = vf.Required("rate", 0.1, 40);
    l.vibratoCents = vf.Required("depth", 0, 1200);
    vf.RejectUnknown();
  }
  l.seed = uint32_t(f.Integer("seed", 0, 0, INT32_MAX));
  f.RejectUnknown();
  return l;
}

// Interleaved float frames; grows when a sound runs past its end.
struct Mix {
  int channels = 1;
  std::vector<float> data;
  size_t Frames() const { return data.size() / size_t(channels); }
  void EnsureFrames(size_t frames) {
    if (Frames() < frames) data.resize(frames * size_t(channels), 0.f);
  }
};

double Sine(double phase) {
  static const std::array<float, 4097> table = [] {
    std::array<float, 4097> t{};
    for (size_t i = 0; i < t.size(); ++i) t[i] = float(std::sin(2 * kPi * double(i) / 4096));
    return t;
  }();
  double at = phase * 4096;
  size_t i = size_t(at);
  double frac = at - double(i);
  return table[i] + (table[i + 1] - table[i]) * frac;
}

// Smooths the jump of a saw or square edge over one sample, so high notes do not alias into hiss.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

double RandomUnit(uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return double(state) / 2147483648.0 - 1.0;
}

class Biquad {
 public:
  void Set(bool highpass, double frequency, double q) {
    double w = 2 * kPi * std::clamp(frequency, 10.0, 0.45 * kRate) / kRate;
    double c = std::cos(w), alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
    b0 = (highpass ? (1 + c) / 2 : (1 - c) / 2) / a0;
    b1 = (highpass ? -(1 + c) : 1 - c) / a0;
    b2 = b0;
    a1 = -2 * c / a0;
    a2 = (1 - alpha) / a0;
  }
  double Process(double x) {
    double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }

 private:
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
};

// The envelope while the note is held: a linear attack, a curved fall to the sustain level.
double HeldLevel(double t, double attack, double decay, double sustain) {
  if (t < attack) return t / attack;
  t -= attack;
  if (t >= decay) return sustain;
  double x = 1 - t / decay;
  return sustain + (1 - sustain) * x * x * x;
}

// A floor on attack and release keeps every sound free of clicks at its edges.
double ReleaseOf(const Layer& l) { return std::max(l.release, 0.003); }

// The frames of a voice held `gate` seconds: the hold, then its release.
size_t VoiceFrames(const Layer& l, double gate) { return size_t(std::ceil((gate + ReleaseOf(l)) * kRate)); }

size_t FirstFrame(double time) { return size_t(std::llround(time * kRate)); }

// One layer sounded once, alone, at unit gain: `gate` seconds held, then its release.
std::vector<float> RenderVoice(const Layer& l, double noteFrequency, double gate, uint32_t seed) {
  double attack = std::max(l.attack, 0.001), release = ReleaseOf(l);
  double length = gate + release;
  size_t count = VoiceFrames(l, gate);
  std::vector<float> out(count);

  double scale = (l.relative ? noteFrequency : 1.0) * std::exp2(l.detune / 1200);
  double f0 = l.freqFrom * scale, f1 = l.freqTo * scale;
  bool sweeping = f0 != f1;
  double span = l.sweepTime > 0 ? l.sweepTime : length;
  double logRatio = sweeping && l.expSweep ? std::log(f1 / f0) : 0;
  double gateLevel = HeldLevel(gate, attack, l.decay, l.sustain);
  double invRate = 1 / kRate, invRelease = 1 / release;

  Biquad low, high;
  bool lowOn = l.lowFrom > 0, lowGlides = lowOn && l.lowFrom != l.lowTo;
  if (lowOn) low.Set(false, l.lowFrom, l.resonance);
  if (l.highpass > 0) high.Set(true, l.highpass, 0.707);

  uint32_t rng = (seed * 2654435761u) ^ (l.seed * 40503u + 0x9e3779b9u);
  if (rng == 0) rng = 1;
  double held = RandomUnit(rng), next = RandomUnit(rng);
  double phase = 0, vibratoPhase = 0, vibratoStep = l.vibratoRate * invRate;
  double f = f0, dt = std::min(f0 * invRate, 0.49);

  for (size_t i = 0; i < count; ++i) {
    double t = double(i) * invRate;
    if (sweeping || l.vibratoCents > 0) {
      if (sweeping) {
        double u = std::min(t / span, 1.0);
        f = l.expSweep ? f0 * std::exp(logRatio * u) : f0 + (f1 - f0) * u;
      }
      double g = f;
      if (l.vibratoCents > 0) {
        g *= std::exp2(l.vibratoCents / 1200 * Sine(vibratoPhase));
        vibratoPhase += vibratoStep;
        vibratoPhase -= std::floor(vibratoPhase);
      }
      dt = std::min(g * invRate, 0.49);
    }

    double x = 0;
    switch (l.wave) {
      case Wave::Sine:
        x = Sine(phase);
        break;
      case Wave::Triangle: {
        double p = phase + 0.25;  // starts at zero, like the sine
        x = 1 - 4 * std::abs(p - std::floor(p) - 0.5);
        break;
      }
      case Wave::Saw:
        x = 2 * phase - 1 - PolyBlep(phase, dt);
        break;
      case Wave::Square: {
        double fall = phase + 1 - l.duty;
        x = (phase < l.duty ? 1 : -1) + PolyBlep(phase, dt) - PolyBlep(fall - std::floor(fall), dt);
        break;
      }
      case Wave::Noise:
        // With a frequency, noise is held values joined by lines: a rumble or a crackle, not a hiss.
        x = f0 > 0 ? held + (next - held) * phase : RandomUnit(rng);
        break;
    }
    phase += dt;
    if (phase >= 1) {
      phase -= 1;
      held = next;
      next = RandomUnit(rng);
    }

    if (lowOn) {
      if (lowGlides && i % 32 == 0)
        low.Set(false, l.lowFrom * std::pow(l.lowTo / l.lowFrom, std::min(t / length, 1.0)), l.resonance);
      x = low.Process(x);
    }
    if (l.highpass > 0) x = high.Process(x);

    double level;
    if (t < gate) {
      level = HeldLevel(t, attack, l.decay, l.sustain);
    } else {
      double r = 1 - std::min((t - gate) * invRelease, 1.0);
      level = gateLevel * r * r * r;
    }
    out[i] = float(x * level);
  }
  return out;
}

// Adds a voice into the mix at `time` seconds, with a gain and (in stereo) an equal-power pan whose
// centre is full level on both sides.
void MixVoice(const std::vector<float>& voice, double time, double gain, double pan, Mix& mix) {
  size_t first = FirstFrame(time);
  mix.EnsureFrames(first + voice.size());
  float* out = mix.data.data() + first * size_t(mix.channels);
  if (mix.channels == 1) {
    for (size_t i = 0; i < voice.size(); ++i) out[i] += float(voice[i] * gain);
    return;
  }
  double angle = (std::clamp(pan, -1.0, 1.0) + 1) * kPi / 4;
  float left = float(gain * std::cos(angle) * std::sqrt(2.0)),
        right = float(gain * std::sin(angle) * std::sqrt(2.0));
  for (size_t i = 0; i < voice.size(); ++i) {
    out[2 * i] += voice[i] * left;
    out[2 * i + 1] += voice[i] * right;
  }
}

// Soft-clips the mix and scales it to the peak level (dBFS), as 16-bit samples.
std::vector<int16_t> Finish(const std::vector<float>& mix, double peakDb, const std::string& source) {
  constexpr double knee = 0.8;
  auto soft = [](double x) {
    double a = std::abs(x);
    if (a <= knee) return x;
    double y = knee + (1 - knee) * std::tanh((a - knee) / (1 - knee));
    return x < 0 ? -y : y;
  };
  double rawPeak = 0, peak = 0;
  for (float x : mix) {
    rawPeak = std::max(rawPeak, double(std::abs(x)));
    peak = std::max(peak, std::abs(soft(x)));
  }
  if (rawPeak > 2.0)
    Report(LogLevel::Warning, "Audio recipe " + source + ": the mix peaks at +" +
                                  Num(std::round(20 * std::log10(rawPeak))) +
                                  " dB and is clipped hard; lower the gains");
  double scale = peak > 0 ? std::pow(10.0, peakDb / 20) / peak : 0;
  std::vector<int16_t> samples(mix.size());
  for (size_t i = 0; i < mix.size(); ++i)
    samples[i] = int16_t(std::clamp(std::lround(soft(mix[i]) * scale * 32767), -32767L, 32767L));
  return samples;
}

// ---- Effects ---------------------------------------------------------------------------------------

// With `samples` false the recipe is only read and checked: the clip has its length and no samples.
AudioClip RenderEffect(Fields& top, const std::string& source, bool samples) {
  int channels = top.Integer("channels", 1, 1, 2);
  double peak = top.Number("peak", -1, -40, 0);
  const json* list = top.Find("layers");
  if (!list->is_array() || list->empty() || list->size() > 32)
    Fail("", "'layers' must be a list of 1 to 32 layers");
  std::vector<Layer> layers;
  for (size_t i = 0; i < list->size(); ++i)
    layers.push_back(ParseLayer((*list)[i], "layer " + std::to_string(i + 1), LayerOf::Effect));
  top.RejectUnknown();

  AudioClip clip;
  clip.channels = channels;
  clip.sampleRate = Synth::kSampleRate;
  size_t frames = 0;
  for (const Layer& l : layers) frames = std::max(frames, FirstFrame(l.start) + VoiceFrames(l, l.duration));
  clip.lengthSeconds = float(double(frames) / kRate);
  if (!samples) return clip;
  Mix mix{channels, {}};
  for (size_t i = 0; i < layers.size(); ++i) {
    const Layer& l = layers[i];
    MixVoice(RenderVoice(l, 1, l.duration, uint32_t(i + 1)), l.start, l.gain, l.pan, mix);
  }
  clip.samples = Finish(mix.data, peak, source);
  return clip;
}

// ---- Music -----------------------------------------------------------------------------------------

struct Instrument {
  double gate = 0;  // a fixed hold (drums); 0: as long as the note is written
  std::vector<Layer> layers;
};

Instrument ParseInstrument(const json& j, const std::string& where) {
  Fields f(j, where);
  Instrument ins;
  ins.gate = f.Number("gate", 0, 0, 10);
  const json* list = f.Find("layers");
  if (!list || !list->is_array() || list->empty() || list->size() > 8)
    Fail(where, "'layers' must be a list of 1 to 8 layers");
  for (size_t i = 0; i < list->size(); ++i)
    ins.layers.push_back(
        ParseLayer((*list)[i], where + " layer " + std::to_string(i + 1), LayerOf::Instrument));
  f.RejectUnknown();
  return ins;
}

// The instruments every song may use; a recipe's own "instruments" add to them or replace them by name.
constexpr const char* kStandardInstruments = R"json({
  "pad": { "layers": [
    { "wave": "saw", "detune": -8, "gain": 0.3, "attack": 0.4, "decay": 0.8, "sustain": 0.7, "release": 1.5, "lowpass": 1500, "pan": -0.35 },
    { "wave": "saw", "detune": 8, "gain": 0.3, "attack": 0.4, "decay": 0.8, "sustain": 0.7, "release": 1.5, "lowpass": 1500, "pan": 0.35 },
    { "wave": "sine", "ratio": 0.5, "gain": 0.25, "attack": 0.4, "release": 1.5 } ] },
  "pluck": { "layers": [
    { "wave": "triangle", "gain": 0.6, "attack": 0.002, "decay": 0.5, "sustain": 0, "release": 0.15 },
    { "wave": "square", "duty": 0.25, "gain": 0.2, "attack": 0.002, "decay": 0.2, "sustain": 0, "release": 0.1, "lowpass": [4000, 900] } ] },
  "bass": { "layers": [
    { "wave": "saw", "gain": 0.4, "attack": 0.005, "decay": 0.3, "sustain": 0.5, "release": 0.08, "lowpass": [1400, 350], "resonance": 1.3 },
    { "wave": "sine", "gain": 0.6, "attack": 0.005, "release": 0.08 } ] },
  "lead": { "layers": [
    { "wave": "square", "duty": 0.35, "gain": 0.3, "attack": 0.02, "decay": 0.25, "sustain": 0.7, "release": 0.2, "lowpass": 3200, "vibrato": { "rate": 5.5, "depth": 12 } },
    { "wave": "triangle", "detune": 4, "gain": 0.4, "attack": 0.02, "decay": 0.25, "sustain": 0.7, "release": 0.2, "vibrato": { "rate": 5.5, "depth": 12 } } ] },
  "bell": { "layers": [
    { "wave": "sine", "gain": 0.6, "attack": 0.003, "decay": 1.8, "sustain": 0, "release": 0.8 },
    { "wave": "sine", "ratio": 2.76, "gain": 0.16, "attack": 0.002, "decay": 0.8, "sustain": 0, "release": 0.4 },
    { "wave": "sine", "ratio": 5.4, "gain": 0.07, "attack": 0.001, "decay": 0.35, "sustain": 0, "release": 0.2 } ] },
  "kick": { "gate": 0.05, "layers": [
    { "wave": "sine", "freq": [160, 46], "sweepTime": 0.12, "attack": 0.001, "decay": 0.3, "sustain": 0, "release": 0.06 },
    { "wave": "noise", "lowpass": 2500, "attack": 0.001, "decay": 0.015, "sustain": 0, "release": 0.01, "gain": 0.25 } ] },
  "snare": { "gate": 0.05, "layers": [
    { "wave": "noise", "highpass": 1500, "lowpass": 8000, "attack": 0.001, "decay": 0.16, "sustain": 0, "release": 0.05, "gain": 0.55 },
    { "wave": "triangle", "freq": [240, 170], "sweepTime": 0.05, "attack": 0.001, "decay": 0.09, "sustain": 0, "release": 0.03, "gain": 0.5 } ] },
  "hat": { "gate": 0.02, "layers": [
    { "wave": "noise", "highpass": 7500, "attack": 0.001, "decay": 0.045, "sustain": 0, "release": 0.02, "gain": 0.35 } ] }
})json";

const std::map<std::string, Instrument>& StandardInstruments() {
  // Never destroyed: a song may still be rendering on a worker thread while the process exits.
  static const auto* instruments = [] {
    auto* m = new std::map<std::string, Instrument>;
    json j = json::parse(kStandardInstruments);
    for (auto it = j.begin(); it != j.end(); ++it)
      (*m)[it.key()] = ParseInstrument(it.value(), "standard instrument '" + it.key() + "'");
    return m;
  }();
  return *instruments;
}

// A step of a pattern: "." rest, "-" holds the note before, "C4" / "F#3+A3+C#4" / "x" (a drum hit, as C4).
// A trailing "!" accents the step, a trailing "?" plays it softly.
struct Step {
  enum Kind { Rest, Tie, Hit } kind = Rest;
  std::vector<double> frequencies;
  double velocity = 1;
};

double NoteFrequency(std::string_view name) {
  static const int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0;
  int semitone = kSemitones[name[0] - 'A'];
  size_t at = 1;
  if (name[at] == '#')
    ++semitone, ++at;
  else if (name[at] == 'b')
    --semitone, ++at;
  if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') return 0;
  int midi = 12 * (name[at] - '0' + 1) + semitone;
  return 440.0 * std::exp2((midi - 69) / 12.0);
}

Step ParseStep(std::string token, const std::string& where, size_t index) {
  Step step;
  if (token == ".") return step;
  if (token == "-") {
    step.kind = Step::Tie;
    return step;
  }
  std::string original = token;
  if (token.size() > 1 && (token.back() == '!' || token.back() == '?')) {
    step.velocity = token.back() == '!' ? 1.3 : 0.55;
    token.pop_back();
  }
  step.kind = Step::Hit;
  if (token == "x") {
    step.frequencies.push_back(NoteFrequency("C4"));
    return step;
  }
  size_t begin = 0;
  while (begin <= token.size()) {
    size_t end = std::min(token.find('+', begin), token.size());
    double f = NoteFrequency(std::string_view(token).substr(begin, end - begin));
    if (f == 0)
      Fail(where, "step " + std::to_string(index + 1) + ": '" + original +
                      "' is not a note (C4, F#3, Bb2, chords as C4+E4+G4), '.', '-' or 'x'");
    step.frequencies.push_back(f);
    begin = end + 1;
  }
  return step;
}

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  size_t at = 0;
  while (at < text.size()) {
    size_t begin = text.find_first_not_of(" \t\r\n", at);
    if (begin == std::string_view::npos) break;
    size_t end = std::min(text.find_first_of(" \t\r\n", begin), text.size());
    words.emplace_back(text.substr(begin, end - begin));
    at = end;
  }
  return words;
}

// A pattern is a string or a list of strings; "|" marks bars for the reader; "@name" is a phrase.
std::string PatternText(const json& value, const std::string& where, const std::string& key) {
  if (value.is_string()) return value.get<std::string>();
  bool allStrings = value.is_array() && std::all_of(value.begin(), value.end(),
                                                    [](const json& part) { return part.is_string(); });
  if (!allStrings) Fail(where, "'" + key + "' must be a string or a list of strings");
  std::string text;
  for (const json& part : value) text += part.get<std::string>() + " ";
  return text;
}

void ExpandPattern(const std::string& text, const std::map<std::string, std::string>& phrases, int depth,
                   const std::string& where, std::vector<std::string>& out) {
  if (depth > 8) Fail(where, "phrases nest more than 8 deep (does one name itself?)");
  for (std::string& word : Words(text)) {
    if (word == "|") continue;
    if (word[0] != '@') {
      // No song has more steps than this (512 bars of 16 beats of 16 steps); phrases that fan out
      // further are a mistake, and must not eat the memory first.
      if (out.size() >= 131072) Fail(where, "the pattern runs to more than 131072 steps");
      out.push_back(std::move(word));
      continue;
    }
    auto phrase = phrases.find(word.substr(1));
    if (phrase == phrases.end()) Fail(where, "no phrase named '" + word.substr(1) + "'");
    ExpandPattern(phrase->second, phrases, depth + 1, where, out);
  }
}

struct Song {
  double bpm = 120;
  int beatsPerBar = 4, stepsPerBeat = 2, bars = 1;
  std::map<std::string, Instrument> instruments;
  std::map<std::string, std::string> phrases;
};

struct NoteEvent {
  size_t step = 0, length = 1;
  std::vector<double> frequencies;
  double velocity = 1;
};

// Folds whatever rings on past the loop's end back onto its start: played in a loop, every tail then
// carries on across the loop point exactly as it would if the song went round again.
void FoldIntoLoop(Mix& track, size_t loopFrames) {
  size_t loop = loopFrames * size_t(track.channels);
  track.EnsureFrames(loopFrames);
  for (size_t i = loop; i < track.data.size(); ++i) track.data[i % loop] += track.data[i];
  track.data.resize(loop);
}

// Adds echoes to a looping track, bouncing between the sides, each darker than the last. The track is
// periodic, so its echoes are too: they are worked out round and round the loop until what comes back
// has died away (-100 dB), the sound of the song after it has been playing for ever.
void ApplyLoopedEcho(Mix& track, size_t delay, double feedback, double wet, double tone) {
  size_t frames = track.Frames(), ch = size_t(track.channels);
  std::vector<float> echo(track.data.size(), 0.f);
  double keep = std::exp(-2 * kPi * tone / kRate);
  double state[2] = {0, 0};
  double settle = feedback > 0 ? double(delay) * std::log(1e-5) / std::log(feedback) : double(delay);
  size_t total = size_t(settle) + frames;
  size_t at = 0, from = (frames - delay % frames) % frames;
  for (size_t n = 0; n < total; ++n) {
    double back[2] = {echo[from * ch], echo[from * ch + ch - 1]};
    for (size_t c = 0; c < ch; ++c) {
      double in = track.data[from * ch + c] + feedback * back[ch == 2 ? 1 - c : c];
      state[c] = in + keep * (state[c] - in);
      echo[at * ch + c] = float(state[c]);
    }
    if (++at == frames) at = 0;
    if (++from == frames) from = 0;
  }
  for (size_t i = 0; i < track.data.size(); ++i) track.data[i] += float(wet * echo[i]);
}

// Reads and checks the track; with a mix, also renders it into the mix.
void RenderTrack(const json& j, size_t index, const Song& song, size_t loopFrames, Mix* mix) {
  std::string instrumentName = j.is_object() ? j.value("instrument", std::string()) : std::string();
  Fields f(
      j, "track " + std::to_string(index + 1) + (instrumentName.empty() ? "" : " (" + instrumentName + ")"));
  const std::string& where = f.Where();
  f.String("instrument", "");
  if (instrumentName.empty()) Fail(where, "'instrument' is missing");
  auto found = song.instruments.find(instrumentName);
  if (found == song.instruments.end()) Fail(where, "unknown instrument '" + instrumentName + "'");
  const Instrument& instrument = found->second;
  int stepsPerBeat = f.Integer("stepsPerBeat", song.stepsPerBeat, 1, 16);
  double gain = f.Number("gain", 1, 0, 4);
  double pan = f.Number("pan", 0, -1, 1);
  double octave = std::exp2(f.Integer("octave", 0, -4, 4));
  double echoBeats = 0, echoFeedback = 0, echoMix = 0, echoTone = 0;
  if (const json* e = f.Find("echo")) {
    Fields ef(*e, where + ": echo");
    echoBeats = ef.Required("beats", 0.05, 4);
    echoFeedback = ef.Number("feedback", 0.35, 0, 0.8);
    echoMix = ef.Number("mix", 0.3, 0, 1);
    echoTone = ef.Number("tone", 5000, 200, 20000);
    ef.RejectUnknown();
  }
  const json* patternText = f.Find("pattern");
  if (!patternText) Fail(where, "'pattern' is missing");
  std::vector<std::string> words;
  ExpandPattern(PatternText(*patternText, where, "pattern"), song.phrases, 0, where, words);
  f.RejectUnknown();

  // Counting steps by hand is where patterns go wrong, so a pattern must be whole bars and fit the song.
  size_t stepsPerBar = size_t(song.beatsPerBar * stepsPerBeat);
  if (words.empty() || words.size() % stepsPerBar != 0)
    Fail(where, "the pattern has " + std::to_string(words.size()) + " steps, not a whole number of bars of " +
                    std::to_string(stepsPerBar));
  size_t patternBars = words.size() / stepsPerBar;
  if (size_t(song.bars) % patternBars != 0)
    Fail(where, "the pattern is " + std::to_string(patternBars) + " bars, which does not divide the song's " +
                    std::to_string(song.bars));
  std::vector<Step> pattern;
  for (size_t i = 0; i < words.size(); ++i) pattern.push_back(ParseStep(words[i], where, i));

  size_t total = size_t(song.bars) * stepsPerBar;
  std::vector<NoteEvent> events;
  for (size_t i = 0; i < total; ++i) {
    const Step& step = pattern[i % pattern.size()];
    if (step.kind == Step::Hit) {
      events.push_back({i, 1, step.frequencies, step.velocity});
    } else if (step.kind == Step::Tie && !events.empty() && events.back().step + events.back().length == i) {
      ++events.back().length;
    }
  }
  // Ties at the very start continue the song's last note across the loop point.
  size_t leading = 0;
  while (leading < pattern.size() && pattern[leading].kind == Step::Tie) ++leading;
  if (leading > 0 && !events.empty() && events.back().step + events.back().length == total)
    events.back().length += leading;
  if (!mix) return;

  // Patterns repeat, so each distinct sound (layer, pitch, length) is rendered once and mixed in where
  // it plays. Noise is seeded per track, so a drum hit is the same hit every time, as on a drum machine.
  using VoiceKey = std::tuple<const Layer*, double, double>;
  std::map<VoiceKey, std::vector<float>> voices;
  double stepSeconds = 60.0 / song.bpm / stepsPerBeat;
  Mix track{mix->channels, {}};
  // The loop and a few seconds of tails past its end, folded back in: made once, not grown note by note
  // (each growth copied the whole track and held both copies for a moment).
  track.data.reserve((loopFrames + size_t(4 * kRate)) * size_t(track.channels));
  for (const NoteEvent& event : events) {
    double time = double(event.step) * stepSeconds;
    double gate = instrument.gate > 0 ? instrument.gate : double(event.length) * stepSeconds;
    for (double frequency : event.frequencies) {
      for (const Layer& layer : instrument.layers) {
        VoiceKey key{&layer, frequency * octave, gate};
        auto voice = voices.find(key);
        if (voice == voices.end())
          voice =
              voices.emplace(key, RenderVoice(layer, frequency * octave, gate, uint32_t(index + 1))).first;
        MixVoice(voice->second, time + layer.start, gain * event.velocity * layer.gain, pan + layer.pan,
                 track);
      }
    }
  }
  FoldIntoLoop(track, loopFrames);
  if (echoBeats > 0)
    ApplyLoopedEcho(track, size_t(std::llround(echoBeats * 60.0 / song.bpm * kRate)), echoFeedback, echoMix,
                    echoTone);
  for (size_t i = 0; i < track.data.size(); ++i) mix->data[i] += track.data[i];
}

AudioClip RenderMusic(Fields& top, const std::string& source, bool samples) {
  Song song;
  song.bpm = top.Required("bpm", 30, 300);
  song.beatsPerBar = top.Integer("beatsPerBar", 4, 1, 16);
  song.stepsPerBeat = top.Integer("stepsPerBeat", 2, 1, 16);
  song.bars = top.Integer("bars", 0, 1, 512);
  if (song.bars == 0) Fail("", "'bars' is missing");
  double peak = top.Number("peak", -1, -40, 0);
  song.instruments = StandardInstruments();
  if (const json* list = top.Find("instruments")) {
    if (!list->is_object()) Fail("", "'instruments' must be an object of named instruments");
    for (auto it = list->begin(); it != list->end(); ++it)
      song.instruments[it.key()] = ParseInstrument(it.value(), "instrument '" + it.key() + "'");
  }
  if (const json* list = top.Find("phrases")) {
    if (!list->is_object()) Fail("", "'phrases' must be an object of named patterns");
    for (auto it = list->begin(); it != list->end(); ++it)
      song.phrases[it.key()] = PatternText(it.value(), "phrase '" + it.key() + "'", it.key());
  }
  const json* tracks = top.Find("tracks");
  if (!tracks->is_array() || tracks->empty() || tracks->size() > 16)
    Fail("", "'tracks' must be a list of 1 to 16 tracks");
  top.RejectUnknown();

  double loopSeconds = song.bars * song.beatsPerBar * 60.0 / song.bpm;
  if (loopSeconds > 300) Fail("", "the song is " + Num(loopSeconds) + " s long; 300 s at most");
  size_t loopFrames = size_t(std::llround(loopSeconds * kRate));
  AudioClip clip;
  clip.channels = 2;
  clip.sampleRate = Synth::kSampleRate;
  clip.lengthSeconds = float(loopSeconds);
  clip.loopable = true;
  if (!samples) {
    for (size_t i = 0; i < tracks->size(); ++i) RenderTrack((*tracks)[i], i, song, loopFrames, nullptr);
    return clip;
  }
  Mix mix{2, {}};
  mix.EnsureFrames(loopFrames);
  for (size_t i = 0; i < tracks->size(); ++i) RenderTrack((*tracks)[i], i, song, loopFrames, &mix);
  clip.samples = Finish(mix.data, peak, source);
  return clip;
}

std::optional<AudioClip> Make(const nlohmann::json& recipe, const std::string& name,
                              const std::string& source, bool samples) {
  try {
    Fields top(recipe, "");
    bool music = top.Has("tracks"), effect = top.Has("layers");
    if (music == effect)
      Fail("", music ? "has both 'layers' (an effect) and 'tracks' (music)"
                     : "has neither 'layers' (an effect) nor 'tracks' (music)");
    AudioClip clip = music ? RenderMusic(top, source, samples) : RenderEffect(top, source, samples);
    clip.name = name;
    return clip;
  } catch (const RecipeError& e) {
    Report(LogLevel::Error, "Audio recipe " + source + ": " + e.what());
  } catch (const nlohmann::json::exception& e) {
    Report(LogLevel::Error, "Audio recipe " + source + ": " + e.what());
  }
  return std::nullopt;
}

// Runs `make` collecting what it reports into `messages`.
template <class F>
auto Collecting(std::vector<LogEntry>& messages, F make) {
  std::vector<LogEntry>* outer = tMessages;
  tMessages = &messages;
  auto result = make();
  tMessages = outer;
  return result;
}

std::optional<AudioClip> Logging(const nlohmann::json& recipe, const std::string& name,
                                 const std::string& source, bool samples) {
  std::vector<LogEntry> messages;
  auto clip = Collecting(messages, [&] { return Make(recipe, name, source, samples); });
  for (const LogEntry& m : messages) Log::Write(m.level, m.message);
  return clip;
}

}  // namespace

std::optional<AudioClip> Synth::Render(const nlohmann::json& recipe, const std::string& name,
                                       const std::string& source) {
  return Logging(recipe, name, source, true);
}

std::optional<AudioClip> Synth::Render(const nlohmann::json& recipe, const std::string& name,
                                       const std::string& source, std::vector<LogEntry>& messages) {
  return Collecting(messages, [&] { return Make(recipe, name, source, true); });
}

std::optional<AudioClip> Synth::Describe(const nlohmann::json& recipe, const std::string& name,
                                         const std::string& source) {
  return Logging(recipe, name, source, false);
}

std::optional<AudioClip> Synth::RenderText(std::string_view text, const std::string& name,
                                           const std::string& source) {
  nlohmann::json recipe;
  try {
    recipe = nlohmann::json::parse(text, nullptr, true, true);
  } catch (const nlohmann::json::exception& e) {
    Log::Error("Audio recipe " + source + ": not valid JSON (" + e.what() + ")");
    return std::nullopt;
  }
  return Render(recipe, name, source);
}

}  // namespace sw
