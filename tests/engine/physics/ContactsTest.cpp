// Contacts through the Sim: trigger and collision hooks begin and end exactly once per overlap, only
// with a moving side, also when a side leaves the physics mid-overlap or a hook pulls objects away.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <set>

#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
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

TEST(Contacts, AStaticThatMovesOrChangesMeetsMoversWhereItIsNow) {
  // Each puts the zone over the mover (1) or back (0).
  auto position = [](Sim& s, float t) { MoveTo(s, "Zone", 4.5f * t); };
  auto offset = [](Sim& s, float t) { s.Find("Zone")->GetComponent<Collider>()->offset = {4.5f * t, 0}; };
  auto radius = [](Sim& s, float t) {
    s.Find("Zone")->GetComponent<CircleCollider>()->radius = 1 + 3.5f * t;
  };
  auto parent = [](Sim& s, float t) { MoveTo(s, "Holder", 4.5f * t); };
  struct Case {
    const char* what;
    void (*change)(Sim&, float);
  };
  for (const Case& c : {Case{"its position", position}, Case{"its offset", offset},
                        Case{"its radius", radius}, Case{"its parent's position", parent}}) {
    SCOPED_TRACE(c.what);
    Journal j;
    Sim sim;
    ASSERT_TRUE(sim.LoadJson(R"({"objects": [
      {"name": "Holder", "children": [{"name": "Zone", "components": [)" +
                             kTrigger + R"(, {"type": "ContactProbe"}]}]},
      {"name": "Mover", "position": [5, 0], "components": [)" +
                             kSolid + "," + kBody + R"(, {"type": "ContactProbe"}]} ]})"));
    auto& physics = sim->Get<Physics>();
    auto zoneAt = [&](Vec2 p) {
      for (Collider* found : physics.OverlapCircleAll(p, 0.1f))
        if (found->Object().Name() == "Zone") return true;
      return false;
    };
    Steps(sim);
    EXPECT_EQ(j.Take(), Lines{});
    c.change(sim, 1);
    EXPECT_TRUE(zoneAt({4.2f, 0})) << "queries see it there at once";
    Steps(sim);
    EXPECT_EQ(j.Take(), (Lines{"Zone.Begin(Mover)", "Mover.Begin(Zone)"}));
    c.change(sim, 0);
    EXPECT_FALSE(zoneAt({4.2f, 0}));
    Steps(sim);
    EXPECT_EQ(j.Take(), (Lines{"Zone.End(Mover)", "Mover.End(Zone)"}));
  }
}

// Components that hear one hook each, one inheriting its parent class's.
class HearsBegin : public Component {
 public:
  void OnTriggerBegin(Collider& other) override { Note(Object(), "HearsBegin", other); }
};
class HearsBeginToo : public HearsBegin {};
class HearsEnd : public Component {
 public:
  void OnTriggerEnd(Collider& other) override { Note(Object(), "HearsEnd", other); }
};
SW_COMPONENT(HearsBegin)
SW_COMPONENT(HearsBeginToo)
SW_COMPONENT(HearsEnd)

TEST(Contacts, HooksReachTheComponentsThatOverrideThemInTheirOrder) {
  Journal j;
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [
    {"name": "Zone", "components": [)" +
                           kTrigger +
                           R"(, {"type": "HearsEnd"}, {"type": "HearsBegin"}, {"type": "ContactProbe"},
                                {"type": "HearsBeginToo"}]},
    {"name": "Mover", "position": [5, 0], "components": [)" +
                           kSolid + "," + kBody + "]} ]}"));
  MoveTo(sim, "Mover", 0.5f);
  Steps(sim);
  EXPECT_EQ(j.Take(), (Lines{"Zone.HearsBegin(Mover)", "Zone.Begin(Mover)", "Zone.HearsBegin(Mover)"}));
  // The mover had nothing to hear the begin with; one that joins it mid-overlap hears the end.
  sim.Find("Mover")->AddComponent<HearsEnd>();
  MoveTo(sim, "Mover", 5);
  Steps(sim);
  EXPECT_EQ(j.Take(), (Lines{"Zone.HearsEnd(Mover)", "Zone.End(Mover)", "Mover.HearsEnd(Zone)"}));
}

// The grid against plain arithmetic: random circles of very different sizes (some too big for the
// grid), some moving, moved about for a few rounds. Begins and ends must keep exactly the set of
// overlapping pairs with a moving side: never a pair twice, never an end without its begin.
class PairLedger : public Component {
 public:
  static std::set<std::pair<int, int>>* live;
  static int faults, begins, ends;
  int id = 0;
  void OnTriggerBegin(Collider& other) override {
    int o = other.GetComponent<PairLedger>()->id;
    if (id >= o) return;
    ++begins;
    if (!live->insert({id, o}).second) ++faults;
  }
  void OnTriggerEnd(Collider& other) override {
    int o = other.GetComponent<PairLedger>()->id;
    if (id >= o) return;
    ++ends;
    if (live->erase({id, o}) != 1) ++faults;
  }
};
std::set<std::pair<int, int>>* PairLedger::live = nullptr;
int PairLedger::faults = 0, PairLedger::begins = 0, PairLedger::ends = 0;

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

// Contacts against a plain all-pairs diff, step after step, while everything the step has to notice
// happens now and then: movers wander (in strides, or creeping, so that most steps of a mover skip its
// search) and jump far, turn and change their offset, statics move, change their offset or go
// undefined, statics move with a parent every step, layers and masks change, colliders and bodies are
// switched off and on. Circles and rotated boxes, a few too big for the grid; layers at random, and
// enemies that do not meet each other with now and then a projectile that does. The contacts going on
// must always be exactly the overlapping pairs with a moving side whose layers meet.
TEST(Contacts, ContactsFollowAPlainAllPairsCheckThroughEveryKindOfChange) {
  constexpr uint32_t kDefault = 0, kEnemy = 1, kTurret = 2, kProjectile = 3;
  auto bits = [](std::initializer_list<uint32_t> layers) {
    CollisionMask m = CollisionMask::None();
    for (uint32_t l : layers) m = m.With(CollisionLayer::FromIndex(l));
    return m;
  };
  struct Layering {
    const char* what;
    std::function<void(Collider&, bool moving, std::mt19937&)> pick;  // at the start and now and then
  };
  const Layering layerings[] = {
      {"any layers, any masks",
       [](Collider& c, bool, std::mt19937& rng) {
         c.layer = CollisionLayer::FromIndex(uint32_t(rng()) % 4);
         c.mask = rng() % 5 ? CollisionMask{uint32_t(rng()) & 0xf} : CollisionMask{};
       }},
      {"enemies that do not meet each other, now and then a projectile",
       [&](Collider& c, bool moving, std::mt19937& rng) {
         bool projectile = moving && rng() % 10 == 0;
         c.layer = CollisionLayer::FromIndex(!moving ? kTurret : projectile ? kProjectile : kEnemy);
         c.mask = !moving      ? bits({kEnemy})
                  : projectile ? bits({kEnemy})
                               : bits({kTurret, kProjectile, kDefault});
       }},
  };
  struct Pace {
    const char* what;
    float stride;   // of a wandering mover's step
    float changes;  // how often the rest happens, as a share of the full rate
  };
  // Creeping among statics that seldom change, a mover mostly skips its search.
  const Pace paces[] = {{"in strides", 1, 1}, {"creeping", 0.04f, 0.04f}};
  for (const Layering& layering : layerings)
    for (const Pace& pace : paces) {
      SCOPED_TRACE(std::string(layering.what) + ", " + pace.what);
      std::set<std::pair<int, int>> live;  // outlives the Sim, whose end ends every contact
      PairLedger::live = &live;
      PairLedger::faults = 0;
      Sim sim;
      std::mt19937 rng(11);
      auto unit = [&] { return std::uniform_real_distribution<float>(0, 1)(rng); };
      auto coord = [&] { return std::uniform_real_distribution<float>(-15, 15)(rng); };
      struct Thing {
        SceneObject* object;
        Collider* collider;
        Body* body;  // none: static for good
      };
      std::vector<Thing> things;
      std::vector<SceneObject*> parents;
      for (int p = 0; p < 5; ++p) parents.push_back(sim->CreateObject("Parent"));
      for (int i = 0; i < 250; ++i) {
        SceneObject* parent = i % 25 == 0 ? parents[size_t(i / 50)] : nullptr;
        SceneObject* o = sim->CreateObject("T" + std::to_string(i), parent);
        o->SetLocalPosition({coord(), coord(), 0});
        o->SetLocalRotation(unit() * 360);
        Collider* c;
        if (i % 3 == 0) {
          auto* box = o->AddComponent<BoxCollider>();
          box->size = {0.2f + 2 * unit(), 0.2f + 2 * unit()};
          c = box;
        } else {
          auto* circle = o->AddComponent<CircleCollider>();
          circle->radius = i % 61 == 1 ? 40 : 0.1f + unit();
          c = circle;
        }
        c->isTrigger = true;
        Body* body = parent ? nullptr : o->AddComponent<Body>();
        if (body && unit() < 0.35f) body->SetEnabled(false);
        layering.pick(*c, body && body->Enabled(), rng);
        o->AddComponent<PairLedger>()->id = i;
        things.push_back({o, c, body});
      }
      auto moving = [](const Thing& t) { return t.body && t.body->IsActiveAndEnabled(); };
      std::vector<Shape> shapes(things.size());
      auto expected = [&] {
        for (size_t i = 0; i < things.size(); ++i) shapes[i] = things[i].collider->WorldShape();
        std::set<std::pair<int, int>> pairs;
        for (size_t a = 0; a < things.size(); ++a)
          for (size_t b = a + 1; b < things.size(); ++b) {
            const Collider &x = *things[a].collider, &y = *things[b].collider;
            if (!x.IsActiveAndEnabled() || !y.IsActiveAndEnabled() ||
                !(moving(things[a]) || moving(things[b])) || !Meet(x.layer, x.mask, y.layer, y.mask) ||
                !shapes[a].IsFinite() || !shapes[b].IsFinite())
              continue;
            if (shapes[a].Overlaps(shapes[b])) pairs.insert({int(a), int(b)});
          }
        return pairs;
      };
      Physics& physics = sim->Get<Physics>();
      size_t mostLive = 0;
      for (int step = 0; step < 150; ++step) {
        for (SceneObject* p : parents)
          if (unit() < pace.changes) {
            p->SetLocalPosition(p->LocalPosition() + Vec3{unit() - 0.5f, unit() - 0.5f, 0});
            p->SetLocalRotation(p->LocalRotation() + 3);
          }
        for (Thing& t : things) {
          float r = unit() / pace.changes;
          if (moving(t)) {
            t.object->SetLocalPosition(r < 0.02f ? Vec3{coord(), coord(), 0}
                                                 : t.object->LocalPosition() +
                                                       Vec3{unit() - 0.5f, unit() - 0.5f, 0} * pace.stride);
            if (r = unit() / pace.changes; r < 0.02f)
              t.object->SetLocalRotation(t.object->LocalRotation() + 10);
            else if (r < 0.04f)
              t.collider->offset = {unit() - 0.5f, unit() - 0.5f};
          } else if (r < 0.01f)
            t.object->SetLocalPosition({coord(), coord(), 0});
          else if (r < 0.02f)
            t.collider->offset = {unit() - 0.5f, unit() - 0.5f};
          r = unit() / pace.changes;
          if (r < 0.02f)
            layering.pick(*t.collider, moving(t), rng);
          else if (r < 0.03f)
            t.collider->SetEnabled(!t.collider->Enabled());
          else if (r < 0.04f && t.body)
            t.body->SetEnabled(!t.body->Enabled());
          else if (r < 0.042f)
            t.object->SetLocalPosition({std::nanf(""), 0, 0});
        }
        const auto before = live;
        PairLedger::begins = PairLedger::ends = 0;
        physics.PhysicsStep(sim.GetWorld());
        auto want = expected();
        ASSERT_EQ(live, want) << "step " << step;
        ASSERT_EQ(physics.ContactCount(), want.size()) << "step " << step;
        // Only what changed: no overlap that goes on ends and begins again in a step.
        auto count = [](const auto& a, const auto& b) {
          return int(std::count_if(a.begin(), a.end(), [&](const auto& p) { return !b.count(p); }));
        };
        ASSERT_EQ(PairLedger::begins, count(want, before)) << "step " << step;
        ASSERT_EQ(PairLedger::ends, count(before, want)) << "step " << step;
        mostLive = std::max(mostLive, want.size());
      }
      EXPECT_GT(mostLive, 60u) << "crowded enough to mean something";
      EXPECT_EQ(PairLedger::faults, 0);
    }
  PairLedger::live = nullptr;
}

}  // namespace sw
