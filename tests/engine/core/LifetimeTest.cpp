// Where lifetimes cross: handles kept from an earlier world or past their object, a component class
// registered twice, and engine membership (physics, drawing) that subclasses cannot skip.
#include <gtest/gtest.h>

#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderSystem.h"
#include "support/Sim.h"

namespace sw {

class Beacon : public Component {
 public:
  int value = 7;
  static void Declare(Declaration<Beacon>& d) { d.Field("value", &Beacon::value); }
};
SW_COMPONENT(Beacon)

// Reads its target through -> every frame, also after the target is gone.
class Watcher : public Component {
 public:
  Ref<Beacon> target;
  int frames = 0, sum = 0;
  void OnFrame() override {
    ++frames;
    sum += target->value;
  }
  static void Declare(Declaration<Watcher>& d) { d.Field("target", &Watcher::target); }
};
SW_COMPONENT(Watcher)

// Overrides the enable hooks and calls no base: the world still puts it in the physics and takes it out.
class QuietCircle : public CircleCollider {
 public:
  int enables = 0, disables = 0;
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
  static void Declare(Declaration<QuietCircle>& d) {
    DeclareCommon(d);
    d.Field("radius", &CircleCollider::radius);
  }
};
SW_COMPONENT(QuietCircle)

class Toucher : public Component {
 public:
  int begins = 0, ends = 0;
  void OnTriggerBegin(Collider&) override { ++begins; }
  void OnTriggerEnd(Collider&) override { ++ends; }
};
SW_COMPONENT(Toucher)

TEST(Lifetime, ARefFromAnEarlierWorldReadsNullInANewOne) {
  Ref<SceneObject> object;
  Ref<Beacon> beacon;
  {
    Sim first;
    SceneObject* a = first->CreateObject("A");
    object = a;
    beacon = a->AddComponent<Beacon>();
    ASSERT_TRUE(object && beacon);
  }
  Sim second;
  SceneObject* b = second->CreateObject("B");
  b->AddComponent<Beacon>();
  ASSERT_EQ(b->Id().index, object.Id().index) << "the new world hands out the same slot";
  EXPECT_FALSE(object);
  EXPECT_TRUE(beacon == nullptr);
  EXPECT_EQ(beacon.Get(), nullptr);
}

TEST(Lifetime, UsingADeadRefInAHookIsLoggedAndTheFrameGoesOn) {
  Sim sim;
  sim.LoadJson(R"({"objects": [
    {"name": "Target", "components": [{"type": "Beacon"}]},
    {"name": "Eye", "components": [{"type": "Watcher", "target": "Target"}]},
    {"name": "Other", "components": [{"type": "Watcher", "target": "Target"}]} ]})");
  sim.Frames(2);
  auto* eye = sim.Find("Eye")->GetComponent<Watcher>();
  auto* other = sim.Find("Other")->GetComponent<Watcher>();
  EXPECT_EQ(eye->sum, 14);
  EXPECT_FALSE(sim.Log().Has("failed"));

  sim->Destroy(sim.Find("Target"));  // gone at the end of this frame
  sim.Frames(3);
  EXPECT_EQ(sim.Log().Count("Eye: Watcher.OnFrame failed: used a reference to an object that was destroyed"),
            2);
  EXPECT_EQ(sim.Log().Count("Other: Watcher.OnFrame failed"), 2)
      << "every hook after the faulty one still ran";
  EXPECT_EQ(eye->frames, 5);
  EXPECT_EQ(other->sum, 21);

  Ref<Beacon> empty;
  EXPECT_THROW(*empty, std::logic_error);
  EXPECT_EQ(empty.Get(), nullptr);
}

class Impostor : public Component {};

TEST(Lifetime, ASecondRegistrationUnderATakenNameIsRefused) {
  Sim sim;
  const ComponentType* first = ComponentRegistry::Get().Find("Beacon");
  ASSERT_NE(first, nullptr);
  const ComponentType& got = ComponentRegistry::Get().Add(MakeComponentType<Impostor>("Beacon"));
  EXPECT_EQ(&got, first);
  EXPECT_EQ(ComponentRegistry::Get().Find("Beacon")->type, std::type_index(typeid(Beacon)));
  EXPECT_TRUE(sim.Log().Has("\"Beacon\" is registered twice"));
  // Data made with the name still gets the first class, with its fields.
  ASSERT_TRUE(
      sim.LoadJson(R"({"objects": [{"name": "A", "components": [{"type": "Beacon", "value": 3}]}]})"));
  ASSERT_NE(sim.Find("A")->GetComponent<Beacon>(), nullptr);
  EXPECT_EQ(sim.Find("A")->GetComponent<Beacon>()->value, 3);
}

TEST(Lifetime, AColliderWhoseHooksSkipTheBaseStillMeetsAndLeavesNothingBehind) {
  Sim sim;
  sim.LoadJson(R"({"objects": [
    {"name": "Zone", "components": [{"type": "QuietCircle", "radius": 1, "isTrigger": true}, {"type": "Toucher"}]},
    {"name": "Mover", "position": [5, 0], "components": [
      {"type": "CircleCollider", "radius": 0.5, "isTrigger": true}, {"type": "Body"}, {"type": "Toucher"}]} ]})");
  Physics& physics = sim->Get<Physics>();
  auto* zone = sim.Find("Zone")->GetComponent<QuietCircle>();
  auto* mover = sim.Find("Mover")->GetComponent<Toucher>();
  EXPECT_EQ(zone->enables, 1) << "its own hook still runs";
  EXPECT_EQ(physics.ColliderCount(), 2u);

  sim.Find("Mover")->SetLocalPosition({0.5f, 0, 0});
  sim.Frames(3);
  EXPECT_EQ(mover->begins, 1);
  EXPECT_EQ(physics.OverlapPointAll({0.9f, 0}).size(), 2u);

  zone->SetEnabled(false);
  EXPECT_EQ(zone->disables, 1);
  EXPECT_EQ(physics.ColliderCount(), 1u);
  EXPECT_EQ(mover->ends, 1) << "leaving ends its overlap";
  zone->SetEnabled(true);
  sim.Frames(3);
  EXPECT_EQ(mover->begins, 2);

  sim->Destroy(sim.Find("Zone"));
  sim.Frames(3);  // steps after the destroy would read the freed collider if it were still listed
  EXPECT_EQ(physics.ColliderCount(), 1u);
  EXPECT_EQ(physics.ContactCount(), 0u);
  EXPECT_EQ(mover->ends, 2);
  EXPECT_TRUE(physics.OverlapPointAll({0.9f, 0}).size() == 1u);
}

}  // namespace sw
