// What the synthesizer costs, recipe by recipe: rendering each shipped effect (the audio device renders
// an effect on the main thread the first time it is heard, so each must stay well under a millisecond),
// rendering a song (done on a worker thread), and reading a song's recipe without rendering it (what the
// main thread pays when a song is first played).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/Synth.h"
#include "engine/platform/Files.h"

namespace {

nlohmann::json Recipe(const std::string& name) {
  auto text = sw::Files::ReadText(std::string(STORMWARD_ASSETS_DIR) + "/audio/" + name + ".json");
  return nlohmann::json::parse(text ? *text : "{}", nullptr, false, true);
}

void BM_RenderEffect(benchmark::State& state, const char* name) {
  auto recipe = Recipe(name);
  for (auto _ : state) benchmark::DoNotOptimize(sw::Synth::Render(recipe, name, name));
}

void BM_RenderSong(benchmark::State& state, const char* name) {
  auto recipe = Recipe(name);
  for (auto _ : state) benchmark::DoNotOptimize(sw::Synth::Render(recipe, name, name));
}

void BM_DescribeSong(benchmark::State& state, const char* name) {
  auto recipe = Recipe(name);
  for (auto _ : state) benchmark::DoNotOptimize(sw::Synth::Describe(recipe, name, name));
}

}  // namespace

BENCHMARK_CAPTURE(BM_RenderEffect, Click, "Click")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RenderEffect, Select, "Select")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RenderEffect, Typing, "Typing")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RenderEffect, PopUp, "PopUp")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RenderEffect, UISelect, "UISelect")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RenderEffect, UIPoint, "UIPoint")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RenderEffect, Beep, "Beep")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RenderEffect, CardPlace, "CardPlace")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RenderEffect, Coins, "Coins")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RenderEffect, Hit, "Hit")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RenderEffect, Shoot, "Shoot")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RenderEffect, StrongShoot, "StrongShoot")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RenderEffect, Health, "Health")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RenderSong, TitleScene, "TitleScene")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DescribeSong, TitleScene, "TitleScene")->Unit(benchmark::kMicrosecond);
