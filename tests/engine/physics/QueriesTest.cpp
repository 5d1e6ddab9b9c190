// Overlap queries: shapes follow position, rotation, scale and offset (also through a parent), see
// statics and triggers, see a changed offset, radius or place at once, and narrow to a mask's layers.
#include <gtest/gtest.h>

#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"
#include "support/Sim.h"

namespace sw {

namespace {
// Keeps the order of the query's result, so comparing names also checks the order in which
// colliders are returned.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
  std::vector<std::string> names;
  for (Collider* c : colliders) names.push_back(c->Object().Name());
  return names;
}
// Passes no mask, so colliders on every layer can be found.
std::vector<std::string> NamesAt(Sim& sim, Vec2 point) {
  return Names(sim->Get<Physics>().OverlapPointAll(point));
}
}  // namespace

TEST(Queries, PointsAgainstRotatedScaledAndOffsetShapes) {
  Sim sim;
  // The objects stand 10 apart, too far for one shape to reach another's test points, so each
  // point finds one name or none.
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [
    {"name": "Flat", "position": [0, 0], "components": [{"type": "BoxCollider", "size": [2, 1]}]},
    {"name": "Tilted", "position": [10, 0], "rotation": 45, "components": [{"type": "BoxCollider", "size": [2, 1]}]},
    {"name": "Wide", "position": [20, 0], "scale": [2, 1], "components": [{"type": "BoxCollider", "size": [1, 1]}]},
    {"name": "Tall", "position": [30, 0], "scale": [1, 3], "components": [{"type": "CircleCollider", "radius": 0.5}]},
    {"name": "Arm", "position": [40, 0], "rotation": 90, "scale": [2, 2], "children": [
      {"name": "Hand", "components": [{"type": "CircleCollider", "radius": 0.25, "offset": [1, 0]}]} ]},
    {"name": "Lifted", "position": [50, 0], "components": [
      {"type": "CircleCollider", "radius": 0.5, "isTrigger": true, "offset": [0, 0.2]}]} ]})"));
  struct Case {
    Vec2 point;
    const char* inside;  // empty: nothing there
  };
  // Points lie just inside or outside the transformed shape. (10.6, 0.6) is 0.85 along Tilted's
  // long axis, whose half length is 1, while (10.9, 0) is 0.64 across it, past the half width of
  // 0.5. Tall's radius of 0.5 * 3 = 1.5 holds a point 1.4 away, not one 1.6 away. Hand's offset
  // (1, 0) is doubled and turned by its parent to (0, 2), so its centre is (40, 2) and its radius
  // 0.5; (42, 0) is where it would be without the rotation.
  for (Case c : {Case{{0.9f, 0}, "Flat"}, Case{{0.6f, 0.6f}, ""}, Case{{10.6f, 0.6f}, "Tilted"},
                 Case{{10.9f, 0}, ""}, Case{{20.9f, 0}, "Wide"}, Case{{20, 0.6f}, ""},
                 Case{{30, 1.4f}, "Tall"}, Case{{31.6f, 0}, ""}, Case{{40, 2.4f}, "Hand"}, Case{{42, 0}, ""},
                 Case{{40, 0}, ""}, Case{{50, 0.65f}, "Lifted"}, Case{{50, -0.4f}, ""}}) {
    std::vector<std::string> want;
    // With an empty name the expected list stays empty, so any hit at that point fails the case.
    if (*c.inside) want.push_back(c.inside);
    EXPECT_EQ(NamesAt(sim, c.point), want) << "at " << c.point.x << ", " << c.point.y;
  }
}

TEST(Queries, CircleQueryMeetsRotatedBoxesAndCircles) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [
    {"name": "Diamond", "rotation": 45, "components": [{"type": "BoxCollider", "size": [2, 2]}]},
    {"name": "Ring", "position": [6, 0], "scale": [2, 2], "components": [{"type": "CircleCollider", "radius": 1}]} ]})"));
  auto& physics = sim->Get<Physics>();
  // The diamond's corner reaches x = 1.414; unrotated, its corner (1, 1) would reach the second query.
  EXPECT_EQ(physics.OverlapCircleAll({1.6f, 0}, 0.25f).size(), 1u);
  // The turned box's side is 1 from the origin and this centre 1.63, which leaves a gap of 0.63,
  // more than the radius 0.3. The unrotated corner would be only 0.21 away.
  EXPECT_EQ(physics.OverlapCircleAll({1.15f, 1.15f}, 0.3f).size(), 0u);
  // The ring's scaled radius is 2.
  EXPECT_EQ(physics.OverlapCircleAll({3.5f, 0}, 0.55f).size(), 1u);
  // The ring's left edge is at x = 6 - 2 = 4. From 3.5 a radius of 0.55 reaches 4.05 and touches
  // it; 0.45 stops at 3.95.
  EXPECT_EQ(physics.OverlapCircleAll({3.5f, 0}, 0.45f).size(), 0u);
  EXPECT_EQ(physics.OverlapCircleAll({3, 0}, 4).size(), 2u);
}

TEST(Queries, OffsetAndRadiusChangesCountFromTheNextQuery) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [
    {"name": "Area", "components": [{"type": "CircleCollider", "radius": 0.5, "isTrigger": true}]} ]})"));
  auto& physics = sim->Get<Physics>();
  auto* area = sim.Find("Area")->GetComponent<CircleCollider>();
  EXPECT_EQ(physics.OverlapPoint({3, 0}), nullptr);
  area->offset = {3, 0};  // the levels open placement areas this way
  EXPECT_EQ(physics.OverlapPoint({3, 0}), area);
  EXPECT_EQ(physics.OverlapPoint({0, 0}), nullptr);
  area->radius = 4;
  // The centre is still at x = 3, so a radius of 4 reaches back to x = -1 and covers the origin.
  // No step runs between the writes and the queries.
  EXPECT_EQ(physics.OverlapPoint({0, 0}), area);
}

TEST(Queries, SeeOnlyEnabledCollidersOnActiveObjectsAndPickTheNewestAtAPoint) {
  Sim sim;
  // All four shapes cover the origin. Off and Disabled come after New, so if either were seen it
  // would be picked as the newest in its place.
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [
    {"name": "Old", "components": [{"type": "CircleCollider", "radius": 1}]},
    {"name": "New", "components": [{"type": "BoxCollider", "size": [1, 1], "isTrigger": true}]},
    {"name": "Off", "active": false, "components": [{"type": "CircleCollider", "radius": 1}]},
    {"name": "Disabled", "components": [{"type": "CircleCollider", "radius": 1, "enabled": false}]} ]})"));
  auto& physics = sim->Get<Physics>();
  EXPECT_EQ(NamesAt(sim, {0, 0}), (std::vector<std::string>{"Old", "New"}));
  EXPECT_EQ(&physics.OverlapPoint({0, 0})->Object(), sim.Find("New"));
  // Takes effect without a step: the next query already falls back to Old.
  sim.Find("New")->SetActive(false);
  EXPECT_EQ(&physics.OverlapPoint({0, 0})->Object(), sim.Find("Old"));
  // Only Old is left, so inactive and disabled colliders do not count as registered.
  EXPECT_EQ(physics.ColliderCount(), 1u);
}

TEST(Queries, AMaskNarrowsThemToItsLayersInRegistrationOrder) {
  Sim sim;
  // Colliders with a Body come first and last with statics between them, so the expected order
  // cannot come from listing one kind before the other. Ground names no layer and is on the
  // default one.
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [
    {"name": "Rat", "components": [{"type": "CircleCollider", "radius": 1, "layer": "enemy"}, {"type": "Body"}]},
    {"name": "Tower", "components": [{"type": "CircleCollider", "radius": 2, "isTrigger": true, "layer": "turret"}]},
    {"name": "Ground", "components": [{"type": "BoxCollider", "size": [4, 4]}]},
    {"name": "Alien", "components": [{"type": "CircleCollider", "radius": 1, "layer": "enemy"}, {"type": "Body"}]} ]})"));
  auto& physics = sim->Get<Physics>();
  auto& layers = CollisionLayers::Global();
  using Lines = std::vector<std::string>;
  struct Case {
    CollisionMask mask;
    Lines all;
    std::string newest;  // OverlapPoint's: the one created last
  };
  // The empty braces make a default mask, which lets every layer through, unlike an empty list in
  // scene data, which meets nothing. No object is on the building layer, so that mask finds
  // nothing.
  for (const Case& c : {Case{{}, {"Rat", "Tower", "Ground", "Alien"}, "Alien"},
                        Case{layers.Mask({"enemy"}), {"Rat", "Alien"}, "Alien"},
                        Case{layers.Mask({"turret", "default"}), {"Tower", "Ground"}, "Ground"},
                        Case{layers.Mask({"building"}), {}, ""}}) {
    EXPECT_EQ(Names(physics.OverlapCircleAll({0.5f, 0}, 0.2f, c.mask)), c.all);
    EXPECT_EQ(Names(physics.OverlapPointAll({0, 0.5f}, c.mask)), c.all);
    Collider* newest = physics.OverlapPoint({0, 0}, c.mask);
    // OverlapPoint returns null when nothing matches; the empty string stands for that.
    EXPECT_EQ(newest ? newest->Object().Name() : "", c.newest);
  }
  // A layer changed at run time counts from the next step.
  sim.Find("Tower")->GetComponent<Collider>()->layer = layers.Layer("enemy");
  // Unlike an offset or a radius, a new layer is not seen by a query until a step has run, so
  // Tower is still missing here.
  EXPECT_EQ(Names(physics.OverlapPointAll({0, 0}, layers.Mask({"enemy"}))), (Lines{"Rat", "Alien"}));
  physics.PhysicsStep(sim.GetWorld());
  // Tower appears between Rat and Alien: changing its layer did not move it to the end of the
  // registration order.
  EXPECT_EQ(Names(physics.OverlapPointAll({0, 0}, layers.Mask({"enemy"}))), (Lines{"Rat", "Tower", "Alien"}));
}

TEST(Queries, FindAStaticWhereItIsNowWithoutWaitingForAStep) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [
    {"name": "Pad", "components": [{"type": "BoxCollider", "size": [1, 1]}]},
    {"name": "Arm", "children": [{"name": "Hand", "position": [5, 0],
       "components": [{"type": "CircleCollider", "radius": 0.5}]}]} ]})"));
  auto& physics = sim->Get<Physics>();
  // Lets physics take in both statics at their first places, so the queries below would show any
  // stale position.
  physics.PhysicsStep(sim.GetWorld());
  sim.Find("Pad")->SetLocalPosition({10, 0, 0});
  EXPECT_EQ(NamesAt(sim, {10, 0}), std::vector<std::string>{"Pad"});
  EXPECT_TRUE(NamesAt(sim, {0, 0}).empty());
  // Only the parent is changed; the hand's own local position stays (5, 0), so the query has to
  // follow the whole chain of transforms.
  sim.Find("Arm")->SetLocalRotation(90);  // the hand swings to (0, 5) with its parent
  EXPECT_EQ(NamesAt(sim, {0, 5}), std::vector<std::string>{"Hand"});
  // The old place must be empty too, or the hand would be found twice.
  EXPECT_TRUE(NamesAt(sim, {5, 0}).empty());
}

}  // namespace sw
