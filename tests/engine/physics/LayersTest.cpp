// Collision layers: two colliders meet only when each one's mask holds the other's layer, as data names
// them; a layer or mask changed at run time counts from the next step; bad names are load errors and
// the table holds 32 layers at most.
#include <gtest/gtest.h>

#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"
#include "support/Sim.h"

namespace sw {

// Counts the trigger callbacks its object receives, so a test can tell a contact that starts or
// ends from one that merely goes on. The tests read it through Probe and set it against
// Physics::ContactCount().
class LayerProbe : public Component {
 public:
  int begins = 0, ends = 0;
  void OnTriggerBegin(Collider&) override { ++begins; }
  void OnTriggerEnd(Collider&) override { ++ends; }
};
SW_COMPONENT(LayerProbe)

namespace {
// Two trigger circles on the same spot; A always moves.
std::string TwoColliders(const std::string& a, const std::string& b, bool bMoves) {
  // The argument is raw JSON members without a leading comma. The comma is added only when there
  // are members, as a dangling one would break the JSON: "layer": "enemy" ends up right after
  // "isTrigger": true, while an empty string adds nothing.
  auto collider = [](const std::string& fields) {
    return R"({"type": "CircleCollider", "radius": 1, "isTrigger": true)" +
           (fields.empty() ? std::string() : ", " + fields) + "}";
  };
  // The centres are 0.5 apart and the radii add up to 2, so the shapes overlap in every scene and
  // only layers and masks decide whether they meet. B without a Body is a static.
  return R"({"objects": [
    {"name": "A", "components": [)" +
         collider(a) + R"(, {"type": "Body"}, {"type": "LayerProbe"}]},
    {"name": "B", "position": [0.5, 0], "components": [)" +
         collider(b) + (bMoves ? R"(, {"type": "Body"})" : "") + R"(, {"type": "LayerProbe"}]} ]})";
}

// The name must belong to a loaded object that carries a LayerProbe, since both lookups are
// dereferenced unchecked.
LayerProbe& Probe(Sim& sim, const char* name) { return *sim.Find(name)->GetComponent<LayerProbe>(); }
// Runs exactly one physics step without going through a frame, so a test can compare the state
// just before and just after it.
void Step(Sim& sim) { sim->Get<Physics>().PhysicsStep(sim.GetWorld()); }
}  // namespace

TEST(Layers, TwoCollidersMeetOnlyWhenEachMaskHoldsTheOtherLayer) {
  struct Case {
    const char* what;
    std::string a, b;
    bool bMoves;
    bool meet;
  };
  // The one-sided case tells "both masks" from "either mask": A's mask holds turret, B's layer,
  // but B's mask holds only building, so they stay apart. A missing mask also differs from an
  // empty one: the first meets the default layer, the second nothing.
  for (const Case& c : {
           Case{"defaults meet everything", "", "", false, true},
           Case{"an enemy and a turret that looks for enemies", R"("layer": "enemy")",
                R"("layer": "turret", "mask": ["enemy"])", false, true},
           Case{"enemies whose masks leave enemies out", R"("layer": "enemy", "mask": ["turret", "base"])",
                R"("layer": "enemy", "mask": ["turret", "base"])", true, false},
           Case{"A's mask holds B's layer, B's does not hold A's", R"("layer": "enemy", "mask": ["turret"])",
                R"("layer": "turret", "mask": ["building"])", false, false},
           Case{"the default layer against a mask without it", "", R"("layer": "turret", "mask": ["enemy"])",
                false, false},
           Case{"an empty mask meets nothing", R"("mask": [])", "", false, false},
           Case{"a projectile and an enemy, both moving", R"("layer": "projectile", "mask": ["enemy"])",
                R"("layer": "enemy", "mask": ["projectile", "turret"])", true, true},
           Case{"a layer that meets itself", R"("layer": "area", "mask": ["area"])",
                R"("layer": "area", "mask": ["area"])", true, true},
       }) {
    SCOPED_TRACE(c.what);
    Sim sim;
    ASSERT_TRUE(sim.LoadJson(TwoColliders(c.a, c.b, c.bMoves)));
    // The overlap lasts through these frames, so a count of 1 also shows that a continuing contact
    // is not announced again.
    sim.Frames(6);
    EXPECT_EQ(Probe(sim, "A").begins, c.meet ? 1 : 0);
    EXPECT_EQ(Probe(sim, "B").begins, c.meet ? 1 : 0);
    // Contacts are counted per pair, not per side: one contact, though both probes saw a begin.
    EXPECT_EQ(sim->Get<Physics>().ContactCount(), c.meet ? 1u : 0u);
  }
}

TEST(Layers, ALayerOrMaskChangedAtRunTimeCountsFromTheNextStep) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(TwoColliders(R"("layer": "enemy", "mask": ["turret"])",
                                        R"("layer": "turret", "mask": ["enemy"])", false)));
  Step(sim);
  // An assertion that stops the test, because the loop below starts from a contact that is already
  // open.
  ASSERT_EQ(Probe(sim, "A").begins, 1);
  auto& layers = CollisionLayers::Global();
  auto* enemy = sim.Find("A")->GetComponent<Collider>();
  auto* turret = sim.Find("B")->GetComponent<Collider>();
  struct Change {
    const char* what;
    Collider* collider;
    CollisionLayer layer;
    CollisionMask mask;
    bool meet;  // afterwards
  };
  // The changes build on each other, so their order matters. Each one flips the contact (off, on,
  // off, on, off), which is why exactly one begin or one end is expected per step; a case that
  // left the contact as it was would break that sum. The fields read here, such as enemy->layer,
  // are taken while the list is built, before any change is applied.
  for (const Change& c : {
           Change{"the mover's mask leaves the turret out", enemy, enemy->layer, layers.Mask({"building"}),
                  false},
           Change{"and takes it back", enemy, enemy->layer, layers.Mask({"turret"}), true},
           Change{"the static turns into an area", turret, layers.Layer("area"), turret->mask, false},
           Change{"and back into a turret", turret, layers.Layer("turret"), turret->mask, true},
           Change{"the static's mask leaves enemies out", turret, turret->layer, layers.Mask({"base"}),
                  false},
       }) {
    SCOPED_TRACE(c.what);
    // The counters are never reset, so each case measures from its own start. A begins the loop
    // with 1 begin and 0 ends, has 1 and 1 after the first change, and 2 and 1 after the second.
    const int begins = Probe(sim, "A").begins, ends = Probe(sim, "A").ends;
    c.collider->layer = c.layer;
    c.collider->mask = c.mask;
    EXPECT_EQ(Probe(sim, "A").ends, ends) << "nothing changes before the step";
    EXPECT_EQ(Probe(sim, "A").begins, begins);
    Step(sim);
    EXPECT_EQ(Probe(sim, "A").begins, begins + (c.meet ? 1 : 0));
    EXPECT_EQ(Probe(sim, "A").ends, ends + (c.meet ? 0 : 1));
    // Both sides hear of the end, though only one collider was changed.
    EXPECT_EQ(Probe(sim, "B").ends, Probe(sim, "A").ends);
    EXPECT_EQ(sim->Get<Physics>().ContactCount(), c.meet ? 1u : 0u);
  }
}

TEST(Layers, DataNamesLayersAndAnUnknownNameIsALoadError) {
  struct Case {
    const char* fields;
    const char* error;
  };
  // The misspelt names are the input under test; with correct spelling those loads would succeed.
  // The first expected text breaks off inside the list of known names, so names after enemy do not
  // matter to it.
  for (const Case& c : {
           Case{R"("layer": "enmey")",
                R"(field "layer": unknown collision layer "enmey" (known: default, enemy)"},
           Case{R"("mask": ["turret", "bulding"])", R"(unknown collision layer "bulding")"},
           Case{R"("mask": "enemy")", "expected a list of collision layer names"},
           Case{R"("layer": 3)", "expected a collision layer name"},
       }) {
    SCOPED_TRACE(c.fields);
    Sim sim;
    // A good scene goes in first, so that the checks below can show the failed load neither
    // replaced it nor left the object "Bad" behind.
    ASSERT_TRUE(sim.LoadJson(R"({"objects": [{"name": "Before"}]})"));
    EXPECT_FALSE(sim.LoadJson(R"({"objects": [{"name": "Bad", "components": [
      {"type": "CircleCollider", )" +
                              std::string(c.fields) + "}]}]}"));
    EXPECT_TRUE(sim.Log().Has(c.error));
    EXPECT_NE(sim.Find("Before"), nullptr) << "the scene before goes on";
    EXPECT_EQ(sim.Find("Bad"), nullptr);
  }
}

TEST(Layers, TheTableStartsWithTheGameLayersAndHoldsThirtyTwo) {
  // The captured log is shared, and the exact count at the end of this test would include earlier
  // lines.
  Log::Captured().Clear();
  // A table of its own: filling the global one to its limit would leave no room for other tests.
  CollisionLayers table;
  // The order is part of the check, since each name's index must equal its place in this list.
  const std::vector<std::string> game{"default", "enemy", "turret", "building", "area", "projectile", "base"};
  ASSERT_EQ(table.Count(), int(game.size()));
  for (size_t i = 0; i < game.size(); ++i) {
    EXPECT_EQ(table.Find(game[i])->Index(), i);
    EXPECT_EQ(table.Name(*table.Find(game[i])), game[i]);
  }
  EXPECT_EQ(table.Add("puddle")->Index(), game.size());
  EXPECT_EQ(table.Add("puddle")->Index(), game.size()) << "a known name is not added twice";
  // Puddle made the count 8, so this adds indices 8 to 31 and fills the table.
  for (int i = table.Count(); i < CollisionLayers::kMaxLayers; ++i)
    ASSERT_TRUE(table.Add("extra " + std::to_string(i)));
  EXPECT_FALSE(table.Add("one too many"));
  EXPECT_TRUE(Log::Captured().Has(R"(collision layer "one too many" is one too many)"));
  EXPECT_EQ(table.Count(), CollisionLayers::kMaxLayers);
  EXPECT_EQ(table.Find("one too many"), std::nullopt);
  // Code that names an unknown layer gets the default one, or a mask without it, and a log line.
  EXPECT_EQ(table.Layer("nowhere"), CollisionLayer{});
  // An unknown name is dropped from the mask and the known ones stay, so only enemy is left.
  EXPECT_EQ(table.Mask({"enemy", "nowhere"}), CollisionMask::None().With(*table.Find("enemy")));
  // One line comes from Layer and one from Mask, so both calls must run before this check.
  EXPECT_EQ(Log::Captured().Count(R"(Unknown collision layer "nowhere")"), 2);
}

}  // namespace sw
