// Values over time for animation clips and particles, written in data as [time, value] pairs in
// ascending time, or as one plain value that holds throughout:
//
//   "color": [[0, [1, 1, 1, 1]], [0.1, [1, 0.3, 0.3, 1]], [0.2, [1, 1, 1, 1]]]
//   "scale": [[0, 1], [0.1, [1.2, 0.8]]]          a number is a uniform scale
//   "sprite": [[0, "enemies/rat"], [0.15, "enemies/rat_step"]]
//   "color": "#ffffff80"                           the same all the time
//
// Numbers, vectors and colours are interpolated between keys; sprite names are stepped (a key holds
// until the next one). Before the first key the first value holds, after the last the last.
#pragma once
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/data/Declaration.h"

namespace sw {

template <class T>
struct Keyframes {
  std::vector<std::pair<float, T>> keys;

  bool Empty() const { return keys.empty(); }
  float EndTime() const { return keys.empty() ? 0 : keys.back().first; }

  // The key in force at `t` (stepped), or `fallback` when there are no keys.
  const T& Step(float t, const T& fallback) const {
    if (keys.empty()) return fallback;
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].first <= t) ++i;
    return keys[i].second;
  }

  // Interpolated at `t`, or `fallback` when there are no keys.
  T At(float t, const T& fallback) const requires(!std::is_same_v<T, Name>) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().first) return keys.front().second;
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
      const auto& [t0, v0] = keys[i];
      const auto& [t1, v1] = keys[i + 1];
      if (t < t1) return Mix(v0, v1, t1 > t0 ? (t - t0) / (t1 - t0) : 1.0f);
    }
    return keys.back().second;
  }

 private:
  static float Mix(float a, float b, float s) { return a + (b - a) * s; }
  static Vec2 Mix(Vec2 a, Vec2 b, float s) { return {Mix(a.x, b.x, s), Mix(a.y, b.y, s)}; }
  static Color Mix(Color a, Color b, float s) {
    return {Mix(a.r, b.r, s), Mix(a.g, b.g, s), Mix(a.b, b.b, s), Mix(a.a, b.a, s)};
  }
};

// One key value of a track; a scale may be one number.
template <class T>
inline T ReadKeyValue(const Json& j, LoadContext& ctx) {
  if constexpr (std::is_same_v<T, Vec2>) {
    if (j.is_number()) {
      float s = ReadFloat(j, ctx);
      return {s, s};
    }
  }
  T value{};
  ReadField(j, value, ctx);
  return value;
}

template <class T>
struct FieldCodec<Keyframes<T>> {
  static void Read(const Json& j, Keyframes<T>& out, LoadContext& ctx) {
    out.keys.clear();
    bool isTrack = j.is_array() && !j.empty() && j[0].is_array();
    if (!isTrack) {
      out.keys.emplace_back(0.0f, ReadKeyValue<T>(j, ctx));
      return;
    }
    for (const Json& key : j) {
      if (!key.is_array() || key.size() != 2 || !key[0].is_number())
        ctx.Fail("expected [time, value] pairs, got " + key.dump());
      float t = ReadFloat(key[0], ctx);
      if (!(t >= 0) || (!out.keys.empty() && t < out.keys.back().first))
        ctx.Fail("key times must be 0 or more and ascending, got " + key[0].dump());
      out.keys.emplace_back(t, ReadKeyValue<T>(key[1], ctx));
    }
  }
};

}  // namespace sw
