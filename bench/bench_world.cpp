// The engine's own cost of one frame with 1,000 active objects whose OnFrame each does one tag lookup
// and one component-type lookup, as the game's components poll every frame. Goal: under 0.2 ms.
#include <benchmark/benchmark.h>

#include "support/Sim.h"

namespace {

class Target : public sw::Component {};

class Seeker : public sw::Component {
 public:
  void OnFrame() override {
    found += GetWorld().FindWithTag("base") != nullptr;
    found += GetWorld().FindFirst<Target>() != nullptr;
  }
  static inline int64_t found = 0;
};

void BM_FrameWith1000Seekers(benchmark::State& state) {
  sw::Sim sim;
  sw::World& world = sim.GetWorld();
  for (int i = 0; i < 20; ++i)
    world.CreateObject("Tagged " + std::to_string(i))->SetTag(i % 2 ? "base" : "enemy");
  world.CreateObject("Target")->AddComponent<Target>();
  for (int i = 0; i < 1000; ++i) world.CreateObject("Seeker " + std::to_string(i))->AddComponent<Seeker>();
  sim.Frames(2);  // the OnStarts are behind us
  Seeker::found = 0;
  for (auto _ : state) world.Frame(sw::Sim::kFrameStep);
  benchmark::DoNotOptimize(Seeker::found);
  state.counters["lookups/frame"] = double(Seeker::found) / double(state.iterations());
  state.counters["objects"] = double(world.ObjectCount());
}
BENCHMARK(BM_FrameWith1000Seekers)->Unit(benchmark::kMicrosecond);

}  // namespace
