// The first level under load.
//
// BM_LevelOneStress: N rats made from the shipped template (their circle set to radius 0.3, 1.5
// units/s) walk a six-segment "GroundPath" with the real PathFollower, past 200 guns' reaches (circles
// of radius 1.5 with the real Turret: enemies kept in entry order, the first one aimed at, no shooting).
// A rat that walked the whole path starts it again. One engine frame of 0.02 s, so one physics step.
// The floor (Floor) does the same by hand over flat arrays: the same Bezier walk, a grid of the reaches
// made once, each rat's reaches of the last step, the lists in entry order, the same turn. Frames of
// the two alternate and are timed apart, so a busy machine slows both alike; the counters give each
// one's µs per frame and their ratio, and how many rats stood in a reach at the end on both sides.
//
// BM_LevelOneBattle: the shipped LevelOne after the title, 30 rats walking (too tough to die), 20
// buildings of which 6 guns are firing: one frame of 1/60 s.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <queue>
#include <string>
#include <vector>

#include "TurretGridFloor.h"
#include "engine/core/Math.h"
#include "engine/data/Assets.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/CollisionLayers.h"
#include "engine/physics/Physics.h"
#include "game/building/BuildingTypeListSO.h"
#include "game/defence/HealthSystem.h"
#include "game/defence/Turret.h"
#include "game/enemies/PathCreator.h"
#include "game/enemies/PathFollower.h"
#include "support/Sim.h"

namespace {

using sw::Vec2;
constexpr float kStep = 0.02f, kSpeed = 1.5f, kRatRadius = 0.3f, kReach = 1.5f;
constexpr int kGuns = 200, kSegments = 6;

// Six straight segments written as cubics (controls at thirds), so both sides walk at an even pace.
struct StressPath {
  static constexpr std::array<Vec2, kSegments + 1> kCorners{
      {{-24, -12}, {22, -12}, {22, -3}, {-22, -3}, {-22, 7}, {24, 7}, {24, 14}}};
  std::array<std::array<Vec2, 4>, kSegments> segment{};
  std::array<float, kSegments + 1> at{};
  StressPath() {
    for (int s = 0; s < kSegments; ++s) {
      Vec2 a = kCorners[size_t(s)], d = kCorners[size_t(s + 1)];
      segment[size_t(s)] = {a, a + (d - a) * (1.0f / 3), a + (d - a) * (2.0f / 3), d};
      at[size_t(s + 1)] = at[size_t(s)] + Vec2::Distance(a, d);
    }
  }
  std::string Json() const {
    std::string points;
    for (int s = 0; s < kSegments; ++s)
      for (int k = s == 0 ? 0 : 1; k < 4; ++k) {
        Vec2 p = segment[size_t(s)][size_t(k)];
        if (!points.empty()) points += ',';
        points += '[';
        points += std::to_string(p.x);
        points += ',';
        points += std::to_string(p.y);
        points += ']';
      }
    std::string json = R"({"objects": [{"name": "GroundPath", "components": [{"type": "PathCreator", )";
    json += R"("pathBase": {"points": [)";
    json += points;
    json += R"(], "isClosed": false, "autoSetControlPoints": false}}]}]})";
    return json;
  }
  Vec2 Point(float s) const {
    int i = 0;
    while (i + 1 < kSegments && s > at[size_t(i + 1)]) ++i;
    float t = (s - at[size_t(i)]) / (at[size_t(i + 1)] - at[size_t(i)]);
    return kCorners[size_t(i)] + (kCorners[size_t(i + 1)] - kCorners[size_t(i)]) * t;
  }
  // Beside the path, alternately left and right, 0.5 to 1.5 away.
  Vec2 GunPlace(int j) const {
    float s = at.back() * (float(j) + 0.5f) / kGuns;
    Vec2 ahead = (Point(std::min(s + 0.01f, at.back())) - Point(s)).Normalized();
    float side = (j % 2 ? 1.0f : -1.0f) * (0.5f + 0.5f * float(j % 3));
    return Point(s) + Vec2{-ahead.y, ahead.x} * side;
  }
};

// Where rat i of n starts: its segment and the share of it already walked.
void StartOf(int i, int n, int& segmentIndex, float& t) {
  float share = float(kSegments) * float(i) / float(n);
  segmentIndex = std::min(int(share), kSegments - 1);
  t = share - float(segmentIndex);
}

struct Engine {
  sw::Sim sim;
  StressPath path;
  std::vector<sw::PathFollower*> walkers;
  std::vector<sw::Turret*> guns;
  struct Due {
    int64_t frame;
    int rat;
    bool operator>(const Due& o) const { return frame > o.frame; }
  };
  std::priority_queue<Due, std::vector<Due>, std::greater<Due>> due;  // the rats to look at, soonest first
  int64_t frame = 0;

  explicit Engine(int n) {
    sim.LoadJson(path.Json(), "Stress");
    sw::World& world = sim.GetWorld();
    auto& layers = sw::CollisionLayers::Global();
    for (int j = 0; j < kGuns; ++j) {
      sw::SceneObject* o = world.CreateObject("Gun");
      o->SetLocalPosition({path.GunPlace(j), 1});
      auto* c = o->AddComponent<sw::CircleCollider>();
      c->radius = kReach;
      c->isTrigger = true;
      c->layer = layers.Layer("turret");
      guns.push_back(o->AddComponent<sw::Turret>());
    }
    sw::Template rat = sim->GetAssets().LoadTemplate("enemies/Rat");
    for (int i = 0; i < n; ++i) {
      sw::SceneObject* o = sim->Instantiate(rat, sw::Vec3(path.kCorners[0], 1));
      o->GetComponent<sw::CircleCollider>()->radius = kRatRadius;
      auto* walker = o->GetComponent<sw::PathFollower>();
      walker->Speed = kSpeed;
      walker->PositionOffset = {0, 0};
      StartOf(i, n, walker->segmentIndex, walker->t);
      --walker->segmentIndex;  // the next step takes up the segment from its start
      walker->t = 1;
      walkers.push_back(walker);
    }
    sim->Frame(kStep);
    for (int i = 0; i < n; ++i) {
      int segmentIndex;
      float& t = walkers[size_t(i)]->t;
      StartOf(i, n, segmentIndex, t);
      const float segment = path.at[size_t(segmentIndex) + 1] - path.at[size_t(segmentIndex)];
      Expect(i, path.at.back() - path.at[size_t(segmentIndex) + 1] + (1 - t) * segment);
    }
  }
  void Frame() {
    sim->Frame(kStep);
    ++frame;
    // Only the rats that may have arrived are looked at (the floor turns its rats back in its own walk,
    // for nothing): a step moves a rat kStep × kSpeed along the path at most, so none arrives before
    // the frame its remaining length allows; from then on it is looked at every frame until it has.
    while (!due.empty() && due.top().frame <= frame) {
      const int i = due.top().rat;
      due.pop();
      sw::PathFollower* w = walkers[size_t(i)];
      if (w->segmentIndex >= kSegments) {  // the path is whole: no need to ask for it (HasArrived)
        w->segmentIndex = -1, w->t = 1;
        Expect(i, path.at.back());
      } else {
        due.push({frame + 1, i});
      }
    }
  }
  // Rat `i` has `length` of the path left to walk.
  void Expect(int i, float length) {
    const int64_t steps = int64_t(0.99f * length / (kStep * kSpeed)) - 10;
    due.push({frame + std::max<int64_t>(steps, 1), i});
  }
  size_t Inside() const {
    size_t total = 0;
    for (sw::Turret* g : guns) total += g->_enemies.size();
    return total;
  }
};

// The same work by hand.
struct Floor {
  static constexpr float kCell = 2 * kReach;
  StressPath path;
  // Per rat: the walk.
  std::vector<int> segmentIndex;
  std::vector<float> t;
  std::vector<Vec2> at;
  // Per gun.
  std::vector<float> gunAngle;
  TurretGridFloor grid;

  static std::vector<Vec2> GunPlaces(const StressPath& path) {
    std::vector<Vec2> places;
    for (int j = 0; j < kGuns; ++j) places.push_back(path.GunPlace(j));
    return places;
  }

  explicit Floor(int n)
      : segmentIndex(size_t(n)),
        t(size_t(n)),
        at(size_t(n)),
        gunAngle(kGuns),
        grid(GunPlaces(path), kReach, kCell, size_t(n)) {
    for (int i = 0; i < n; ++i) StartOf(i, n, segmentIndex[size_t(i)], t[size_t(i)]);
  }

  void Walk(size_t i) {
    if (t[i] >= 1) {
      if (++segmentIndex[i] >= kSegments) segmentIndex[i] = 0;
      t[i] = 0;
    }
    const auto& q = path.segment[size_t(segmentIndex[i])];
    Vec2 v1 = q[0] * -3 + q[1] * 9 - q[2] * 9 + q[3] * 3, v2 = q[0] * 6 - q[1] * 12 + q[2] * 6,
         v3 = q[0] * -3 + q[1] * 3;
    float rate = (v1 * (t[i] * t[i]) + v2 * t[i] + v3).Length();
    t[i] += kStep * kSpeed / rate;
    float u = t[i], r = 1 - u;
    at[i] = q[0] * (r * r * r) + q[1] * (3 * r * r * u) + q[2] * (3 * r * u * u) + q[3] * (u * u * u);
  }

  void Frame() {
    for (uint32_t i = 0; i < at.size(); ++i) {
      Walk(i);
      grid.Moved(i, at[i], kRatRadius);
    }
    // The turn: a share of the way from the gun's up direction to the first rat, per second.
    const float f = std::min(1.0f, kStep * sw::Turret::turnRate);
    for (size_t g = 0; g < kGuns; ++g)
      if (!grid.inside[g].empty()) {
        float rad = gunAngle[g] * sw::kDegToRad;
        Vec2 up{-std::sin(rad), std::cos(rad)};
        Vec2 aim = up + ((at[grid.inside[g].front()] - grid.turretAt[g]) - up) * f;
        float turn = std::atan2(up.x * aim.y - up.y * aim.x, Vec2::Dot(up, aim)) * sw::kRadToDeg;
        gunAngle[g] += turn;
      }
  }
  size_t Inside() const { return grid.Inside(); }
};

void BM_LevelOneStress(benchmark::State& state) {
  const int n = int(state.range(0));
  Engine engine(n);
  Floor floor(n);
  for (int f = 0; f < 10; ++f) engine.Frame(), floor.Frame();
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
  auto perFrame = [&](Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count() / double(state.iterations());
  };
  state.counters["engine_us"] = perFrame(engineTime);
  state.counters["floor_us"] = perFrame(floorTime);
  state.counters["ratio"] = perFrame(engineTime) / perFrame(floorTime);
  state.counters["engine_inside"] = double(engine.Inside());
  state.counters["floor_inside"] = double(floor.Inside());
}
BENCHMARK(BM_LevelOneStress)->Arg(100)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_LevelOneBattle(benchmark::State& state) {
  sw::Sim sim;
  sim.Boot();
  sim.Load("LevelOne");
  sim.Frames(1);
  for (const char* name : {"Rats", "BigRats"}) sim.Find(name)->SetActive(false);
  for (sw::SceneObject* o : sim->FindAllWithTag("Enemy")) o->SetActive(false);

  auto list = sw::BuildingTypeListSO::Load(sim.GetWorld());
  auto make = [&](const char* type, Vec2 at) {
    for (auto& t : list->list)
      if (t->nameString == type) sim->Instantiate(t->buildingTemplate, sw::Vec3(at, 1));
  };
  // Six guns beside the path, fourteen other buildings on the land.
  for (Vec2 at :
       {Vec2{-7, 1}, Vec2{-4.6f, 0}, Vec2{-1, -0.4f}, Vec2{1.5f, -2.4f}, Vec2{3.9f, 0.4f}, Vec2{5.5f, 2.6f}})
    make("Turret", at);
  const char* others[] = {"SolarStation", "WindStation", "ClimateRegulator", "SolarStation",
                          "WaterCollector"};
  for (int i = 0; i < 14; ++i)
    make(others[i % 5], i < 7 ? Vec2{-1.5f + float(i % 4) * 1.0f, 1.2f + float(i / 4) * 1.0f}
                              : Vec2{-8.5f + float((i - 7) % 4) * 1.0f, -0.5f - float((i - 7) / 4) * 1.0f});

  // Thirty rats spread along the path, turned back before the base so that none arrives.
  sw::Template ratTemplate = sim->GetAssets().LoadTemplate("enemies/Rat");
  std::vector<sw::PathFollower*> walkers;
  for (int i = 0; i < 30; ++i) {
    sw::SceneObject* o = sim->Instantiate(ratTemplate, sw::Vec3(-10, 2, 1));
    o->GetComponent<sw::HealthSystem>()->SetHealthAmountMax(1 << 30, true);
    auto* w = o->GetComponent<sw::PathFollower>();
    w->segmentIndex = i % 4 - 1;
    w->t = 1;
    walkers.push_back(w);
  }
  sim.Frames(2);
  for (size_t i = 0; i < walkers.size(); ++i) walkers[i]->t = float(i) / 30.0f;
  auto turnBack = [&] {
    for (sw::PathFollower* w : walkers)
      if (w->segmentIndex >= 4) w->segmentIndex = -1, w->t = 1;
  };
  for (int f = 0; f < 180; ++f) sim.Frames(1), turnBack();
  int firing = 0;
  std::vector<sw::Turret*> guns;
  sim->FindAll(guns);
  for (sw::Turret* g : guns) firing += g->CurrentEnemyTarget ? 1 : 0;
  for (auto _ : state) {
    sim.Frames(1);
    turnBack();
  }
  state.counters["guns_with_target"] = firing;
  state.counters["objects"] = double(sim->ObjectCount());
}
BENCHMARK(BM_LevelOneBattle)->Unit(benchmark::kMicrosecond);

}  // namespace
