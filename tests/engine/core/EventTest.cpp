// Event: order and repeated registrations, listeners whose objects were destroyed, and listeners that
// change the list (or raise the event again, or destroy it) while it is being raised.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "support/Sim.h"

namespace sw {
namespace {

using Calls = std::vector<std::string>;

// Notes what it hears; `then` runs once, right after the next note.
struct Listener {
  Listener(std::string name, Calls* calls) : name(std::move(name)), calls(calls) {}
  std::string name;
  // Shared by the listeners of a bench, so the order of the notes is the order of the calls.
  Calls* calls;
  std::function<void()> then;
  void Hear(int v) {
    calls->push_back(name + " " + std::to_string(v));
    // The action is moved out before it runs. If it raises the event again, this listener hears
    // the inner call with `then` already empty, so it does not recurse for ever, and the action
    // may set a new `then` meanwhile.
    if (then) std::exchange(then, nullptr)();
  }
  // Not registered by any case; it gives Remove the right owner with the wrong method.
  void Other(int) { calls->push_back(name + " Other"); }
};

// The listeners keep the address of `calls`, so a bench has to stay where it was made; each case
// builds its own.
struct Bench {
  Event<int> event;
  Calls calls;
  Listener a{"a", &calls}, b{"b", &calls}, c{"c", &calls};
  void Add(Listener& l) { event.Add(&l, &Listener::Hear); }
  bool Remove(Listener& l) { return event.Remove(&l, &Listener::Hear); }
  // Writes the count among the calls, which shows its value at that moment, in the middle of a
  // raise.
  void NoteCount() { calls.push_back("count " + std::to_string(event.Count())); }
};

// Unlike Listener, this belongs to a world, which decides when it is destroyed.
class EventProbe : public Component {
 public:
  // Must be set before the event is raised, since Hear uses it unchecked.
  Calls* calls = nullptr;
  void Hear(int v) { calls->push_back("probe " + std::to_string(v)); }
};

}  // namespace

TEST(Event, OrderRepeatsAndRemoval) {
  struct Case {
    const char* what;
    // Sets up the registrations; the event is raised once afterwards, with 1.
    std::function<void(Bench&)> run;
    Calls expected;
    size_t count;
  };
  const std::vector<Case> cases{
      {"called in the order added",
       [](Bench& s) {
         // Added out of name order, so that calling by name could not pass for calling in order.
         s.Add(s.b);
         s.Add(s.a);
         s.Add(s.c);
       },
       {"b 1", "a 1", "c 1"},
       3},
      {"added twice is called twice; Remove takes the most recent registration",
       [](Bench& s) {
         s.Add(s.a);
         s.Add(s.b);
         s.Add(s.a);
         // From a, b, a this leaves a, b. Taking the first registration instead would leave b, a
         // and fail the expected order.
         EXPECT_TRUE(s.Remove(s.a));
       },
       {"a 1", "b 1"},
       2},
      {"a listener is its owner and its method: others are not removed",
       [](Bench& s) {
         // The first attempt has the right owner but another method, the second the right method
         // but another owner. Both must report false and leave the count at 1.
         s.Add(s.a);
         EXPECT_FALSE(s.event.Remove(&s.a, &Listener::Other));
         EXPECT_FALSE(s.Remove(s.b));
       },
       {"a 1"},
       1},
      {"a lambda is removed by its id, once",
       [](Bench& s) {
         int first = s.event.Add([&s](int) { s.calls.push_back("first"); });
         s.event.Add([&s](int) { s.calls.push_back("second"); });
         EXPECT_TRUE(s.event.Remove(first));
         // A used id must not match again, even though another lambda is still registered.
         EXPECT_FALSE(s.event.Remove(first));
       },
       {"second"},
       1},
      {"Clear removes every listener",
       [](Bench& s) {
         s.Add(s.a);
         s.event.Add([&s](int) { s.calls.push_back("lambda"); });
         s.event.Clear();
       },
       {},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bench s;
    c.run(s);
    s.event.Invoke(1);
    EXPECT_EQ(s.calls, c.expected);
    EXPECT_EQ(s.event.Count(), c.count);
  }
}

// a and b are registered, in that order; each case gives them something to do while the event is raised
// twice (with 1, then with 2).
TEST(Event, ListenersMayChangeTheListWhileItIsRaised) {
  struct Case {
    const char* what;
    // Runs after a and b are added, and only sets their `then`; the changes themselves happen
    // inside Invoke(1).
    std::function<void(Bench&)> arrange;
    // Notes from the first raise and from the second, kept apart by clearing the list in between.
    Calls first, second;
    size_t count;
  };
  const std::vector<Case> cases{
      {"a removes itself: b still runs, and Count drops at once",
       [](Bench& s) {
         s.a.then = [&s] {
           s.Remove(s.a);
           s.NoteCount();
         };
       },
       {"a 1", "count 1", "b 1"},
       {"b 2"},
       1},
      {"a removes b before its turn: b does not run",
       [](Bench& s) { s.a.then = [&s] { s.Remove(s.b); }; },
       {"a 1"},
       {"a 2"},
       1},
      {"b removes a, which already ran",
       [](Bench& s) { s.b.then = [&s] { s.Remove(s.a); }; },
       {"a 1", "b 1"},
       {"b 2"},
       1},
      {"a adds c: c waits for the next call",
       [](Bench& s) { s.a.then = [&s] { s.Add(s.c); }; },
       {"a 1", "b 1"},
       {"a 2", "b 2", "c 2"},
       3},
      {"a adds c and removes it again",
       [](Bench& s) {
         // c must be heard in neither raise: its removal has to reach a registration that is still
         // waiting for the next call.
         s.a.then = [&s] {
           s.Add(s.c);
           s.Remove(s.c);
         };
       },
       {"a 1", "b 1"},
       {"a 2", "b 2"},
       2},
      {"a raises the event again: the inner call runs everyone, then the outer goes on",
       [](Bench& s) { s.a.then = [&s] { s.event.Invoke(10); }; },
       {"a 1", "a 10", "b 10", "b 1"},
       {"a 2", "b 2"},
       2},
      {"b removes itself inside the inner call: the outer call skips it too",
       [](Bench& s) {
         // a hears 1, arms b and raises 10. In the inner call a has nothing left to do, and b
         // hears 10 and removes itself. Back in the outer call b's turn comes, but it is gone, so
         // "b 1" is missing.
         s.a.then = [&s] {
           s.b.then = [&s] { s.Remove(s.b); };
           s.event.Invoke(10);
         };
       },
       {"a 1", "a 10", "b 10"},
       {"a 2"},
       1},
      {"a clears the event: b does not run",
       [](Bench& s) { s.a.then = [&s] { s.event.Clear(); }; },
       {"a 1"},
       {},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bench s;
    s.Add(s.a);
    s.Add(s.b);
    c.arrange(s);
    s.event.Invoke(1);
    EXPECT_EQ(s.calls, c.first);
    s.calls.clear();
    s.event.Invoke(2);
    EXPECT_EQ(s.calls, c.second);
    EXPECT_EQ(s.event.Count(), c.count);
  }
}

// The running handler keeps its captures in place while it adds enough listeners to grow the list
// several times (a handler stored inside a growing array would read freed memory here).
TEST(Event, AddingManyWhileRaisedLeavesTheRunningListenerIntact) {
  Bench s;
  Bench* bench = &s;
  const char* tag = "grower";  // two pointers: small enough to live inside the handler itself
  s.event.Add([bench, tag](int v) {
    if (v != 1) return;
    // Repeated registrations count separately, so one listener is enough to grow the list.
    for (int i = 0; i < 64; ++i) bench->Add(bench->c);
    // Reads both captures after the list has grown, which is where a moved or freed handler would
    // show.
    bench->calls.push_back(tag);
  });
  s.event.Invoke(1);
  // The 64 new registrations wait for the next call, so only the handler itself is heard.
  EXPECT_EQ(s.calls, Calls{"grower"});
  EXPECT_EQ(s.event.Count(), 65u);
}

TEST(Event, AListenerMayDestroyTheEventItHears) {
  // When nested, the first note leads to an inner Invoke, whose note makes the size 2 and so
  // resets the event. Both calls are then still running on a destroyed event, and both must stop
  // without reaching the second listener.
  for (bool nested : {false, true}) {
    SCOPED_TRACE(nested ? "from inside a nested call" : "from the outermost call");
    Calls calls;
    auto event = std::make_unique<Event<>>();
    // The captures are references to the test's own variables, which outlive the event and the
    // handler destroyed with it.
    event->Add([&] {
      calls.push_back("first");
      if (nested && calls.size() == 1) {
        event->Invoke();
      } else {
        event.reset();
      }
    });
    event->Add([&] { calls.push_back("second"); });
    event->Invoke();
    EXPECT_EQ(event, nullptr);
    EXPECT_EQ(calls, nested ? (Calls{"first", "first"}) : (Calls{"first"}));
  }
}

TEST(Event, AListenerWhoseObjectWasDestroyedIsDropped) {
  Sim sim;
  World& world = sim.GetWorld();
  Calls calls;
  SceneObject* holder = world.CreateObject("Listener");
  EventProbe* probe = holder->AddComponent<EventProbe>();
  probe->calls = &calls;
  // A plain object outside any world, which must stay registered when the probe goes. It is
  // declared before the event and so outlives it.
  Listener plain{"plain", &calls};
  Event<int> event;
  event.Add(probe, &EventProbe::Hear);
  event.Add(&plain, &Listener::Hear);

  world.Destroy(holder);
  event.Invoke(1);
  EXPECT_EQ(calls, (Calls{"probe 1", "plain 1"})) << "the destroy lands at the end of the frame";
  sim.Frames(1);
  // A new probe, able to take notes, is put in the old one's place. An event that told listeners
  // apart by slot alone would write "probe 2" here.
  world.CreateObject("Takes the freed slot")->AddComponent<EventProbe>()->calls = &calls;

  // The dead listener is already left out of the count before another raise has had a chance to
  // drop it.
  EXPECT_EQ(event.Count(), 1u);
  event.Invoke(2);
  EXPECT_EQ(calls, (Calls{"probe 1", "plain 1", "plain 2"}));
  EXPECT_EQ(event.Count(), 1u);
  EXPECT_FALSE(event.Remove(probe, &EventProbe::Hear)) << "nothing of it is left to remove";
}

}  // namespace sw
