// The first level at its busiest, as the level controller runs it.
//
// BM_LevelOneBusiest: the shipped LevelOne after the title, the introduction passed with a right click and
// the level clock past the last release, so every enemy is out: the spawners' thirteen rats and the
// level's three (too tough to die, turned back before the base so that none arrives). One building of
// each kind on the land and the pond, with more guns and stations: sixteen, six of them guns. With the deck
// 7, 10 and 2, skill 7 is cast again every 3.4 s (its pulses hit every enemy). One frame of 1/60 s.
// Counters: the enemies out, the guns with a target, the pulses cast during the run.
#include <benchmark/benchmark.h>

#include <fstream>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "game/building/BuildingTypeListSO.h"
#include "game/cards/ReadId.h"
#include "game/cards/SkillGhost.h"
#include "game/defence/HealthSystem.h"
#include "game/defence/Turret.h"
#include "game/enemies/PathFollower.h"
#include "game/levels/LevelOneController.h"
#include "game/persistence/PlayerCardFile.h"
#include "support/Sim.h"

namespace {

using sw::Vec2;

void BM_LevelOneBusiest(benchmark::State& state) {
  sw::Sim sim;
  sim.Boot();
  {
    std::ofstream deck(sw::PlayerCardFile::Path());
    deck << "card,7,1,2\ncard,10,1,2\ncard,2,1,2\n";
  }
  sim.Load("LevelOne");
  sim.Frames(2);
  sim.TapScreen({960, 540}, 1);  // past the introduction

  auto list = sw::BuildingTypeListSO::Load(sim.GetWorld());
  auto make = [&](const char* type, Vec2 at) {
    for (auto& t : list->list)
      if (t->nameString == type) sim->Instantiate(t->buildingTemplate, sw::Vec3(at, 1));
  };
  make("Turret", {0, 0.9f});
  make("Turret", {-7, 0});
  make("Turret", {4.6f, 2.9f});
  make("MachineGun", {-1.5f, 2.2f});
  make("Cannon", {1.5f, 2.2f});
  make("MachineGun", {6.6f, 3.6f});
  make("SolarStation", {-8.4f, -1.5f});
  make("SolarStation", {-7, -1.5f});
  make("WindStation", {-5.6f, -1.5f});
  make("ClimateRegulator", {1.2f, -2.6f});
  make("WaterCollector", {5.3f, -1.8f});
  make("DefenseHolder", {2.6f, -2.6f});
  make("ShootCenter", {3.8f, -2.6f});
  make("WasteRecycler", {-8.4f, -0.4f});
  make("WindStation", {-7, -0.4f});
  make("SolarStation", {-5.6f, -0.4f});

  // Every enemy out: the spawners emptied, the level's rats released; none may die or arrive.
  auto* level = sim->FindFirst<sw::LevelOneController>();
  std::vector<sw::PathFollower*> walkers;
  auto hold = [&] {
    for (sw::SceneObject* o : sim->FindAllWithTag("Enemy")) {
      auto* health = o->GetComponent<sw::HealthSystem>();
      if (health->healthAmountMax < (1 << 29)) health->SetHealthAmountMax(1 << 30, true);
    }
    for (sw::PathFollower* w : walkers)
      if (w->segmentIndex >= 4) w->segmentIndex = -1, w->t = 1;
  };
  for (int f = 0; f < 60 * 50; ++f) {
    if (f % 30 == 0) {
      walkers.clear();
      sim->FindAll(walkers);
    }
    sim.Frames(1);
    hold();
  }
  walkers.clear();
  sim->FindAll(walkers);

  // Skill 7 on its button, cast again whenever its pulses are done.
  sw::SkillGhost* caster = sim->FindFirst<sw::SkillGhost>();
  sw::SceneObject* seven = nullptr;
  for (const char* slot : {"SkillBar/Skill0", "SkillBar/Skill1", "SkillBar/Skill2"})
    if (sw::SceneObject* b = sim.Find(slot); b && b->GetComponent<sw::ReadId>()->id == 7) seven = b;
  int casts = 0, frame = 0;
  auto cast = [&] {
    if (!caster || !seven) return;
    seven->GetComponent<sw::Image>()->fillAmount = 1;
    caster->SkillShoot(seven);
    ++casts;
  };

  int firing = 0;
  std::vector<sw::Turret*> guns;
  sim->FindAll(guns);
  for (sw::Turret* g : guns) firing += g->CurrentEnemyTarget ? 1 : 0;
  for (auto _ : state) {
    if (frame++ % 204 == 0) cast();
    sim.Frames(1);
    hold();
  }
  state.counters["enemies"] = double(sim->FindAllWithTag("Enemy").size());
  state.counters["guns_with_target"] = firing;
  state.counters["casts"] = casts;
  state.counters["level_time"] = level ? level->timer : -1;
}
BENCHMARK(BM_LevelOneBusiest)->Unit(benchmark::kMicrosecond);

}  // namespace
