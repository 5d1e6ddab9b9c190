// A steady scene allocates nothing per frame once it has warmed up: a waiting routine, an event with
// listeners, objects switched off and on as a pool does, contacts beginning and ending, labels set to the
// text they already show, and the drawing of all of it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Event.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Label.h"
#include "support/CountingAllocator.h"
#include "support/Sim.h"

namespace sw {

class Heartbeat : public Component {
 public:
  Event<int> beat;
  int beats = 0, waits = 0;
  void OnStart() override { StartRoutine(Tick()); }
  void OnFrame() override { beat.Invoke(++beats); }
  Routine Tick() {
    for (;;) {
      co_await Wait(0.1f);
      ++waits;
    }
  }
};
SW_COMPONENT(Heartbeat)

class BeatListener : public Component {
 public:
  Ref<Heartbeat> source;
  int heard = 0;
  void OnStart() override {
    source->beat.Add(this, &BeatListener::Hear);
    source->beat.Add(this, &BeatListener::Hear);
  }
  void Hear(int) { ++heard; }
  static void Declare(Declaration<BeatListener>& d) { d.Field("source", &BeatListener::source); }
};
SW_COMPONENT(BeatListener)

// Switches one of its children off and the next one on every few frames, as a pool hands out copies.
class PoolCycler : public Component {
 public:
  int frame = 0;
  void OnFrame() override {
    if (++frame % 3) return;
    int n = Object().ChildCount(), at = (frame / 3) % n;
    Object().Child(at)->SetActive(false);
    Object().Child((at + 1) % n)->SetActive(true);
  }
};
SW_COMPONENT(PoolCycler)

// Walks back and forth across the zone: an overlap begins and ends about twice a second.
class Pacer : public Component {
 public:
  int contacts = 0;
  void OnPhysicsStep() override {
    float x = 3 * std::sin(GameTime() * 6);
    Object().SetLocalPosition({x, Object().LocalPosition().y, 0});
  }
  void OnTriggerBegin(Collider&) override { ++contacts; }
};
SW_COMPONENT(Pacer)

class SameText : public Component {
 public:
  Ref<Label> label;
  void OnFrame() override { label->SetText("Power 120"); }
  static void Declare(Declaration<SameText>& d) { d.Field("label", &SameText::label); }
};
SW_COMPONENT(SameText)

TEST(SteadyFrame, AllocatesNothingOnceWarm) {
  Sim sim;
  std::string pool;
  for (int i = 0; i < 6; ++i)
    pool +=
        std::string(i ? "," : "") + R"({"name": "Copy)" + std::to_string(i) +
        R"(", "tag": "enemy", "active": )" + (i < 3 ? "true" : "false") +
        R"(, "children": [{"name": "Bar", "components": [{"type": "SpriteRenderer", "sprite": "enemies/rat"}]}],
             "components": [{"type": "SpriteRenderer", "sprite": "enemies/rat"},
                            {"type": "CircleCollider", "radius": 0.4, "isTrigger": true}]})";
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [
    {"name": "Heart", "components": [{"type": "Heartbeat"}]},
    {"name": "Ear", "components": [{"type": "BeatListener", "source": "Heart"}]},
    {"name": "Ear2", "components": [{"type": "BeatListener", "source": "Heart"}]},
    {"name": "Pool", "components": [{"type": "PoolCycler"}], "children": [)" +
                           pool + R"(]},
    {"name": "Zone", "components": [{"type": "CircleCollider", "radius": 1, "isTrigger": true}]},
    {"name": "Walker", "position": [3, 0], "components": [{"type": "CircleCollider", "radius": 0.3, "isTrigger": true},
                                          {"type": "Body"}, {"type": "Pacer"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Power", "rect": {"size": [300, 80]}, "components": [{"type": "Label", "text": "Power 120"},
                                                                  {"type": "SameText", "label": "."}]} ]} ]})"));
  sim.Seconds(3);  // every path once: routines waking, copies cycling, contacts beginning and ending

  auto* walker = sim.Find("Walker")->GetComponent<Pacer>();
  auto* heart = sim.Find("Heart")->GetComponent<Heartbeat>();
  int contactsBefore = walker->contacts, waitsBefore = heart->waits;
  size_t allocations = CountAllocations([&] { sim.Frames(120); });

  EXPECT_EQ(allocations, 0u);
  EXPECT_GE(walker->contacts - contactsBefore, 3) << "contacts began and ended while counting";
  EXPECT_GE(heart->waits - waitsBefore, 15) << "the routine woke while counting";
  EXPECT_EQ(sim.Find("Ear")->GetComponent<BeatListener>()->heard, 2 * heart->beats);
  EXPECT_FALSE(sim.Log().Has("failed"));
}

}  // namespace sw
