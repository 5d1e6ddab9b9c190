// A level played through, frame by frame: what one frame of the game costs the main thread (rules,
// physics, and building every draw into the null backend) and what it asks of the GPU.
//
// BM_PlayedLevel/<Level>: the level's play plan (tests/play/plans) from its first frame (the introduction
// ended with a right click) to the success panel at double speed, as the balance tests play it (so each
// frame moves the level on by two frames' worth, the harder case), each World::Frame timed. The busiest minute is the 3600 frames with the most draw calls between
// them (the most on screen), from after the level's first second (all of the rest when the level is won
// sooner). Counters, over that minute:
//   p50_us, p99_us, max_us  the frame's own time (pin the run to one core: scripts/budget-figures does);
//   max_at_s                when the worst frame came (seconds of frames from the level's first);
//   over4ms                 its frames over 4 ms;
//   draws_p50, draws_max    draw calls a frame;
//   changes_p50, changes_max  of those, calls with another texture than the call before (what a backend
//                           that batches runs of one texture would issue);
//   first_second_max_us     the longest frame of the level's first second (loading), outside the minute.
//   level_s                 the seconds played, from the first frame to the success panel.
// The game's default size (the headless backend has no other).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "support/Player.h"

namespace {

struct FrameFigure {
  double us;
  int draws;
  int changes;
};

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

void BM_PlayedLevel(benchmark::State& state, const char* level) {
  for (auto _ : state) {
    sw::Sim sim;
    sw::Player player(sim);
    if (!player.StartLevel(level)) {
      state.SkipWithError("no level controller");
      return;
    }
    auto& render = sim->Get<sw::RenderSystem>();
    auto* backend = dynamic_cast<sw::NullRenderBackend*>(&render.Backend());
    std::vector<FrameFigure> frames;
    frames.reserve(60 * 600);
    sim.ObserveFrames([&](std::chrono::nanoseconds t) {
      frames.push_back({double(t.count()) / 1000.0, backend ? backend->DrawCalls() : 0,
                        backend ? backend->TextureChanges() : 0});
    });
    sim.TapScreen({960, 540}, 1);  // a right click ends the introduction
    sim.Frames(1);
    if (!player.SetSpeed("Fast")) {
      state.SkipWithError("no speed panel");
      return;
    }
    std::string problem;
    if (!player.PlayPlan(sw::Player::ReadPlan(level), problem)) {
      state.SkipWithError(("the plan failed: " + problem).c_str());
      return;
    }
    sim.ObserveFrames({});

    const size_t first = 60, window = 60 * 60;
    double firstSecond = 0;
    for (size_t i = 0; i < std::min(first, frames.size()); ++i) firstSecond = std::max(firstSecond, frames[i].us);
    size_t best = first;
    if (frames.size() > first + window) {
      long sum = 0, most = 0;
      for (size_t i = first; i < first + window; ++i) sum += frames[i].draws;
      most = sum;
      for (size_t i = first + window; i < frames.size(); ++i) {
        sum += frames[i].draws - frames[i - window].draws;
        if (sum > most) most = sum, best = i - window + 1;
      }
    }
    std::vector<double> us, draws, changes;
    int over4 = 0;
    size_t worst = best;
    for (size_t i = best; i < std::min(frames.size(), best + window); ++i) {
      if (frames[i].us > frames[worst].us) worst = i;
      us.push_back(frames[i].us);
      draws.push_back(frames[i].draws);
      changes.push_back(frames[i].changes);
      over4 += frames[i].us > 4000;
    }
    state.counters["frames"] = double(us.size());
    state.counters["level_s"] = double(frames.size()) / 60.0;
    state.counters["minute_from_s"] = double(best) / 60.0;
    state.counters["p50_us"] = Percentile(us, 0.5);
    state.counters["p99_us"] = Percentile(us, 0.99);
    state.counters["max_us"] = Percentile(us, 1);
    state.counters["max_at_s"] = double(worst) / 60.0;
    state.counters["over4ms"] = over4;
    state.counters["draws_p50"] = Percentile(draws, 0.5);
    state.counters["draws_max"] = Percentile(draws, 1);
    state.counters["changes_p50"] = Percentile(changes, 0.5);
    state.counters["changes_max"] = Percentile(changes, 1);
    state.counters["first_second_max_us"] = firstSecond;
  }
}

}  // namespace

BENCHMARK_CAPTURE(BM_PlayedLevel, LevelOne, "LevelOne")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_PlayedLevel, LevelSix, "LevelSix")->Iterations(1)->Unit(benchmark::kSecond);
