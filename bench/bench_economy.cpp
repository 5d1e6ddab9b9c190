// The economy at a level's busiest: a frame with N buildings standing (each re-finds every sell panel,
// counts its timer and draws its bars) while the ghost judges the spot under the pointer, and the price
// check of one placement (CanAfford and SpendResource each reload the progress record from its file).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/data/Assets.h"
#include "engine/render/Camera.h"
#include "game/building/BuildingManager.h"
#include "game/building/CursorManager.h"
#include "game/building/ResourceManager.h"
#include "game/persistence/SaveManager.h"
#include "support/Sim.h"

namespace {

constexpr const char* kLevel = R"({"objects": [
  {"name": "Resources", "components": [{"type": "ResourceManager"}]},
  {"name": "Builder", "components": [{"type": "BuildingManager"}]},
  {"template": "buildings/BuildingGhost"},
  {"name": "Land", "tag": "PLACE", "components": [{"type": "BoxCollider", "size": [18, 10]}, {"type": "PlaceArea"}]}]})";

void StartLevel(sw::Sim& sim) {
  for (const char* name : {"managers/AudioManager", "managers/SaveManager", "managers/CursorManager"})
    sim->KeepAcrossLoads(sim->Instantiate(sim->GetAssets().LoadTemplate(name)));
  sw::SaveManager::Instance()->Init();
  sim.LoadJson(kLevel, "LevelSix");
  sim.Frames(1);
}

void BM_BuiltUpFrame(benchmark::State& state) {
  sw::Sim sim;
  StartLevel(sim);
  auto list = sw::BuildingManager::Instance()->buildingTypeList;
  const char* kinds[] = {"SolarStation", "WindStation", "ClimateRegulator", "Turret"};
  int n = int(state.range(0));
  for (int i = 0; i < n; ++i) {
    for (auto& type : list->list)
      if (type->nameString == kinds[i % 4])
        sim->Instantiate(type->buildingTemplate,
                         sw::Vec3(-8.0f + float(i % 12) * 1.4f, -4.0f + float(i / 12) * 1.6f, 1));
  }
  sw::CursorManager::isSellOpen = true;
  sw::BuildingManager::Instance()->SetActiveBuildingType(list->list[0].get());
  sim.GetInput().MoveMouse(sw::Camera::WorldToScreen({0.7f, 0.8f, 0}).XY());
  sim.Frames(30);
  for (auto _ : state) sim.Frames(1);
}
BENCHMARK(BM_BuiltUpFrame)->Arg(20)->Arg(60)->Unit(benchmark::kMicrosecond);

void BM_PlacementPriceCheck(benchmark::State& state) {
  sw::Sim sim;
  StartLevel(sim);
  sw::ResourceManager* resources = sw::ResourceManager::Instance();
  const sw::ResourceAmonut& cost =
      sw::BuildingManager::Instance()->buildingTypeList->list[0]->constructResourceArray;
  for (auto _ : state) {
    if (resources->CanAfford(cost)) resources->SpendResource(cost);
    resources->AddResource(cost.resourceType.get(), cost.amonut);
  }
}
BENCHMARK(BM_PlacementPriceCheck)->Unit(benchmark::kMicrosecond);

}  // namespace
