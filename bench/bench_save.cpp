// The progress records on disk: SaveLevel (18 keys, the whole file rewritten through a temporary file,
// flushed and renamed) followed by LoadLevel (the file read and parsed again), as every completed step
// of the story does. The data folder is the Sim's temporary one, so the number includes that disk's
// flush; LoadLevel alone is measured too.
#include <benchmark/benchmark.h>

#include "game/persistence/SaveManager.h"
#include "support/Sim.h"

namespace {

constexpr const char* kManagers =
    R"({"objects": [{"name": "Managers", "components": [{"type": "SaveManager"}]}]})";

void BM_SaveLevelLoadLevel(benchmark::State& state) {
  sw::Sim sim;
  sim.LoadJson(kManagers);
  sw::SaveManager* save = sw::SaveManager::Instance();
  save->Init();
  for (auto _ : state) {
    save->IsLevelOneEnd = !save->IsLevelOneEnd;
    save->LevelOneStar = save->LevelOneStar % 3 + 1;
    save->SaveLevel();
    save->LoadLevel();
  }
  benchmark::DoNotOptimize(save->IsLevelOneEnd);
}
BENCHMARK(BM_SaveLevelLoadLevel)->Unit(benchmark::kMicrosecond);

void BM_LoadLevel(benchmark::State& state) {
  sw::Sim sim;
  sim.LoadJson(kManagers);
  sw::SaveManager* save = sw::SaveManager::Instance();
  save->Init();
  save->SaveLevel();
  for (auto _ : state) {
    save->LoadLevel();
    benchmark::DoNotOptimize(save->IsAngel);
  }
}
BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
