// Small measurements of rendered clips for the audio tests.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace sw::audiotest {

inline int Peak(const AudioClip& clip) {
  int peak = 0;
  for (int16_t s : clip.samples) peak = std::max(peak, std::abs(int(s)));
  return peak;
}

// One channel of the clip from `from` to `to` seconds, as -1..1.
inline std::vector<double> Window(const AudioClip& clip, double from, double to, int channel = 0) {
  std::vector<double> out;
  int first = int(from * clip.sampleRate), last = std::min(clip.Frames(), int(to * clip.sampleRate));
  for (int i = first; i < last; ++i)
    out.push_back(clip.samples[size_t(i * clip.channels + channel)] / 32768.0);
  return out;
}

inline double Rms(const std::vector<double>& x) {
  double sum = 0;
  for (double v : x) sum += v * v;
  return x.empty() ? 0 : std::sqrt(sum / double(x.size()));
}

inline int RisingZeroCrossings(const std::vector<double>& x) {
  int n = 0;
  for (size_t i = 1; i < x.size(); ++i) n += x[i - 1] < 0 && x[i] >= 0;
  return n;
}

// The strength of one frequency in the window (Goertzel), scaled like an amplitude.
inline double Strength(const std::vector<double>& x, double frequency, int sampleRate) {
  double w = 2 * M_PI * frequency / sampleRate, c = 2 * std::cos(w), s1 = 0, s2 = 0;
  for (double v : x) {
    double s0 = v + c * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  return 2 * std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - c * s1 * s2)) / double(x.size());
}

}  // namespace sw::audiotest
