// Overlap queries: shapes follow position, rotation, scale and offset (also through a parent), see
// statics and triggers, and see a changed offset or radius at once.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"
#include "support/Sim.h"

namespace sw {

namespace {
std::vector<std::string> NamesAt(Sim& sim, Vec2 point) {
  std::vector<std::string> names;
  for (Collider* c : sim->Get<Physics>().OverlapPointAll(point)) names.push_back(c->Object().Name());
  return names;
}
}  // namespace

TEST(Queries, PointsAgainstRotatedScaledAndOffsetShapes) {
  Sim sim;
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
  for (Case c : {Case{{0.9f, 0}, "Flat"}, Case{{0.6f, 0.6f}, ""}, Case{{10.6f, 0.6f}, "Tilted"},
                 Case{{10.9f, 0}, ""}, Case{{20.9f, 0}, "Wide"}, Case{{20, 0.6f}, ""},
                 Case{{30, 1.4f}, "Tall"}, Case{{31.6f, 0}, ""}, Case{{40, 2.4f}, "Hand"}, Case{{42, 0}, ""},
                 Case{{40, 0}, ""}, Case{{50, 0.65f}, "Lifted"}, Case{{50, -0.4f}, ""}}) {
    std::vector<std::string> want;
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
  EXPECT_EQ(physics.OverlapCircleAll({1.15f, 1.15f}, 0.3f).size(), 0u);
  // The ring's scaled radius is 2.
  EXPECT_EQ(physics.OverlapCircleAll({3.5f, 0}, 0.55f).size(), 1u);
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
  EXPECT_EQ(physics.OverlapPoint({0, 0}), area);
}

TEST(Queries, SeeOnlyEnabledCollidersOnActiveObjectsAndPickTheNewestAtAPoint) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [
    {"name": "Old", "components": [{"type": "CircleCollider", "radius": 1}]},
    {"name": "New", "components": [{"type": "BoxCollider", "size": [1, 1], "isTrigger": true}]},
    {"name": "Off", "active": false, "components": [{"type": "CircleCollider", "radius": 1}]},
    {"name": "Disabled", "components": [{"type": "CircleCollider", "radius": 1, "enabled": false}]} ]})"));
  auto& physics = sim->Get<Physics>();
  EXPECT_EQ(NamesAt(sim, {0, 0}), (std::vector<std::string>{"Old", "New"}));
  EXPECT_EQ(&physics.OverlapPoint({0, 0})->Object(), sim.Find("New"));
  sim.Find("New")->SetActive(false);
  EXPECT_EQ(&physics.OverlapPoint({0, 0})->Object(), sim.Find("Old"));
  EXPECT_EQ(physics.ColliderCount(), 1u);
}

}  // namespace sw
