// Pointer routing through the Sim: the order of enter, press, drag, release, click and leave for the
// mouse and for touches, hit testers before colliders, and objects that vanish between frames.
#include <gtest/gtest.h>

#include "engine/input/PointerRouter.h"
#include "engine/render/Camera.h"
#include "support/Sim.h"

namespace sw {

namespace {
std::vector<std::string>* pointerJournal = nullptr;
}  // namespace

class PointerProbe : public Component {
 public:
  bool destroyOnPress = false;
  void OnPointerEnter(const PointerEvent& e) override { Note("Enter", e); }
  void OnPointerLeave(const PointerEvent& e) override { Note("Leave", e); }
  void OnPointerPress(const PointerEvent& e) override {
    Note("Press", e);
    if (destroyOnPress) GetWorld().Destroy(&Object());
  }
  void OnPointerRelease(const PointerEvent& e) override { Note("Release", e); }
  void OnPointerDrag(const PointerEvent& e) override { Note("Drag", e); }
  void OnClick(const PointerEvent& e) override { Note("Click", e); }
  static void Declare(Declaration<PointerProbe>& d) {
    d.Field("destroyOnPress", &PointerProbe::destroyOnPress);
  }

 private:
  void Note(const char* what, const PointerEvent& e) {
    if (!pointerJournal) return;
    std::string line = Object().Name() + "." + what;
    if (e.pointerId != 0) {
      line += '#';
      line += std::to_string(e.pointerId);
    }
    pointerJournal->push_back(line);
  }
};
SW_COMPONENT(PointerProbe)

namespace {
using Lines = std::vector<std::string>;
struct Journal {
  Lines entries;
  Journal() { pointerJournal = &entries; }
  ~Journal() { pointerJournal = nullptr; }
  Lines Take() { return std::exchange(entries, {}); }
};

Vec2 Screen(Vec2 world) { return Camera::WorldToScreen(Vec3(world, 0)).XY(); }

// A at x = -2, B at x = 2, both unit boxes; C overlaps B and is created later.
const char* kScene = R"({"objects": [
  {"name": "A", "position": [-2, 0], "components": [{"type": "BoxCollider", "size": [1, 1]}, {"type": "PointerProbe"}]},
  {"name": "B", "position": [2, 0], "components": [{"type": "BoxCollider", "size": [1, 1]}, {"type": "PointerProbe"}]},
  {"name": "C", "position": [2.4, 0], "components": [{"type": "CircleCollider", "radius": 0.3, "isTrigger": true},
                                                    {"type": "PointerProbe"}]} ]})";

void MouseTo(Sim& sim, Vec2 world) {
  sim.GetInput().MoveMouse(Screen(world));
  sim.Frames(1);
}
void Press(Sim& sim) {
  sim.GetInput().PressMouse(0);
  sim.Frames(1);
}
void Release(Sim& sim) {
  sim.GetInput().ReleaseMouse(0);
  sim.Frames(1);
}
}  // namespace

TEST(PointerRouter, MouseEventsComeInOrder) {
  Journal j;
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(kScene));
  MouseTo(sim, {-2, 0});
  Press(sim);
  MouseTo(sim, {-1.8f, 0.1f});
  Release(sim);
  MouseTo(sim, {0, 3});
  EXPECT_EQ(j.Take(), (Lines{"A.Enter", "A.Press", "A.Drag", "A.Release", "A.Click", "A.Leave"}));
  EXPECT_EQ(sim->Get<PointerRouter>().Hovered(0), nullptr);
}

TEST(PointerRouter, PressOnOneObjectAndReleaseOnAnotherIsNoClick) {
  Journal j;
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(kScene));
  MouseTo(sim, {-2, 0});
  Press(sim);
  MouseTo(sim, {1.8f, 0});
  Release(sim);
  EXPECT_EQ(j.Take(), (Lines{"A.Enter", "A.Press", "A.Leave", "B.Enter", "A.Drag", "A.Release"}));
  // A fresh press and release on B is a click.
  Press(sim);
  Release(sim);
  EXPECT_EQ(j.Take(), (Lines{"B.Press", "B.Release", "B.Click"}));
}

TEST(PointerRouter, TheNewestColliderUnderThePointerIsOnTop) {
  Journal j;
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(kScene));
  sim.TapWorld({2.4f, 0});  // B and C are both there
  EXPECT_EQ(j.Take(), (Lines{"C.Enter", "C.Press", "C.Release", "C.Click"}));
}

namespace {
// Claims the screen's left half, or all of it.
struct HalfScreenTester : PointerHitTester {
  int priority;
  const char* object;
  bool leftHalfOnly;
  HalfScreenTester(int p, const char* o, bool left) : priority(p), object(o), leftHalfOnly(left) {}
  int Priority() const override { return priority; }
  SceneObject* HitTest(World& world, Vec2 screen) override {
    return (!leftHalfOnly || screen.x < 960) ? world.Find(object) : nullptr;
  }
};
}  // namespace

TEST(PointerRouter, HitTestersByPriorityWinOverCollidersUnderneath) {
  Journal j;
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(kScene));
  auto& router = sim->Get<PointerRouter>();
  HalfScreenTester everything(5, "C", false), leftHalf(10, "B", true);
  router.AddHitTester(&everything);  // added first, asked second
  router.AddHitTester(&leftHalf);
  sim.TapWorld({-2, 0});  // over A's collider, on the left half
  EXPECT_EQ(j.Take(), (Lines{"B.Enter", "B.Press", "B.Release", "B.Click"}));
  sim.TapWorld({2, 0});  // right half: B's collider, but the lower tester still comes first
  EXPECT_EQ(j.Take(), (Lines{"B.Leave", "C.Enter", "C.Press", "C.Release", "C.Click"}));
  router.RemoveHitTester(&everything);
  router.RemoveHitTester(&leftHalf);
  sim.TapWorld({2, 0});
  EXPECT_EQ(j.Take(), (Lines{"C.Leave", "B.Enter", "B.Press", "B.Release", "B.Click"}));
}

TEST(PointerRouter, TouchesRouteLikeTheMouseEachOnItsOwn) {
  Journal j;
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(kScene));
  sim.Touch(0, Screen({-2, 0}), TouchPhase::Began);
  sim.Frames(1);
  sim.Touch(1, Screen({2, 0}), TouchPhase::Began);
  sim.Frames(1);
  EXPECT_EQ(sim->Get<PointerRouter>().Hovered(2), sim.Find("B"));
  sim.Touch(0, Screen({-2, 0.2f}), TouchPhase::Moved);
  sim.Touch(1, Screen({2, 0}), TouchPhase::Ended);
  sim.Frames(1);
  sim.Touch(0, Screen({-2, 0.2f}), TouchPhase::Ended);
  sim.Frames(1);
  EXPECT_EQ(j.Take(), (Lines{"A.Enter#1", "A.Press#1", "B.Enter#2", "B.Press#2", "A.Drag#1", "B.Release#2",
                             "B.Click#2", "B.Leave#2", "A.Release#1", "A.Click#1", "A.Leave#1"}));
  // A tap within one frame still clicks; a canceled touch does not.
  sim.Touch(3, Screen({-2, 0}), TouchPhase::Began);
  sim.Touch(3, Screen({-2, 0}), TouchPhase::Ended);
  sim.Frames(1);
  sim.Touch(4, Screen({-2, 0}), TouchPhase::Began);
  sim.Frames(1);
  sim.Touch(4, Screen({-2, 0}), TouchPhase::Canceled);
  sim.Frames(1);
  EXPECT_EQ(j.Take(), (Lines{"A.Enter#4", "A.Press#4", "A.Release#4", "A.Click#4", "A.Leave#4", "A.Enter#5",
                             "A.Press#5", "A.Release#5", "A.Leave#5"}));
}

TEST(PointerRouter, ObjectsThatVanishBetweenFramesHearNothingMore) {
  Journal j;
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(kScene));
  MouseTo(sim, {-2, 0});
  Press(sim);
  sim->Destroy(sim.Find("A"));
  sim.Frames(1);
  MouseTo(sim, {-2.1f, 0});
  Release(sim);
  EXPECT_EQ(j.Take(), (Lines{"A.Enter", "A.Press"}));
  // Deactivated under the pointer and back: a new enter.
  MouseTo(sim, {2, 0});
  SceneObject* b = sim.Find("B");
  b->SetActive(false);
  sim.Frames(1);
  b->SetActive(true);
  sim.Frames(1);
  EXPECT_EQ(j.Take(), (Lines{"B.Enter", "B.Enter"}));
  // Destroyed by its own press hook: the release and click have nowhere to go.
  b->GetComponent<PointerProbe>()->destroyOnPress = true;
  sim.TapWorld({2, 0});
  sim.Frames(1);
  EXPECT_EQ(j.Take(), (Lines{"B.Press"}));
}

}  // namespace sw
