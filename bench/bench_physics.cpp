// One physics step with N moving trigger circles (radius 0.3, a Body each, walking at 1.5 units/s and
// turning back at the edges) spread over a 60 x 40 field, and 200 static trigger circles of radius 2
// (turret ranges, building areas) over the same field. The step includes moving the movers. Goal:
// under 5 ms at 10,000 movers, and linear in N.
//
// In a field of fixed size the overlaps grow with N squared (twice the movers, twice the neighbours
// each), so a second series keeps the crowd as dense as 1,000 movers and 200 statics in 60 x 40 and
// grows the field instead: that one shows the cost per collider. Also what one OverlapCircleAll
// costs (it looks at every collider, for exact current positions).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"
#include "support/Sim.h"

namespace {

struct Field {
  sw::Sim sim;
  float halfWidth = 30, halfHeight = 20;
  std::vector<sw::SceneObject*> movers;
  std::vector<sw::Vec2> velocities;

  // `grow`: the field's area and the statics grow with the movers (1,000 movers to 60 x 40).
  Field(int moverCount, bool grow) {
    int statics = 200;
    if (grow) {
      float scale = std::sqrt(float(moverCount) / 1000);
      halfWidth *= scale;
      halfHeight *= scale;
      statics = moverCount / 5;
    }
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> x(-halfWidth, halfWidth), y(-halfHeight, halfHeight),
        turn(0, 6.2832f);
    sw::World& world = sim.GetWorld();
    for (int i = 0; i < statics; ++i) {
      sw::SceneObject* o = world.CreateObject("Static");
      o->SetLocalPosition({x(rng), y(rng), 0});
      auto* c = o->AddComponent<sw::CircleCollider>();
      c->radius = 2;
      c->isTrigger = true;
    }
    for (int i = 0; i < moverCount; ++i) {
      sw::SceneObject* o = world.CreateObject("Mover");
      o->SetLocalPosition({x(rng), y(rng), 0});
      auto* c = o->AddComponent<sw::CircleCollider>();
      c->radius = 0.3f;
      c->isTrigger = true;
      o->AddComponent<sw::Body>();
      float a = turn(rng);
      movers.push_back(o);
      velocities.push_back(sw::Vec2{std::cos(a), std::sin(a)} * 1.5f);
    }
  }

  void Move(float dt) {
    for (size_t i = 0; i < movers.size(); ++i) {
      sw::Vec3 p = movers[i]->LocalPosition();
      sw::Vec2& v = velocities[i];
      p.x += v.x * dt;
      p.y += v.y * dt;
      if (p.x < -halfWidth || p.x > halfWidth) v.x = -v.x;
      if (p.y < -halfHeight || p.y > halfHeight) v.y = -v.y;
      movers[i]->SetLocalPosition(p);
    }
  }
};

void PhysicsSteps(benchmark::State& state, bool grow) {
  Field field(int(state.range(0)), grow);
  sw::World& world = field.sim.GetWorld();
  sw::Physics& physics = world.Get<sw::Physics>();
  physics.PhysicsStep(world);  // the first step begins every overlap at once; measure the steady ones
  for (auto _ : state) {
    field.Move(sw::Time::kFixedDeltaTime);
    physics.PhysicsStep(world);
  }
  state.SetComplexityN(state.range(0));
  state.counters["contacts"] = double(physics.ContactCount());
}

void BM_PhysicsStep(benchmark::State& state) { PhysicsSteps(state, false); }
void BM_PhysicsStepSameDensity(benchmark::State& state) { PhysicsSteps(state, true); }
BENCHMARK(BM_PhysicsStep)->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsStepSameDensity)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_OverlapCircleAll(benchmark::State& state) {
  Field field(int(state.range(0)), false);
  sw::Physics& physics = field.sim.GetWorld().Get<sw::Physics>();
  std::vector<sw::Collider*> found;
  for (auto _ : state) {
    physics.OverlapCircleAll({1, 2}, 3, found);
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["found"] = double(found.size());
}
BENCHMARK(BM_OverlapCircleAll)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
