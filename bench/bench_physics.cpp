// A level's busiest moment: N enemies (trigger circles of radius 0.3 with a Body, layer "enemy", whose
// mask leaves enemies out) walk one shared path of six segments at 1.5 units/s, spread along it and
// wrapping to its start, past 200 turrets (static trigger circles of radius 1.5, layer "turret") set
// along the path. Each turret keeps the enemies inside it in the order they came in (OnTriggerBegin and
// OnTriggerEnd) and turns to the first one every step. One frame: move the enemies, one physics step of
// 0.02 s, aim the turrets.
//
// The floor (FloorLevel) does the same work by hand over flat arrays: a grid of the turrets made once,
// each enemy's turrets from the last step, the same lists. BM_Turrets runs both, frame by frame, and
// reports each one's µs per frame and their ratio (engine_us, floor_us, ratio), after checking that
// both counted the same entries turret by turret. Goal: the engine within twice the floor at every N,
// and linear.
//
// BM_OverlapCircleAll: one query of radius 3 on the same scene, over every layer and over turrets only.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

#include "TurretGridFloor.h"
#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"
#include "support/Sim.h"

namespace {

using sw::Vec2;
constexpr float kStep = 0.02f, kSpeed = 1.5f, kEnemyRadius = 0.3f, kTurretRadius = 1.5f;
constexpr int kTurrets = 200;

struct Path {
  static constexpr std::array<Vec2, 7> kPoints{
      {{-24, -12}, {22, -12}, {22, -3}, {-22, -3}, {-22, 7}, {24, 7}, {24, 14}}};
  std::array<float, 7> at{};  // distance along the path at each point
  Path() {
    for (size_t i = 1; i < kPoints.size(); ++i)
      at[i] = at[i - 1] + Vec2::Distance(kPoints[i - 1], kPoints[i]);
  }
  float Length() const { return at.back(); }
  Vec2 Point(float s) const {
    size_t i = 1;
    while (i + 1 < at.size() && s > at[i]) ++i;
    float t = (s - at[i - 1]) / (at[i] - at[i - 1]);
    return kPoints[i - 1] + (kPoints[i] - kPoints[i - 1]) * t;
  }
  // Beside the path, alternately left and right, 0.5 to 1.5 away.
  Vec2 TurretPlace(int j) const {
    float s = Length() * (float(j) + 0.5f) / kTurrets;
    Vec2 ahead = (Point(std::min(s + 0.01f, Length())) - Point(s)).Normalized();
    float side = (j % 2 ? 1.0f : -1.0f) * (0.5f + 0.5f * float(j % 3));
    return Point(s) + Vec2{-ahead.y, ahead.x} * side;
  }
  void Walk(float& s) const {
    s += kSpeed * kStep;
    if (s >= Length()) s -= Length();
  }
};

class BenchTurret : public sw::Component {
 public:
  std::vector<sw::ObjectId> inside;  // in the order they came in
  int begins = 0;
  void OnTriggerBegin(sw::Collider& other) override {
    inside.push_back(other.Object().Id());
    ++begins;
  }
  void OnTriggerEnd(sw::Collider& other) override {
    auto it = std::find(inside.begin(), inside.end(), other.Object().Id());
    if (it != inside.end()) inside.erase(it);
  }
  void Aim() {
    if (inside.empty()) return;
    if (sw::SceneObject* first = GetWorld().Resolve(inside.front())) {
      Vec2 d = first->Position().XY() - Object().Position().XY();
      Object().SetLocalRotation(std::atan2(d.y, d.x) * sw::kRadToDeg);
    }
  }
};

struct EngineLevel {
  sw::Sim sim;
  Path path;
  std::vector<float> walked;
  std::vector<sw::SceneObject*> enemies;
  std::vector<BenchTurret*> turrets;

  explicit EngineLevel(int n) {
    sw::World& world = sim.GetWorld();
    auto& layers = sw::CollisionLayers::Global();
    for (int j = 0; j < kTurrets; ++j) {
      sw::SceneObject* o = world.CreateObject("Turret");
      o->SetLocalPosition({path.TurretPlace(j), 0});
      auto* c = o->AddComponent<sw::CircleCollider>();
      c->radius = kTurretRadius;
      c->isTrigger = true;
      c->layer = layers.Layer("turret");
      c->mask = layers.Mask({"enemy"});
      turrets.push_back(o->AddComponent<BenchTurret>());
    }
    for (int i = 0; i < n; ++i) {
      walked.push_back(path.Length() * float(i) / float(n));
      sw::SceneObject* o = world.CreateObject("Enemy");
      o->SetLocalPosition({path.Point(walked.back()), 0});
      auto* c = o->AddComponent<sw::CircleCollider>();
      c->radius = kEnemyRadius;
      c->isTrigger = true;
      c->layer = layers.Layer("enemy");
      c->mask = layers.Mask({"turret", "building", "area", "projectile", "base"});
      o->AddComponent<sw::Body>();
      enemies.push_back(o);
    }
  }
  void Frame() {
    for (size_t i = 0; i < enemies.size(); ++i) {
      path.Walk(walked[i]);
      enemies[i]->SetLocalPosition({path.Point(walked[i]), 0});
    }
    sim.GetWorld().Get<sw::Physics>().PhysicsStep(sim.GetWorld());
    for (BenchTurret* t : turrets) t->Aim();
  }
};

// The same by hand.
struct FloorLevel {
  // As the engine's cells for these turrets: it suits both best.
  static constexpr float kCell = 1.5f * kTurretRadius;
  Path path;
  std::vector<float> walked;
  std::vector<Vec2> at;
  std::vector<float> turretAngle;
  TurretGridFloor grid;

  static std::vector<Vec2> TurretPlaces(const Path& path) {
    std::vector<Vec2> places;
    for (int j = 0; j < kTurrets; ++j) places.push_back(path.TurretPlace(j));
    return places;
  }

  explicit FloorLevel(int n)
      : walked(size_t(n)),
        at(size_t(n)),
        turretAngle(kTurrets),
        grid(TurretPlaces(path), kTurretRadius, kCell, size_t(n)) {
    for (int i = 0; i < n; ++i) {
      walked[size_t(i)] = path.Length() * float(i) / float(n);
      at[size_t(i)] = path.Point(walked[size_t(i)]);
    }
  }

  void Frame() {
    for (size_t i = 0; i < at.size(); ++i) {
      path.Walk(walked[i]);
      at[i] = path.Point(walked[i]);
    }
    for (uint32_t i = 0; i < at.size(); ++i) grid.Moved(i, at[i], kEnemyRadius);
    for (size_t t = 0; t < kTurrets; ++t)
      if (!grid.inside[t].empty()) {
        Vec2 d = at[grid.inside[t].front()] - grid.turretAt[t];
        turretAngle[t] = std::atan2(d.y, d.x) * sw::kRadToDeg;
      }
  }
};

// The first frames begin every overlap at once: both measure the steady ones after them. Frames of the
// two alternate, each timed on its own, so that a busy machine slows both alike.
void BM_Turrets(benchmark::State& state) {
  const int n = int(state.range(0));
  EngineLevel engine(n);
  FloorLevel floor(n);
  for (int f = 0; f < 10; ++f) {
    engine.Frame();
    floor.Frame();
  }
  using Clock = std::chrono::steady_clock;
  Clock::duration engineTime{}, floorTime{};
  bool engineFirst = true;
  for (auto _ : state) {
    auto t0 = Clock::now();
    engineFirst ? engine.Frame() : floor.Frame();
    auto t1 = Clock::now();
    engineFirst ? floor.Frame() : engine.Frame();
    auto t2 = Clock::now();
    engineTime += engineFirst ? t1 - t0 : t2 - t1;
    floorTime += engineFirst ? t2 - t1 : t1 - t0;
    engineFirst = !engineFirst;
  }
  int64_t begins = 0;
  for (int j = 0; j < kTurrets; ++j) {
    begins += engine.turrets[size_t(j)]->begins;
    if (engine.turrets[size_t(j)]->begins != floor.grid.begins[size_t(j)]) {
      state.SkipWithError("the engine and the floor counted different entries");
      return;
    }
  }
  auto perFrame = [&](Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count() / double(state.iterations());
  };
  state.counters["engine_us"] = perFrame(engineTime);
  state.counters["floor_us"] = perFrame(floorTime);
  state.counters["ratio"] = perFrame(engineTime) / perFrame(floorTime);
  state.counters["contacts"] = double(engine.sim.GetWorld().Get<sw::Physics>().ContactCount());
  state.counters["begins"] = double(begins);
}
BENCHMARK(BM_Turrets)->Arg(100)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_OverlapCircleAll(benchmark::State& state, bool turretsOnly) {
  EngineLevel level(int(state.range(0)));
  level.Frame();
  sw::Physics& physics = level.sim.GetWorld().Get<sw::Physics>();
  sw::CollisionMask mask = turretsOnly ? sw::CollisionLayers::Global().Mask({"turret"}) : sw::CollisionMask{};
  std::vector<sw::Collider*> found;
  for (auto _ : state) {
    physics.OverlapCircleAll({1, -3}, 3, found, mask);
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["found"] = double(found.size());
}
BENCHMARK_CAPTURE(BM_OverlapCircleAll, every_layer, false)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OverlapCircleAll, turrets_only, true)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
