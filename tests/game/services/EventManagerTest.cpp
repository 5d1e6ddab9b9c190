// The event bus: order, multiple registrations, removal of the most recent one, entries that stay,
// and names whose kind is fixed by their first listener.
#include <gtest/gtest.h>

#include <functional>

#include "game/services/EventManager.h"
#include "support/Sim.h"

namespace sw {
namespace {

// Shared by the listeners of every test here, so each test or case clears it before triggering
// anything.
std::vector<std::string> calls;

// A plain object, not a component. The name goes into each recorded line, so a test can tell which
// of two owners was called and in what order.
struct Recorder {
  std::string name;
  void Ping() { calls.push_back(name + ".Ping"); }
  void Pong() { calls.push_back(name + ".Pong"); }
  void Take(int v) { calls.push_back(name + ".Take " + std::to_string(v)); }
  void TakeText(const std::string& s) { calls.push_back(name + ".TakeText " + s); }
};

// A component, in contrast to Recorder, so its object can be destroyed while its listener is still
// registered.
class ListeningPart : public Component {
 public:
  void Ping() { calls.push_back("part.Ping"); }
};

// The start of the logged refusal; the tests count or look for this text rather than comparing
// whole messages.
constexpr const char* kRefused = "EventManager: cannot";

EventManager& MakeManager(Sim& sim) { return *sim->CreateObject("Events")->AddComponent<EventManager>(); }

}  // namespace

// Each case runs its steps on a fresh bus with two recorders, then compares the exact sequence of
// calls and the number of refusals logged.
TEST(EventManager, ListenerRules) {
  struct Case {
    const char* what;
    std::function<void(EventManager&, Recorder&, Recorder&)> run;
    std::vector<std::string> expected;
    // A case that leaves this out expects no refusal at all, so an unwanted one fails it too.
    int refusals = 0;
  };
  using E = EventManager;
  using R = Recorder;
  const std::vector<Case> cases{
      {"a name never registered does nothing",
       [](E& e, R& a, R&) {
         // None of the three may call anything or log a refusal: an unknown name has no kind to
         // conflict with.
         e.EventTrigger("ChangeImg");
         e.EventTrigger<int>("ChangeImg", 1);
         e.RemoveEventListener("ChangeImg", &a, &R::Ping);
       },
       {}},
      {"added twice is called twice; removed once, called once",
       [](E& e, R& a, R&) {
         // The first trigger gives two calls and the second, after one removal, gives one: three
         // in all.
         e.AddEventListener("X", &a, &R::Ping);
         e.AddEventListener("X", &a, &R::Ping);
         e.EventTrigger("X");
         e.RemoveEventListener("X", &a, &R::Ping);
         e.EventTrigger("X");
       },
       {"a.Ping", "a.Ping", "a.Ping"}},
      {"called in the order added; removal takes the most recent registration",
       [](E& e, R& a, R& b) {
         // The list is a.Ping, b.Ping, a.Pong, a.Ping before the removal. Dropping the earliest
         // match instead would leave b.Ping, a.Pong, a.Ping, so the order tells which one went.
         e.AddEventListener("X", &a, &R::Ping);
         e.AddEventListener("X", &b, &R::Ping);
         e.AddEventListener("X", &a, &R::Pong);
         e.AddEventListener("X", &a, &R::Ping);
         e.RemoveEventListener("X", &a, &R::Ping);
         e.EventTrigger("X");
       },
       {"a.Ping", "b.Ping", "a.Pong"}},
      {"a listener is its owner and its operation: others are not removed",
       [](E& e, R& a, R&) {
         // One removal has the right owner but another operation, the other has the right pair but
         // another name; neither may touch the registration.
         e.AddEventListener("X", &a, &R::Ping);
         e.RemoveEventListener("X", &a, &R::Pong);
         e.RemoveEventListener("Y", &a, &R::Ping);
         e.EventTrigger("X");
       },
       {"a.Ping"}},
      {"the argument reaches every listener",
       [](E& e, R& a, R& b) {
         e.AddEventListener<int>("N", &a, &R::Take);
         e.AddEventListener<int>("N", &b, &R::Take);
         e.EventTrigger<int>("N", 7);
         e.RemoveEventListener<int>("N", &a, &R::Take);
         // The argument type is deduced as int here, which has to match the listeners registered
         // with an explicit int. Only b is left to receive 8.
         e.EventTrigger("N", 8);
       },
       {"a.Take 7", "b.Take 7", "b.Take 8"}},
      {"a name with no argument refuses listeners and triggers with one",
       [](E& e, R& a, R&) {
         // The first listener fixes the kind. The int listener and the int trigger are then
         // refused, one log line each, and the plain trigger still works.
         e.AddEventListener("X", &a, &R::Ping);
         e.AddEventListener<int>("X", &a, &R::Take);
         e.EventTrigger<int>("X", 3);
         e.EventTrigger("X");
       },
       {"a.Ping"},
       2},
      {"a name with an argument refuses another argument type and none",
       [](E& e, R& a, R&) {
         // Two listeners and two triggers of the wrong kind make four refusals. The int trigger at
         // the end shows that the refused listeners were not added and the first one was not
         // harmed.
         e.AddEventListener<int>("N", &a, &R::Take);
         e.AddEventListener<std::string>("N", &a, &R::TakeText);
         e.AddEventListener("N", &a, &R::Ping);
         e.EventTrigger<std::string>("N", "s");
         e.EventTrigger("N");
         e.EventTrigger<int>("N", 1);
       },
       {"a.Take 1"},
       4},
      {"Clear removes every entry",
       [](E& e, R& a, R&) {
         e.AddEventListener("X", &a, &R::Ping);
         e.AddEventListener<int>("N", &a, &R::Take);
         // The two triggers that follow find unknown names, so they are silent and not refusals.
         e.Clear();
         e.EventTrigger("X");
         e.EventTrigger<int>("N", 1);
         e.AddEventListener<int>("X", &a, &R::Take);  // a cleared name takes any kind again
         e.EventTrigger<int>("X", 2);
       },
       {"a.Take 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new Sim for each case keeps the refusal count from including lines logged by an earlier
    // case.
    Sim sim;
    EventManager& events = MakeManager(sim);
    Recorder a{"a"}, b{"b"};
    calls.clear();
    c.run(events, a, b);
    EXPECT_EQ(calls, c.expected);
    EXPECT_EQ(sim.Log().Count(kRefused), c.refusals);
  }
}

// Separates two states that look alike from outside, since both trigger nothing: a name never
// added, and a name whose last listener was removed.
TEST(EventManager, AnEntryStaysWithoutListenersUntilClear) {
  Sim sim;
  EventManager& events = MakeManager(sim);
  Recorder a{"a"};
  calls.clear();
  events.EventTrigger("Never");
  EXPECT_FALSE(events.eventDic.contains("Never")) << "triggering makes no entry";
  events.AddEventListener("X", &a, &Recorder::Ping);
  events.RemoveEventListener("X", &a, &Recorder::Ping);
  events.EventTrigger("X");
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(events.eventDic.contains("X"));
  // "X" was first used without an argument, so an int listener is refused even though nobody is
  // listening any more.
  events.AddEventListener<int>("X", &a, &Recorder::Take);
  EXPECT_TRUE(sim.Log().Has(kRefused)) << "the emptied entry keeps its kind";
  events.Clear();
  EXPECT_TRUE(events.eventDic.empty());
}

// The bus is not told about the destruction: no RemoveEventListener is called, and the entry must
// go quiet by itself.
TEST(EventManager, AListenerOfADestroyedComponentIsSkipped) {
  Sim sim;
  EventManager& events = MakeManager(sim);
  SceneObject* holder = sim->CreateObject("Listener");
  events.AddEventListener("X", holder->AddComponent<ListeningPart>(), &ListeningPart::Ping);
  calls.clear();
  events.EventTrigger("X");
  EXPECT_EQ(calls, std::vector<std::string>{"part.Ping"});
  sim->Destroy(holder);
  sim.Frames(1);
  // A second component of the same type tries to take the old one's place in memory. A bus that
  // knew its owner by address alone could call the newcomer, and the count would rise to 2.
  sim->CreateObject("Takes the freed slot")->AddComponent<ListeningPart>();
  events.EventTrigger("X");
  EXPECT_EQ(calls.size(), 1u);
}

// Removing an entry from a list while it is being walked can skip the next one, so the listener
// after the remover must be called on both triggers.
TEST(EventManager, AListenerMayRemoveItselfWhileTriggered) {
  struct SelfRemover {
    EventManager* events;
    int count = 0;
    void Once() {
      ++count;
      events->RemoveEventListener("X", this, &SelfRemover::Once);
    }
  };
  Sim sim;
  EventManager& events = MakeManager(sim);
  SelfRemover r{&events};
  Recorder a{"a"};
  calls.clear();
  events.AddEventListener("X", &r, &SelfRemover::Once);
  events.AddEventListener("X", &a, &Recorder::Ping);
  events.EventTrigger("X");
  events.EventTrigger("X");
  EXPECT_EQ(r.count, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Ping", "a.Ping"}));
}

// Clearing takes effect within the running trigger: the listener registered after the clearing one
// is dropped, not called from a list taken beforehand.
TEST(EventManager, AListenerMayClearTheBusWhileTriggered) {
  struct Clearer {
    EventManager* events;
    void Quit() { events->Clear(); }
  };
  Sim sim;
  EventManager& events = MakeManager(sim);
  Clearer clearer{&events};
  Recorder a{"a"};
  calls.clear();
  events.AddEventListener("Quit", &clearer, &Clearer::Quit);
  events.AddEventListener("Quit", &a, &Recorder::Ping);
  events.EventTrigger("Quit");
  EXPECT_TRUE(calls.empty()) << "the cleared listeners are not called";
  EXPECT_TRUE(events.eventDic.empty());
}

}  // namespace sw
