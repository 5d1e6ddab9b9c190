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
  static constexpr float kCell =
      1.5f * kTurretRadius;                // as the engine's for these turrets: it suits both best
  static constexpr int kMostTurrets = 16;  // an enemy is inside a few at most
  Path path;
  std::vector<float> walked;
  std::vector<Vec2> at;
  std::vector<Vec2> turretAt;
  std::vector<float> turretAngle;
  std::vector<std::vector<uint32_t>> inside;
  std::vector<int> begins;
  // The turrets' grid, made once: each turret in every cell its box touches.
  int originX = 0, originY = 0, width = 0, height = 0;
  std::vector<uint32_t> cellStart, cellTurrets;
  // Each enemy's turrets, sorted, as of the last step.
  std::vector<std::array<uint32_t, kMostTurrets>> was;
  std::vector<uint8_t> wasCount;

  explicit FloorLevel(int n)
      : walked(size_t(n)),
        at(size_t(n)),
        turretAngle(kTurrets),
        inside(kTurrets),
        begins(kTurrets),
        was(size_t(n)),
        wasCount(size_t(n)) {
    for (int i = 0; i < n; ++i) {
      walked[size_t(i)] = path.Length() * float(i) / float(n);
      at[size_t(i)] = path.Point(walked[size_t(i)]);
    }
    for (int j = 0; j < kTurrets; ++j) turretAt.push_back(path.TurretPlace(j));
    auto cellOf = [](float v) { return int(std::floor(v / kCell)); };
    int x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
    for (Vec2 t : turretAt) {
      x0 = std::min(x0, cellOf(t.x - kTurretRadius));
      y0 = std::min(y0, cellOf(t.y - kTurretRadius));
      x1 = std::max(x1, cellOf(t.x + kTurretRadius));
      y1 = std::max(y1, cellOf(t.y + kTurretRadius));
    }
    originX = x0, originY = y0, width = x1 - x0 + 1, height = y1 - y0 + 1;
    std::vector<std::vector<uint32_t>> cells(size_t(width * height));
    for (uint32_t j = 0; j < kTurrets; ++j)
      for (int y = cellOf(turretAt[j].y - kTurretRadius); y <= cellOf(turretAt[j].y + kTurretRadius); ++y)
        for (int x = cellOf(turretAt[j].x - kTurretRadius); x <= cellOf(turretAt[j].x + kTurretRadius); ++x)
          cells[size_t((y - originY) * width + (x - originX))].push_back(j);
    for (auto& c : cells) {
      cellStart.push_back(uint32_t(cellTurrets.size()));
      cellTurrets.insert(cellTurrets.end(), c.begin(), c.end());
    }
    cellStart.push_back(uint32_t(cellTurrets.size()));
  }

  void Frame() {
    for (size_t i = 0; i < at.size(); ++i) {
      path.Walk(walked[i]);
      at[i] = path.Point(walked[i]);
    }
    auto cellOf = [](float v) { return int(std::floor(v / kCell)); };
    const float reach = kTurretRadius + kEnemyRadius;
    for (uint32_t i = 0; i < at.size(); ++i) {
      const Vec2 p = at[i];
      std::array<uint32_t, kMostTurrets> now;
      int count = 0;
      int cx0 = std::max(cellOf(p.x - kEnemyRadius), originX),
          cx1 = std::min(cellOf(p.x + kEnemyRadius), originX + width - 1);
      int cy0 = std::max(cellOf(p.y - kEnemyRadius), originY),
          cy1 = std::min(cellOf(p.y + kEnemyRadius), originY + height - 1);
      for (int y = cy0; y <= cy1; ++y)
        for (int x = cx0; x <= cx1; ++x) {
          size_t cell = size_t((y - originY) * width + (x - originX));
          for (uint32_t k = cellStart[cell]; k < cellStart[cell + 1]; ++k) {
            uint32_t t = cellTurrets[k];
            if ((turretAt[t] - p).LengthSquared() <= reach * reach && count < kMostTurrets &&
                std::find(now.begin(), now.begin() + count, t) == now.begin() + count)
              now[size_t(count++)] = t;
          }
        }
      std::sort(now.begin(), now.begin() + count);
      // Against last step's: both sorted.
      const auto& before = was[i];
      int a = 0, b = 0, n = wasCount[i];
      while (a < n || b < count) {
        if (b == count || (a < n && before[size_t(a)] < now[size_t(b)])) {
          auto& list = inside[before[size_t(a++)]];
          list.erase(std::find(list.begin(), list.end(), i));
        } else if (a == n || now[size_t(b)] < before[size_t(a)]) {
          inside[now[size_t(b)]].push_back(i);
          ++begins[now[size_t(b++)]];
        } else {
          ++a, ++b;
        }
      }
      was[i] = now;
      wasCount[i] = uint8_t(count);
    }
    for (size_t t = 0; t < kTurrets; ++t)
      if (!inside[t].empty()) {
        Vec2 d = at[inside[t].front()] - turretAt[t];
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
    if (engine.turrets[size_t(j)]->begins != floor.begins[size_t(j)]) {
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
