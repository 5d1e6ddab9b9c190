// Singleton<T>::Instance is a type-index lookup on every read: what one read costs in a scene of 1,000
// objects, with the manager found (in the middle of the scene) and with no manager at all.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/data/Declaration.h"
#include "game/services/EventManager.h"
#include "game/services/GameManager.h"

namespace {

class Filler : public sw::Component {};

void FillScene(sw::World& world, int objects) {
  for (int i = 0; i < objects; ++i) {
    sw::SceneObject* o = world.CreateObject("Object " + std::to_string(i));
    o->AddComponent<Filler>();
    if (i == objects / 2) o->AddComponent<sw::GameManager>();
  }
}

void BM_SingletonInstance(benchmark::State& state) {
  sw::World world;
  FillScene(world, 1000);
  for (auto _ : state) benchmark::DoNotOptimize(sw::GameManager::Instance());
  state.counters["objects"] = double(world.ObjectCount());
}
BENCHMARK(BM_SingletonInstance);

void BM_SingletonInstanceAbsent(benchmark::State& state) {
  sw::World world;
  FillScene(world, 1000);
  for (auto _ : state) benchmark::DoNotOptimize(sw::EventManager::Instance());
}
BENCHMARK(BM_SingletonInstanceAbsent);

}  // namespace
