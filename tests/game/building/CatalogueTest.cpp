// The shipped catalogue and its templates: the positions the placement rules rely on, and every
// template carrying what the rest of the game expects of a building.
#include <gtest/gtest.h>

#include "EconomyScene.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/building/Building.h"
#include "game/building/BuildingDemolish.h"
#include "game/building/BuildingTypeHolder.h"
#include "game/building/HandleCollision.h"
#include "game/building/ResourceGenerator.h"
#include "game/defence/HealthBar.h"
#include "game/defence/HealthSystem.h"

namespace sw {
namespace {

// Placement rules find some types by their index in the list, so inserting or reordering entries
// in the data can break them without any load error. This test pins those indices.
TEST(BuildingTypeList, HoldsTheTypesAtThePositionsThePlacementRulesName) {
  Sim sim;
  auto list = BuildingTypeListSO::Load(sim.GetWorld());
  ASSERT_TRUE(list);
  // Stops the test here if the list is too short, since tag(9) below would read past its end.
  ASSERT_GE(list->list.size(), 10u);
  auto tag = [&](int i) { return list->list[size_t(i)]->TemplateFootprint().tag; };
  EXPECT_EQ(tag(3), "collector");
  EXPECT_EQ(tag(9), "collector");
  EXPECT_EQ(tag(5), "defenseholder");
  EXPECT_EQ(tag(6), "shootcenter");
  int solar = 0;
  for (auto& type : list->list) solar += type->nameString == "SolarStation";
  EXPECT_EQ(solar, 1);
  // The reverse of the checks above: besides 3 and 9, no index may hold a collector, so a new
  // water building added elsewhere in the list fails here.
  for (size_t i = 0; i < list->list.size(); ++i) {
    if (tag(int(i)) == "collector") {
      EXPECT_TRUE(i == 3 || i == 9) << "a water building off its position: " << i;
    }
    // Each type is paid for in one resource, Power or Wind, and none is free. The resource is
    // asserted first because the next line reads through it.
    const ResourceAmonut& cost = list->list[i]->constructResourceArray;
    ASSERT_TRUE(cost.resourceType) << i;
    EXPECT_TRUE(cost.resourceType->name == "Power" || cost.resourceType->name == "Wind") << i;
    EXPECT_GT(cost.amonut, 0) << i;
  }
  auto resources = ResourceTypeListSO::Load(sim.GetWorld());
  ASSERT_TRUE(resources);
  std::vector<std::string> kinds;
  for (auto& kind : resources->list) kinds.push_back(kind->name);
  // The order counts as well as the names.
  EXPECT_EQ(kinds, (std::vector<std::string>{"Power", "Wind", "Water"}));
}

TEST(BuildingTypeList, EveryTemplateIsABuildingOfItsType) {
  Sim sim;
  EconomyScene level(sim);
  auto list = BuildingTypeListSO::Load(sim.GetWorld());
  float x = -3;
  for (auto& type : list->list) {
    SCOPED_TRACE(type->nameString);
    // Instantiated directly rather than through the building manager, so neither price nor
    // placement rules can keep a template from appearing. Each one stands 0.1 to the right of the
    // one before.
    SceneObject* o = sim->Instantiate(type->buildingTemplate, Vec3(x, 0, 1));
    ASSERT_TRUE(o);
    EXPECT_EQ(o->Tag(), type->TemplateFootprint().tag);
    EXPECT_TRUE(o->GetComponent<CircleCollider>());
    ASSERT_TRUE(o->GetComponent<SpriteRenderer>());
    EXPECT_FALSE(o->GetComponent<SpriteRenderer>()->sprite.empty());
    ASSERT_TRUE(o->GetComponent<BuildingTypeHolder>());
    // Compares addresses: the template must refer to the very type object in the list, not to
    // another one with equal fields.
    EXPECT_EQ(o->GetComponent<BuildingTypeHolder>()->buildingType.get(), type.get());
    EXPECT_TRUE(o->GetComponent<Building>());
    EXPECT_TRUE(o->GetComponent<HealthSystem>());
    EXPECT_TRUE(o->GetComponentInChildren<HealthBar>());
    EXPECT_TRUE(o->GetComponentInChildren<HandleCollision>());
    EXPECT_TRUE(o->GetComponentInChildren<BuildingDemolish>(true));
    // A generator is present exactly when the type's data gives it a period above zero, so a type
    // without one must not carry the component.
    EXPECT_EQ(bool(o->GetComponent<ResourceGenerator>()), type->resourceGeneratorData.timerMax > 0);
    x += 0.1f;
  }
  // Running frames lets the components update, so a template with broken references or data can
  // show itself as an error in the log.
  sim.Frames(2);
  for (const LogEntry& e : sim.Log().Entries()) EXPECT_NE(e.level, LogLevel::Error) << e.message;
}

}  // namespace
}  // namespace sw

namespace sw {
namespace {

// The base shares Building and its health with the other templates but has neither the collision
// handler nor the demolish part.
TEST(BuildingTemplates, TheBaseIsABuildingThatCannotBeSold) {
  Sim sim;
  EconomyScene level(sim);
  SceneObject* base = sim->Instantiate(sim->GetAssets().LoadTemplate("buildings/Base"), Vec3(0, 0, 1));
  ASSERT_TRUE(base);
  sim.Frames(1);
  EXPECT_EQ(base->Tag(), "base");
  ASSERT_TRUE(base->GetComponent<Building>());
  EXPECT_TRUE(base->GetComponent<Building>()->healthSystem);
  EXPECT_FALSE(base->GetComponentInChildren<HandleCollision>(true));
  EXPECT_FALSE(base->GetComponentInChildren<BuildingDemolish>(true));
  // Hovers over the base for a frame and then taps it, as a player trying to sell it would. Power
  // staying at the level's starting 40 shows that nothing was refunded or charged.
  sim.GetInput().MoveMouse(Camera::WorldToScreen({0, 0, 0}).XY());
  sim.Frames(1);
  sim.TapWorld({0, 0});
  EXPECT_FALSE(base->IsDestroyed());
  EXPECT_EQ(level.Power(), 40);
  for (const LogEntry& e : sim.Log().Entries()) EXPECT_NE(e.level, LogLevel::Error) << e.message;
}

}  // namespace
}  // namespace sw
