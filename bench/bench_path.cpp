// Even sampling of an authored-size path: 20 smooth segments, sampled every 0.1 units.
#include <benchmark/benchmark.h>

#include <cmath>

#include "game/enemies/PathBase.h"

namespace {

sw::PathBase TwentySegments() {
  sw::PathBase path(sw::Vec2(0, 0));
  path.SetAutoSetControlPoints(true);
  // i runs from 1 to 19, so the loop adds nineteen segments with x going 3, 5 and so on to 39,
  // while the sine keeps the path bending.
  for (int i = 1; i < 20; ++i) path.AddSegment({1.0f + 2.0f * float(i), 2.0f * std::sin(float(i))});
  return path;
}

void BM_CalculateEvenlySpacedPoints(benchmark::State& state) {
  // Built before the timed loop, so only the sampling is measured.
  const sw::PathBase path = TwentySegments();
  size_t points = 0;
  for (auto _ : state) {
    auto even = path.CalculateEvenlySpacedPoints(0.1f, 1);
    points = even.size();
    benchmark::DoNotOptimize(even.data());
  }
  state.counters["points"] = double(points);
  state.counters["segments"] = path.NumSegments();
}
BENCHMARK(BM_CalculateEvenlySpacedPoints);

}  // namespace
