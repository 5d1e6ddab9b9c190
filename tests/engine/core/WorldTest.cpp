// The engine core through the Sim: hook order, references, destroy timing, scene loading errors,
// routines and exceptions in hooks.
#include <gtest/gtest.h>

#include "engine/data/Assets.h"
#include "support/Sim.h"

namespace sw {

namespace {
// Null while no JournalScope is alive, which turns Note into a no-op, so a HookProbe also works in
// a test that keeps no journal.
std::vector<std::string>* journal = nullptr;
void Note(const SceneObject& o, const std::string& what) {
  if (journal) journal->push_back(o.Name() + "." + what);
}
}  // namespace

// Writes one "object.hook" entry per call, so a test can compare the whole sequence with a literal
// list.
class HookProbe : public Component {
 public:
  bool throwInFrame = false;
  void OnCreate() override { Note(Object(), "OnCreate"); }
  void OnEnable() override { Note(Object(), "OnEnable"); }
  void OnStart() override { Note(Object(), "OnStart"); }
  void OnPhysicsStep() override { Note(Object(), "OnPhysicsStep"); }
  void OnFrame() override {
    Note(Object(), "OnFrame");
    // Thrown after the note and before StartRoutine: a failing probe still shows its OnFrame in
    // the journal but starts no routine in that frame.
    if (throwInFrame) throw std::runtime_error("boom");
    // A new routine every frame. Its part before the co_await runs at once, so "routine-start"
    // follows "OnFrame" directly, and the rest comes one frame later, when the next routine has
    // already started.
    StartRoutine(Tick());
  }
  void OnDisable() override { Note(Object(), "OnDisable"); }
  void OnDestroy() override { Note(Object(), "OnDestroy"); }
  Routine Tick() {
    Note(Object(), "routine-start");
    co_await NextFrame();
    Note(Object(), "routine-resumed");
  }
  static void Declare(Declaration<HookProbe>& d) { d.Field("throwInFrame", &HookProbe::throwInFrame); }
};
SW_COMPONENT(HookProbe)

enum class Speed { Slow, Normal, Fast };
// These names let scene JSON give a Speed as text: "Fast" in a bound call arrives in SetSpeed as
// Speed::Fast.
SW_ENUM_NAMES(Speed, {"Slow", Speed::Slow}, {"Normal", Speed::Normal}, {"Fast", Speed::Fast})

class Switchboard : public Component {
 public:
  Binding onPress;
  Speed speed = Speed::Normal;
  std::string said;
  void SetSpeed(Speed s) { speed = s; }
  // Appends instead of assigning, so the result shows both how many calls came and in which order.
  void Say(std::string text) { said += text; }
  static void Declare(Declaration<Switchboard>& d) {
    // A bound call names its target as class and operation, as in "Switchboard.Say"; a name not
    // declared here makes the scene load fail.
    d.Field("onPress", &Switchboard::onPress)
        .Operation("SetSpeed", &Switchboard::SetSpeed)
        .Operation("Say", &Switchboard::Say);
  }
};
SW_COMPONENT(Switchboard)

class Marker : public Component {
 public:
  int value = 0;
  // The references are written in JSON as object paths. For a Ref to a component the path still
  // names the object, and the component of that class on it is taken.
  Ref<SceneObject> other;
  Ref<Marker> otherMarker;
  std::vector<Ref<SceneObject>> list;
  static void Declare(Declaration<Marker>& d) {
    d.Field("value", &Marker::value)
        .Field("other", &Marker::other)
        .Field("otherMarker", &Marker::otherMarker)
        .Field("list", &Marker::list);
  }
};
SW_COMPONENT(Marker)

struct JournalScope {
  std::vector<std::string> entries;
  // The tests declare the scope before their Sim, so it is destroyed after it: a hook noted while
  // the Sim goes down still finds a living list. Only one scope may live at a time, since the
  // destructor sets null and not the previous journal.
  JournalScope() { journal = &entries; }
  ~JournalScope() { journal = nullptr; }
  // Gives the first occurrence. A missing entry gives SIZE_MAX, which compares as later than every
  // entry present.
  size_t IndexOf(const std::string& e) const {
    auto it = std::find(entries.begin(), entries.end(), e);
    return it == entries.end() ? SIZE_MAX : size_t(it - entries.begin());
  }
};

TEST(World, HookOrderOfTheFirstFrames) {
  JournalScope j;
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [ {"name": "A", "components": [{"type": "HookProbe"}]} ]})"));
  // Loading alone runs OnCreate and OnEnable; OnStart waits for the first frame.
  EXPECT_EQ(j.entries, (std::vector<std::string>{"A.OnCreate", "A.OnEnable"}));
  // Emptied before each step, so that the next comparison covers exactly one frame.
  j.entries.clear();
  sim.Frames(1);  // 1/60 s: no physics step yet (0.0167 < 0.02)
  EXPECT_EQ(j.entries, (std::vector<std::string>{"A.OnStart", "A.OnFrame", "A.routine-start"}));
  j.entries.clear();
  sim.Frames(
      1);  // 0.033 s in all: one physics step, before OnFrame; last frame's routine resumes after OnFrame
  EXPECT_EQ(j.entries, (std::vector<std::string>{"A.OnPhysicsStep", "A.OnFrame", "A.routine-start",
                                                 "A.routine-resumed"}));
}

TEST(World, ComponentEnabledDuringAFrameStartsInTheNext) {
  JournalScope j;
  Sim sim;
  sim.LoadJson(R"({"objects": [ {"name": "A"} ]})");
  sim.Frames(1);
  sim.Find("A")->AddComponent<HookProbe>();
  // Both hooks have run before AddComponent returns, with no frame in between; OnStart is still
  // owed.
  EXPECT_EQ(j.entries, (std::vector<std::string>{"A.OnCreate", "A.OnEnable"}));
  sim.Frames(1);
  EXPECT_LT(j.IndexOf("A.OnStart"), j.IndexOf("A.OnFrame"));
}

TEST(World, RefReadsNullAfterDestroyAndAfterSlotReuse) {
  Sim sim;
  World& w = sim.GetWorld();
  SceneObject* a = w.CreateObject("A");
  Ref<SceneObject> ref = a;
  // A reference to a component must go null together with the object that carries it.
  Ref<Marker> marker = a->AddComponent<Marker>();
  w.Destroy(a);
  EXPECT_TRUE(ref) << "destroy takes effect at the end of the frame";
  // The frame has to end before the destroy takes effect; until then both references still read as
  // alive.
  sim.Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(marker == nullptr);
  // The freed slot is handed out again; the old handle must not see the new object.
  SceneObject* b = w.CreateObject("B");
  // Makes sure the slot really was reused. Otherwise the check below would pass without testing
  // that an old handle and a new one with the same index are told apart.
  EXPECT_EQ(b->Id().index, ref.Id().index);
  EXPECT_FALSE(ref);
  EXPECT_EQ(Ref<SceneObject>(b).Get(), b);
}

TEST(World, DelayedDestroyRunsOnGameTimeAndStretchesWithTimeScale) {
  struct Case {
    float timeScale, destroyAfter, runFor;
    bool alive;
  };
  // The delay counts scaled time: at scale 0.5, 1.9 s of running is 0.95 s of game time and the
  // object lives, while 2.1 s is 1.05 s and it is gone. At scale 0 game time stands still, so even
  // 5 s are not enough.
  for (Case c : {Case{1, 1, 0.95f, true}, Case{1, 1, 1.05f, false}, Case{0.5f, 1, 1.9f, true},
                 Case{0.5f, 1, 2.1f, false}, Case{0, 1, 5, true}}) {
    Sim sim;
    sim->time.timeScale = c.timeScale;
    // Held by Ref and not by pointer, because it is read after the object may have been destroyed.
    Ref<SceneObject> o = sim->CreateObject("Doomed");
    sim->Destroy(o.Get(), c.destroyAfter);
    sim.Seconds(c.runFor);
    EXPECT_EQ(bool(o), c.alive) << "scale " << c.timeScale << " after " << c.runFor << " s";
  }
}

TEST(World, TimeScaleSurvivesSceneLoads) {
  Sim sim;
  sim->time.timeScale = 2;
  sim.LoadJson(R"({"objects": []})");
  // The time scale belongs to the world and not to the scene, so replacing the scene must leave it
  // alone.
  EXPECT_EQ(sim->time.timeScale, 2);
}

TEST(World, QueriesFollowActivityNamesAndTags) {
  Sim sim;
  sim.LoadJson(R"({"objects": [
    {"name": "E1", "tag": "Enemy", "components": [{"type": "Marker", "value": 1}]},
    {"name": "E2", "tag": "Enemy", "active": false, "components": [{"type": "Marker", "value": 2}]},
    {"name": "E3", "tag": "Enemy", "components": [{"type": "Marker", "value": 3}]},
    {"name": "Holder", "children": [{"name": "Deep", "children": [{"name": "Leaf"}]}]} ]})");
  World& w = sim.GetWorld();
  // E2 has the tag but is inactive, which leaves E1 and E3.
  EXPECT_EQ(w.FindAllWithTag("Enemy").size(), 2u);
  EXPECT_EQ(w.FindWithTag("Enemy")->Name(), "E1");
  EXPECT_EQ(w.FindFirst<Marker>()->value, 1);
  w.Find("E1")->SetActive(false);
  EXPECT_EQ(w.FindWithTag("Enemy")->Name(), "E3");
  EXPECT_EQ(w.FindFirst<Marker>()->value, 3);
  // E3 is the last active enemy here. Once it is retagged only E1 and E2 carry the tag, both
  // inactive, so the next query finds nothing.
  w.FindAllWithTag("Enemy")[0]->SetTag("Friend");
  EXPECT_EQ(w.FindWithTag("Enemy"), nullptr);
  EXPECT_EQ(w.Find("Holder/Deep/Leaf")->Name(), "Leaf");
  // A bare name is found at any depth, not just among the roots.
  EXPECT_EQ(w.Find("Leaf")->Path(), "Holder/Deep/Leaf");
  w.Find("Holder")->SetActive(false);
  // Leaf was never switched off itself; an inactive parent is enough to hide it.
  EXPECT_EQ(w.Find("Leaf"), nullptr);
  // The roots are listed whether active or not: E1, E2 and Holder are off by now and still count
  // with E3.
  EXPECT_EQ(w.SceneRoots().size(), 4u);
}

TEST(World, ReferencesResolveAfterAllObjectsExist) {
  Sim sim;
  // "First" points at objects that stand after it in the file, so resolving each path as its
  // object is read would fail.
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [
    {"name": "First", "components": [{"type": "Marker", "other": "Later/Child", "otherMarker": "Later",
                                      "list": ["Later", "First"]}]},
    {"name": "Later", "components": [{"type": "Marker", "value": 7}], "children": [{"name": "Child"}]} ]})"));
  auto* m = sim.Find("First")->GetComponent<Marker>();
  EXPECT_EQ(m->other->Name(), "Child");
  EXPECT_EQ(m->otherMarker->value, 7);
  ASSERT_EQ(m->list.size(), 2u);
  EXPECT_EQ(m->list[1]->Name(), "First");
}

TEST(World, BoundCallsTakeFixedOrPassedArgumentsAndEnumerationNames) {
  Sim sim;
  // A call without "object" goes to the Switchboard's own object, here Panel.
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [
    {"name": "Panel", "components": [{"type": "Switchboard", "onPress": [
        {"call": "Switchboard.SetSpeed", "arg": "Fast"},
        {"object": "Other", "call": "Switchboard.Say", "arg": "hi"},
        {"object": "Other", "call": "Switchboard.Say"} ]}]},
    {"name": "Other", "components": [{"type": "Switchboard"}]} ]})"));
  auto* panel = sim.Find("Panel")->GetComponent<Switchboard>();
  auto* other = sim.Find("Other")->GetComponent<Switchboard>();
  // The passed "!" reaches only the call without a fixed "arg". The calls run in list order, so
  // Other first says "hi" and then "!", while SetSpeed keeps its "Fast".
  panel->onPress.Invoke(std::string("!"));
  EXPECT_EQ(panel->speed, Speed::Fast);
  EXPECT_EQ(other->said, "hi!");
  sim->Destroy(sim.Find("Other"));
  // Lets the destroy take effect, so that the binding's target is really gone at the next Invoke,
  // which then logs it instead of calling.
  sim.Frames(1);
  panel->onPress.Invoke();
  EXPECT_TRUE(sim.Log().Has("has lost its object"));
}

TEST(World, MalformedSceneLogsWhereAndKeepsTheCurrentScene) {
  struct Case {
    const char* json;
    const char* expected;
  };
  // Each case pairs a broken scene with a part of the message it must log, which names the object,
  // field or path at fault where there is one.
  for (Case c :
       {Case{R"({"objects": [ {"name": "X", "components": [{"type": "NoSuchThing"}]} ]})",
             "object \"X\": unknown component type \"NoSuchThing\""},
        Case{R"({"objects": [ {"name": "X", "components": [{"type": "Marker", "valu": 1}]} ]})",
             "object \"X\": field \"valu\": unknown field of Marker"},
        Case{R"({"objects": [ {"name": "X", "components": [{"type": "Marker", "value": "one"}]} ]})",
             "field \"value\": expected a whole number"},
        Case{R"({"objects": [ {"name": "X", "components": [{"type": "Marker", "other": "Nowhere"}]} ]})",
             "no object at the path \"Nowhere\""},
        Case{R"({"objects": [ {"name": "X" ]})", "not valid JSON"},
        Case{"1224520e4520e", "not valid JSON"},  // a number too large for a double
        Case{R"({"objects": [ {"template": "no/such/template"} ]})", "no template \"no/such/template\""},
        Case{R"({"objects": [ {"name": "X", "components": [{"type": "Switchboard", "onPress": [
                        {"call": "Switchboard.Fly"}]}]} ]})",
             "has no bindable operation \"Fly\""}}) {
    Sim sim;
    // A good scene comes first, so that there is something the failed load could wrongly replace.
    ASSERT_TRUE(sim.LoadJson(R"({"objects": [ {"name": "Old"} ]})", "Old"));
    size_t before = sim->ObjectCount();
    EXPECT_FALSE(sim.LoadJson(c.json, "Broken"));
    EXPECT_TRUE(sim.Log().Has(c.expected)) << c.expected;
    EXPECT_EQ(sim->ActiveSceneName(), "Old");
    EXPECT_NE(sim.Find("Old"), nullptr);
    EXPECT_EQ(sim->ObjectCount(), before) << "a failed load frees what it made";
    // Runs the kept scene on, which gives anything left over from the failed load the chance to
    // show itself.
    sim.Frames(2);
  }
}

TEST(World, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
  JournalScope j;
  Sim sim;
  // Bad stands before Good, so its exception comes while Good's call is still due.
  sim.LoadJson(R"({"objects": [ {"name": "Bad", "components": [{"type": "HookProbe", "throwInFrame": true}]},
                               {"name": "Good", "components": [{"type": "HookProbe"}]} ]})");
  sim.Frames(3);
  EXPECT_TRUE(sim.Log().Has("Bad: HookProbe.OnFrame failed: boom"));
  EXPECT_NE(j.IndexOf("Good.OnFrame"), SIZE_MAX);
  // Reached only if the frame carried on past the hooks to the routines, and the following frame
  // ran too.
  EXPECT_NE(j.IndexOf("Good.routine-resumed"), SIZE_MAX);
}

TEST(World, RoutineEndsWhenItsObjectIsDisabledAndWaitsInGameTime) {
  // Not registered by name, which is enough here because it is added from code and never named in
  // JSON.
  struct Waiter : Component {
    int steps = 0;
    Routine Run() {
      // The loop has no exit of its own; the routine ends only from outside, when its object is
      // disabled.
      for (;;) {
        co_await Wait(1.0f);
        ++steps;
      }
    }
  };
  Sim sim;
  SceneObject* o = sim->CreateObject("W");
  auto* w = o->AddComponent<Waiter>();
  w->StartRoutine(w->Run());
  sim.Seconds(2.5f);
  // Woken at about 1 s and 2 s; the third wake is due at 3 s, half a second after this point.
  EXPECT_EQ(w->steps, 2);
  sim->time.timeScale = 0.5f;
  sim.Seconds(2.1f);  // one more second of game time
  EXPECT_EQ(w->steps, 3);
  o->SetActive(false);
  // Switching the object back on does not bring the routine back. The 5 s below are 2.5 s of game
  // time, enough for further steps if it were still alive.
  o->SetActive(true);
  sim.Seconds(5);
  EXPECT_EQ(w->steps, 3) << "disabling the object ended the routine";
}

TEST(World, KeptObjectsSurviveSceneLoadsAndAreNotSceneRoots) {
  JournalScope j;
  Sim sim;
  sim.LoadJson(
      R"({"objects": [ {"name": "Manager", "components": [{"type": "Marker"}]}, {"name": "Prop"} ]})");
  sim->KeepAcrossLoads(sim.Find("Manager"));
  sim.LoadJson(R"({"objects": [ {"name": "Next"} ]})", "Next");
  EXPECT_NE(sim.Find("Manager"), nullptr);
  EXPECT_EQ(sim.Find("Prop"), nullptr);
  // Manager is still alive but no longer belongs to a scene, so only Next is listed.
  ASSERT_EQ(sim->SceneRoots().size(), 1u);
  EXPECT_EQ(sim->SceneRoots()[0]->Name(), "Next");
}

class SpawnsOnDestroy : public Component {
 public:
  // Creates an object at the awkward moment when the old scene is already being taken down.
  void OnDestroy() override { GetWorld().CreateObject("Spawned"); }
};

TEST(World, ObjectsMadeWhileTheSceneUnloadsGoWithIt) {
  Sim sim;
  sim.LoadJson(R"({"objects": [ {"name": "Old"} ]})", "Old");
  sim.Find("Old")->AddComponent<SpawnsOnDestroy>();
  sim.LoadJson(R"({"objects": [ {"name": "Next"} ]})", "Next");
  EXPECT_EQ(sim.Find("Spawned"), nullptr);
  EXPECT_EQ(sim->SceneRoots().size(), 1u);
  // The count also covers what Find passes over, such as an inactive leftover.
  EXPECT_EQ(sim->ObjectCount(), 1u);
}

TEST(World, SceneLoadRequestedInAFrameHappensAtItsEnd) {
  Sim sim;
  sim.LoadJson(R"({"objects": [ {"name": "Old"} ]})", "Old");
  sim->RequestSceneLoad("NoSuchScene");
  // The load is tried by the end of this frame. A name that cannot be loaded is logged, and the
  // old scene stays active.
  sim.Frames(1);
  EXPECT_TRUE(sim.Log().Has("Cannot load the scene \"NoSuchScene\""));
  EXPECT_EQ(sim->ActiveSceneName(), "Old");
}

// Counts its OnFrame calls; `wake`, when set, is asked back into the frame calls from this one's OnFrame.
class Sleeper : public Component {
 public:
  int frames = 0;
  bool sleepAfterFrame = false;
  Sleeper* wake = nullptr;
  void OnFrame() override {
    ++frames;
    // `wake` stays set, so this asks again every frame; asking for a component that is already in
    // the frame calls must change nothing.
    if (wake) wake->SetFrameHookWanted(true);
    if (sleepAfterFrame) SetFrameHookWanted(false);
  }
  static void Declare(Declaration<Sleeper>&) {}
};
SW_COMPONENT(Sleeper)

TEST(World, AComponentOutOfTheFrameCallsIsNotCalledUntilItComesBack) {
  Sim sim;
  sim.LoadJson(R"({"objects": [ {"name": "A", "components": [{"type": "Sleeper"}]} ]})");
  SceneObject* object = sim.Find("A");
  auto* a = object->GetComponent<Sleeper>();
  sim.Frames(2);
  ASSERT_EQ(a->frames, 2);
  a->SetFrameHookWanted(false);
  sim.Frames(3);
  EXPECT_EQ(a->frames, 2);
  // Switched off and on again while out: still out.
  object->SetActive(false);
  object->SetActive(true);
  // Being out of the frame calls is a state of its own, which activity does not reset.
  sim.Frames(1);
  EXPECT_EQ(a->frames, 2);
  a->SetFrameHookWanted(true);
  // Asked twice on purpose: two frames must add two calls, from 2 to 4, and not four.
  a->SetFrameHookWanted(true);
  sim.Frames(2);
  EXPECT_EQ(a->frames, 4);
  // Leaving from its own OnFrame: that call was its last.
  a->sleepAfterFrame = true;
  sim.Frames(3);
  // The first of the three frames makes the fifth call, in which the component leaves; the other
  // two add nothing.
  EXPECT_EQ(a->frames, 5);
}

TEST(World, AComponentBackDuringTheFrameCallsIsCalledInThatFrameWhenItComesLater) {
  Sim sim;
  sim.LoadJson(R"({"objects": [ {"name": "Early", "components": [{"type": "Sleeper"}]},
                                {"name": "Middle", "components": [{"type": "Sleeper"}]},
                                {"name": "Late", "components": [{"type": "Sleeper"}]} ]})");
  auto* early = sim.Find("Early")->GetComponent<Sleeper>();
  auto* middle = sim.Find("Middle")->GetComponent<Sleeper>();
  auto* late = sim.Find("Late")->GetComponent<Sleeper>();
  sim.Frames(1);
  early->SetFrameHookWanted(false);
  late->SetFrameHookWanted(false);
  // Woken by a hook that runs before it: called in this very frame, once.
  middle->wake = late;
  sim.Frames(1);
  // Once in the first frame and once now, although it was still out when this frame began.
  EXPECT_EQ(late->frames, 2);
  sim.Frames(1);
  EXPECT_EQ(late->frames, 3);
  // Woken by a hook that runs after it: from the next frame on.
  middle->wake = early;
  sim.Frames(1);
  // Its turn had passed when Middle woke it, so it still has only the call of the first frame.
  EXPECT_EQ(early->frames, 1);
  sim.Frames(1);
  EXPECT_EQ(early->frames, 2);
  EXPECT_EQ(middle->frames, 5);
}

// Asks every frame for an active object tagged "Beacon" and sleeps while there is none, as the health
// systems wait for a defence holder.
class BeaconWatcher : public Component {
 public:
  int frames = 0, seen = 0;
  void OnFrame() override {
    ++frames;
    // Looks first and sleeps only when nothing is found, so `seen` counts the calls that found a
    // beacon and `frames` all calls.
    if (GetWorld().FindWithTag("Beacon"))
      ++seen;
    else
      GetWorld().SleepUntilTagged(*this, "Beacon");
  }
  static void Declare(Declaration<BeaconWatcher>&) {}
};
SW_COMPONENT(BeaconWatcher)

// Shows `show`, when set, from its OnFrame.
class Shower : public Component {
 public:
  SceneObject* show = nullptr;
  void OnFrame() override {
    if (show) show->SetActive(true);
    // Cleared so that each request shows its object once; a later SetActive(false) by the test is
    // not undone in the next frame.
    show = nullptr;
  }
  static void Declare(Declaration<Shower>&) {}
};
SW_COMPONENT(Shower)

TEST(World, AComponentSleepingUntilATagIsCalledAsIfItHadKeptAsking) {
  Sim sim;
  sim.LoadJson(R"({"objects": [ {"name": "Early", "components": [{"type": "BeaconWatcher"}]},
                                {"name": "Middle", "components": [{"type": "Shower"}]},
                                {"name": "Late", "components": [{"type": "BeaconWatcher"}]},
                                {"name": "Beacon", "tag": "Beacon", "active": false},
                                {"name": "Other", "active": false} ]})");
  auto* early = sim.Find("Early")->GetComponent<BeaconWatcher>();
  auto* middle = sim.Find("Middle")->GetComponent<Shower>();
  auto* late = sim.Find("Late")->GetComponent<BeaconWatcher>();
  // Both objects are inactive, and Find passes over those; the path search called with false still
  // reaches them.
  SceneObject* beacon = World::FindPath("Beacon", {&sim->SceneRoots()}, false);
  SceneObject* other = World::FindPath("Other", {&sim->SceneRoots()}, false);
  sim.Frames(4);
  EXPECT_EQ(early->frames, 1) << "asleep after its first look";
  EXPECT_EQ(late->frames, 1);

  // Shown during the frame calls: the later one sees it in that frame, the earlier one in the next.
  middle->show = beacon;
  sim.Frames(1);
  EXPECT_EQ(late->frames, 2);
  EXPECT_EQ(late->seen, 1);
  EXPECT_EQ(early->frames, 1);
  sim.Frames(3);
  // One look before the sleep and three since: 1 + 3 = 4, and the last three found the beacon.
  EXPECT_EQ(early->frames, 4) << "awake while the beacon is there";
  EXPECT_EQ(early->seen, 3);

  // Gone again: each sleeps after one look; shown between frames, both see it in the next one.
  beacon->SetActive(false);
  sim.Frames(3);
  // Only the first of these frames calls it: that look finds nothing and sends it back to sleep.
  EXPECT_EQ(early->frames, 5);
  EXPECT_EQ(early->seen, 3);
  beacon->SetActive(true);
  sim.Frames(1);
  EXPECT_EQ(early->seen, 4);
  // One ahead of early, because late already saw the beacon in the frame in which it was shown.
  EXPECT_EQ(late->seen, 5);

  // A retag wakes them too, an untagged object does not, and a destroyed sleeper is left out.
  beacon->SetActive(false);
  sim.Frames(2);
  // Destroyed while asleep, so the wake-up caused by the retag below must not reach for it.
  sim->Destroy(&late->Object());
  other->SetActive(true);
  sim.Frames(2);
  // Five calls before, one that saw the beacon and one that missed it make 7; showing the untagged
  // object added none.
  EXPECT_EQ(early->frames, 7);
  other->SetTag("Beacon");
  sim.Frames(1);
  EXPECT_EQ(early->frames, 8);
  EXPECT_EQ(early->seen, 5);

  // Sent to sleep while one is there: it stays in the frame calls.
  sim->SleepUntilTagged(*early, "Beacon");
  sim.Frames(2);
  EXPECT_EQ(early->frames, 10);
}

}  // namespace sw
