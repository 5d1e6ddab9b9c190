// A steady physics step allocates nothing, also while contacts begin and end, statics move, movers meet
// movers and colliders leave mid-overlap: once the buffers have grown to what the scene needs, they
// are kept. Allocations are counted by the test programs' shared counting allocator, only while asked
// to.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"
#include "support/CountingAllocator.h"
#include "support/Sim.h"

namespace sw {

// Counts what it hears without allocating.
class CountingListener : public Component {
 public:
  static inline long begins = 0, ends = 0;
  void OnTriggerBegin(Collider&) override { ++begins; }
  void OnTriggerEnd(Collider&) override { ++ends; }
};
SW_COMPONENT(CountingListener)

TEST(StepAllocation, ASteadyStepAllocatesNothing) {
  Sim sim;
  World& world = sim.GetWorld();
  auto& layers = CollisionLayers::Global();
  auto trigger = [&](SceneObject* o, float radius, const char* layer, CollisionMask mask) {
    auto* c = o->AddComponent<CircleCollider>();
    c->radius = radius;
    c->isTrigger = true;
    c->layer = layers.Layer(layer);
    c->mask = mask;
    o->AddComponent<CountingListener>();
    return c;
  };
  // Zones on a ring, enemies circling through them, projectiles circling the other way through the
  // enemies; one zone hops about.
  std::vector<SceneObject*> zones, movers;
  for (int i = 0; i < 40; ++i) {
    SceneObject* o = world.CreateObject("Zone");
    float a = float(i) * 0.157f;
    o->SetLocalPosition({10 * std::cos(a), 10 * std::sin(a), 0});
    trigger(o, 1.5f, "turret", layers.Mask({"enemy"}));
    zones.push_back(o);
  }
  std::vector<Collider*> enemies;
  for (int i = 0; i < 300; ++i) {
    SceneObject* o = world.CreateObject("Mover");
    bool projectile = i % 5 == 0;
    Collider* c = projectile ? trigger(o, 0.1f, "projectile", layers.Mask({"enemy"}))
                             : trigger(o, 0.3f, "enemy", layers.Mask({"turret", "projectile"}));
    if (!projectile) enemies.push_back(c);
    o->AddComponent<Body>();
    movers.push_back(o);
  }
  Physics& physics = world.Get<Physics>();
  constexpr int kPeriod = 100;  // steps for one turn: the scene repeats itself
  auto step = [&](int n) {
    for (size_t i = 0; i < movers.size(); ++i) {
      float turn = (i % 5 == 0 ? -6.2832f : 6.2832f) * float(n % kPeriod) / kPeriod;
      float a = float(i) * 0.021f + turn, r = 9 + float(i % 7) * 0.3f;
      movers[i]->SetLocalPosition({r * std::cos(a), r * std::sin(a), 0});
    }
    zones[0]->SetLocalPosition({n % 20 < 10 ? 10.0f : -10.0f, 0, 0});
    physics.PhysicsStep(world);
    if (n % 10 == 5) enemies[size_t(n) % enemies.size()]->SetEnabled(false);  // mid-overlap, mostly
  };
  auto rejoin = [&] {  // joining the physics again indexes the component in the world, which allocates
    for (Collider* c : enemies) c->SetEnabled(true);
  };
  int n = 0;
  for (; n < 3 * kPeriod; ++n) {
    step(n);
    rejoin();
  }
  const long begins = CountingListener::begins, ends = CountingListener::ends;
  size_t allocations = 0;
  for (int upTo = n + kPeriod; n < upTo; ++n) {
    allocations += CountAllocations([&] { step(n); });
    rejoin();
  }
  EXPECT_EQ(allocations, 0u);
  EXPECT_GT(CountingListener::begins - begins, 500) << "contacts began in the counted steps";
  EXPECT_GT(CountingListener::ends - ends, 500);
}

}  // namespace sw
