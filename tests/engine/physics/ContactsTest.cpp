// Contacts through the Sim: trigger and collision hooks begin and end exactly once per overlap, only
// with a moving side, also when a side leaves the physics mid-overlap or a hook pulls objects away.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"
#include "support/Sim.h"

namespace sw {

namespace {
std::vector<std::string>* contactJournal = nullptr;
void Note(const SceneObject& self, const std::string& what, const Collider& other) {
  if (contactJournal) contactJournal->push_back(self.Name() + "." + what + "(" + other.Object().Name() + ")");
}
}  // namespace

// Writes what it hears; can pull either side away while it hears a begin.
class ContactProbe : public Component {
 public:
  bool deactivateOther = false;
  bool destroyOther = false;
  bool disableOtherCollider = false;
  bool deactivateSelf = false;
  bool deactivateSelfOnEnd = false;
  void OnTriggerBegin(Collider& other) override {
    Note(Object(), "Begin", other);
    if (deactivateOther) other.Object().SetActive(false);
    if (destroyOther) GetWorld().Destroy(&other.Object());
    if (disableOtherCollider) other.SetEnabled(false);
    if (deactivateSelf) Object().SetActive(false);
  }
  void OnTriggerEnd(Collider& other) override {
    Note(Object(), "End", other);
    if (deactivateSelfOnEnd) Object().SetActive(false);
  }
  void OnCollisionBegin(const Collision& c) override {
    Note(Object(), "Collision", *c.other);
    lastPoint = c.point;
  }
  Vec2 lastPoint;
  static void Declare(Declaration<ContactProbe>& d) {
    d.Field("deactivateOther", &ContactProbe::deactivateOther)
        .Field("destroyOther", &ContactProbe::destroyOther)
        .Field("disableOtherCollider", &ContactProbe::disableOtherCollider)
        .Field("deactivateSelf", &ContactProbe::deactivateSelf)
        .Field("deactivateSelfOnEnd", &ContactProbe::deactivateSelfOnEnd);
  }
};
SW_COMPONENT(ContactProbe)

namespace {
struct Journal {
  std::vector<std::string> entries;
  Journal() { contactJournal = &entries; }
  ~Journal() { contactJournal = nullptr; }
  // What was written since the last call.
  std::vector<std::string> Take() { return std::exchange(entries, {}); }
};
using Lines = std::vector<std::string>;

// Several physics steps (1/60 s frames, 0.02 s steps): a second report would show.
void Steps(Sim& sim) { sim.Frames(6); }
void MoveTo(Sim& sim, const char* name, float x, float y = 0) { sim.Find(name)->SetLocalPosition({x, y, 0}); }

std::string Scene(const std::string& zone, const std::string& mover) {
  return R"({"objects": [
    {"name": "Zone", "components": [)" +
         zone + R"(, {"type": "ContactProbe"}]},
    {"name": "Mover", "position": [5, 0], "components": [)" +
         mover + R"(, {"type": "ContactProbe"}]} ]})";
}
const std::string kTrigger = R"({"type": "CircleCollider", "radius": 1, "isTrigger": true})";
const std::string kSolid = R"({"type": "CircleCollider", "radius": 1})";
const std::string kBody = R"({"type": "Body"})";
}  // namespace

TEST(Contacts, TriggerOverlapBeginsAndEndsOnceOnBothSides) {
  struct Case {
    const char* what;
    std::string zone, mover;
  };
  for (const Case& c : {Case{"static trigger, solid mover", kTrigger, kSolid + "," + kBody},
                        Case{"static solid, trigger mover", kSolid, kTrigger + "," + kBody},
                        Case{"two moving triggers", kTrigger + "," + kBody, kTrigger + "," + kBody}}) {
    SCOPED_TRACE(c.what);
    Journal j;
    Sim sim;
    ASSERT_TRUE(sim.LoadJson(Scene(c.zone, c.mover)));
    Steps(sim);
    EXPECT_EQ(j.Take(), Lines{});
    MoveTo(sim, "Mover", 1.5f);
    Steps(sim);
    EXPECT_EQ(j.Take(), (Lines{"Zone.Begin(Mover)", "Mover.Begin(Zone)"}));
    MoveTo(sim, "Mover", 0.2f);  // deeper inside: the same overlap
    Steps(sim);
    EXPECT_EQ(j.Take(), Lines{});
    MoveTo(sim, "Mover", -5);
    Steps(sim);
    EXPECT_EQ(j.Take(), (Lines{"Zone.End(Mover)", "Mover.End(Zone)"}));
    MoveTo(sim, "Mover", -1.9f);  // a second overlap is a second begin
    Steps(sim);
    EXPECT_EQ(j.Take(), (Lines{"Zone.Begin(Mover)", "Mover.Begin(Zone)"}));
  }
}

TEST(Contacts, TwoStaticsNeverReportButQueriesSeeThem) {
  Journal j;
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(Scene(kTrigger, kSolid)));
  MoveTo(sim, "Mover", 0.5f);
  Steps(sim);
  EXPECT_EQ(j.Take(), Lines{});
  EXPECT_EQ(sim->Get<Physics>().OverlapPointAll({0.4f, 0}).size(), 2u);
  // A Body added later makes it a mover: from then on the pair reports.
  sim.Find("Mover")->AddComponent<Body>();
  Steps(sim);
  EXPECT_EQ(j.Take(), (Lines{"Zone.Begin(Mover)", "Mover.Begin(Zone)"}));
}

TEST(Contacts, SolidPairReportsOneCollisionBeginWithAPointBetween) {
  Journal j;
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [
    {"name": "Wall", "components": [{"type": "BoxCollider", "size": [2, 2]}, {"type": "ContactProbe"}]},
    {"name": "Ball", "position": [5, 0], "components": [{"type": "CircleCollider", "radius": 0.5},
                                                       {"type": "Body"}, {"type": "ContactProbe"}]} ]})"));
  MoveTo(sim, "Ball", 1.3f);
  Steps(sim);
  EXPECT_EQ(j.Take(), (Lines{"Wall.Collision(Ball)", "Ball.Collision(Wall)"}));
  Vec2 p = sim.Find("Wall")->GetComponent<ContactProbe>()->lastPoint;
  EXPECT_GT(p.x, 0.75f);  // between the ball's near edge (0.8) and the wall's face (1.0)
  EXPECT_LT(p.x, 1.05f);
  EXPECT_NEAR(p.y, 0, 1e-4f);
  MoveTo(sim, "Ball", 5);
  Steps(sim);
  EXPECT_EQ(j.Take(), Lines{}) << "solid contacts have no end hook and no trigger hooks";
  MoveTo(sim, "Ball", 1.4f);
  Steps(sim);
  EXPECT_EQ(j.Take(), (Lines{"Wall.Collision(Ball)", "Ball.Collision(Wall)"}));
}

TEST(Contacts, ASideLeavingMidOverlapEndsItOnce) {
  struct Case {
    const char* what;
    void (*leave)(Sim&);
    Lines ends;
  };
  for (const Case& c : {
           Case{"mover destroyed", [](Sim& s) { s->Destroy(s.Find("Mover")); }, {"Zone.End(Mover)"}},
           Case{"mover deactivated", [](Sim& s) { s.Find("Mover")->SetActive(false); }, {"Zone.End(Mover)"}},
           Case{"mover's collider disabled",
                [](Sim& s) { s.Find("Mover")->GetComponent<Collider>()->SetEnabled(false); },
                {"Zone.End(Mover)", "Mover.End(Zone)"}},
           Case{"mover's body disabled (two statics)",
                [](Sim& s) { s.Find("Mover")->GetComponent<Body>()->SetEnabled(false); },
                {"Zone.End(Mover)", "Mover.End(Zone)"}},
           Case{"zone destroyed", [](Sim& s) { s->Destroy(s.Find("Zone")); }, {"Mover.End(Zone)"}},
       }) {
    SCOPED_TRACE(c.what);
    Journal j;
    Sim sim;
    ASSERT_TRUE(sim.LoadJson(Scene(kTrigger, kSolid + "," + kBody)));
    MoveTo(sim, "Mover", 0.5f);
    Steps(sim);
    ASSERT_EQ(j.Take().size(), 2u);
    c.leave(sim);
    Steps(sim);
    EXPECT_EQ(j.Take(), c.ends);
    Steps(sim);
    EXPECT_EQ(j.Take(), Lines{});
  }
}

TEST(Contacts, ReactivatedInsideIsANewOverlap) {
  Journal j;
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(Scene(kTrigger, kSolid + "," + kBody)));
  MoveTo(sim, "Mover", 0.5f);
  Steps(sim);
  j.Take();
  SceneObject* mover = sim.Find("Mover");
  mover->SetActive(false);
  EXPECT_EQ(j.Take(), Lines{"Zone.End(Mover)"}) << "the end comes while the mover still exists";
  mover->SetActive(true);
  Steps(sim);
  EXPECT_EQ(j.Take(), (Lines{"Zone.Begin(Mover)", "Mover.Begin(Zone)"}));
}

TEST(Contacts, HooksThatPullTheOtherSideAwayDuringDispatch) {
  struct Case {
    const char* probe;
    Lines expected;
  };
  for (const Case& c : {
           // Deactivated at once: each mover is gone before its own side hears the begin.
           Case{R"({"type": "ContactProbe", "deactivateOther": true})",
                {"Zone.Begin(M1)", "Zone.End(M1)", "Zone.Begin(M2)", "Zone.End(M2)", "Zone.Begin(M3)",
                 "Zone.End(M3)"}},
           // Destroyed at the end of the frame: each mover hears its begin; the zone hears the ends.
           // The mover's collider switched off, its object still active: the overlap is over before
           // the mover heard of it, so it hears neither begin nor end.
           Case{R"({"type": "ContactProbe", "disableOtherCollider": true})",
                {"Zone.Begin(M1)", "Zone.End(M1)", "Zone.Begin(M2)", "Zone.End(M2)", "Zone.Begin(M3)",
                 "Zone.End(M3)"}},
           // The zone switches itself off: its second probe and the movers hear nothing.
           Case{R"({"type": "ContactProbe", "deactivateSelf": true}, {"type": "ContactProbe"})",
                {"Zone.Begin(M1)"}},
           Case{R"({"type": "ContactProbe", "destroyOther": true})",
                {"Zone.Begin(M1)", "M1.Begin(Zone)", "Zone.Begin(M2)", "M2.Begin(Zone)", "Zone.Begin(M3)",
                 "M3.Begin(Zone)", "Zone.End(M1)", "Zone.End(M2)", "Zone.End(M3)"}},
       }) {
    SCOPED_TRACE(c.probe);
    Journal j;
    Sim sim;
    std::string mover =
        R"({"type": "CircleCollider", "radius": 0.3}, {"type": "Body"}, {"type": "ContactProbe"})";
    ASSERT_TRUE(sim.LoadJson(R"({"objects": [
      {"name": "Zone", "components": [{"type": "CircleCollider", "radius": 2, "isTrigger": true}, )" +
                             std::string(c.probe) + R"(]},
      {"name": "M1", "position": [0.5, 0], "components": [)" +
                             mover + R"(]},
      {"name": "M2", "position": [0, 0.5], "components": [)" +
                             mover + R"(]},
      {"name": "M3", "position": [-0.5, 0], "components": [)" +
                             mover + R"(]} ]})"));
    Steps(sim);
    EXPECT_EQ(j.Take(), c.expected);
    EXPECT_EQ(sim->Get<Physics>().ContactCount(), 0u);
  }
}

TEST(Contacts, AColliderAtAnUndefinedPositionMeetsNothing) {
  Journal j;
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(Scene(kTrigger, kSolid + "," + kBody)));
  MoveTo(sim, "Mover", std::nanf(""), 0);
  Steps(sim);
  EXPECT_EQ(j.Take(), Lines{});
  EXPECT_EQ(sim->Get<Physics>().OverlapCircleAll({0, 0}, 100).size(), 1u);
  MoveTo(sim, "Mover", 0.5f);
  Steps(sim);
  EXPECT_EQ(j.Take(), (Lines{"Zone.Begin(Mover)", "Mover.Begin(Zone)"}));
}

TEST(Contacts, ASideThatSwitchesItselfOffWhileHearingAnEndHearsNoMore) {
  Journal j;
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(
      Scene(kTrigger + R"(, {"type": "ContactProbe", "deactivateSelfOnEnd": true})", kSolid + "," + kBody)));
  MoveTo(sim, "Mover", 0.5f);
  Steps(sim);
  EXPECT_EQ(j.Take(), (Lines{"Zone.Begin(Mover)", "Zone.Begin(Mover)", "Mover.Begin(Zone)"}));
  MoveTo(sim, "Mover", 5);
  Steps(sim);
  EXPECT_EQ(j.Take(), (Lines{"Zone.End(Mover)", "Mover.End(Zone)"}))
      << "the zone's second probe is off by then";
}

// The grid against plain arithmetic: random circles of very different sizes (some too big for the
// grid), some moving, moved about for a few rounds. Begins and ends must keep exactly the set of
// overlapping pairs with a moving side: never a pair twice, never an end without its begin.
class PairLedger : public Component {
 public:
  static std::set<std::pair<int, int>>* live;
  static int faults;
  int id = 0;
  void OnTriggerBegin(Collider& other) override {
    int o = other.GetComponent<PairLedger>()->id;
    if (id < o && !live->insert({id, o}).second) ++faults;
  }
  void OnTriggerEnd(Collider& other) override {
    int o = other.GetComponent<PairLedger>()->id;
    if (id < o && live->erase({id, o}) != 1) ++faults;
  }
};
std::set<std::pair<int, int>>* PairLedger::live = nullptr;
int PairLedger::faults = 0;

TEST(Contacts, GridFindsExactlyTheOverlappingPairs) {
  Sim sim;
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> coord(-20, 20), small(0.05f, 1.5f), unit(0, 1);
  struct Circle {
    CircleCollider* collider;
    bool moving;
  };
  std::vector<Circle> circles;
  std::set<std::pair<int, int>> live;
  PairLedger::live = &live;
  PairLedger::faults = 0;
  for (int i = 0; i < 400; ++i) {
    SceneObject* o = sim->CreateObject("C" + std::to_string(i));
    o->SetLocalPosition({coord(rng), coord(rng), 0});
    auto* c = o->AddComponent<CircleCollider>();
    c->isTrigger = true;
    c->radius = i % 97 == 0 ? 60 : small(rng);  // a few cover the whole field (too big for the grid)
    bool moving = unit(rng) < 0.7f;
    if (moving) o->AddComponent<Body>();
    o->AddComponent<PairLedger>()->id = i;
    circles.push_back({c, moving});
  }
  auto expected = [&] {
    std::set<std::pair<int, int>> pairs;
    for (size_t a = 0; a < circles.size(); ++a)
      for (size_t b = a + 1; b < circles.size(); ++b) {
        if (!circles[a].moving && !circles[b].moving) continue;
        Vec2 d =
            circles[a].collider->Object().Position().XY() - circles[b].collider->Object().Position().XY();
        float r = circles[a].collider->radius + circles[b].collider->radius;
        if (d.LengthSquared() <= r * r) pairs.insert({int(a), int(b)});
      }
    return pairs;
  };
  for (int round = 0; round < 4; ++round) {
    sim.Frames(2);
    auto want = expected();
    EXPECT_EQ(live, want) << "round " << round;
    EXPECT_EQ(sim->Get<Physics>().ContactCount(), want.size());
    for (auto& c : circles)
      if (c.moving) c.collider->Object().SetLocalPosition({coord(rng), coord(rng), 0});
  }
  EXPECT_GT(live.size(), 100u) << "the field is crowded enough to mean something";
  EXPECT_EQ(PairLedger::faults, 0);
  PairLedger::live = nullptr;
}

}  // namespace sw
