// Placing buildings: what a tap builds and what it costs, the refusals (blocked, wrong area, too poor,
// nothing chosen, a unique building already standing), water areas, and a short catalogue.
#include <gtest/gtest.h>

#include <functional>

#include "EconomyScene.h"
#include "engine/render/Camera.h"
#include "game/building/Building.h"
#include "game/building/BuildingTypeSelectUI.h"

namespace sw {
namespace {

int BuildingCount(Sim& sim) {
  std::vector<Building*> all;
  sim->FindAll(all);
  int n = 0;
  for (Building* b : all) n += !b->Object().IsDestroyed();
  return n;
}

TEST(BuildingManager, ATapOnLandBuildsTheChosenTypeThereAtDepthOneAndPaysForIt) {
  Sim sim;
  EconomyScene level(sim);
  level.Choose("SolarStation");  // 20 Power
  sim.TapWorld({-2, 0.5f});
  EXPECT_EQ(level.Power(), 20);
  EXPECT_TRUE(sim.Audio().Played("UISelect"));
  auto placed = level.Placed("SolarStation");
  ASSERT_EQ(placed.size(), 1u);
  Vec3 at = placed[0]->Position();
  EXPECT_NEAR(at.x, -2, 1e-3);
  EXPECT_NEAR(at.y, 0.5f, 1e-3);
  EXPECT_EQ(at.z, 1);
  EXPECT_EQ(placed[0]->Tag(), "solar");
  EXPECT_EQ(level.PowerLabel(), "20");

  // The type stays chosen: the next tap on a clear spot builds another, the one after that is too dear.
  sim.TapWorld({2, 0.5f});
  sim.TapWorld({0, -1.5f});
  EXPECT_EQ(level.Placed("SolarStation").size(), 2u);
  EXPECT_EQ(level.Power(), 0);
}

TEST(BuildingManager, ATouchBuildsAtTheFinger) {
  Sim sim;
  EconomyScene level(sim);
  level.Choose("SolarStation");
  Vec2 screen = Camera::WorldToScreen({1, -1, 0}).XY();
  sim.Touch(0, screen, TouchPhase::Began);
  sim.Frames(1);
  sim.Touch(0, screen, TouchPhase::Ended);
  sim.Frames(1);
  auto placed = level.Placed("SolarStation");
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_NEAR(placed[0]->Position().x, 1, 1e-3);
  EXPECT_EQ(level.Power(), 20);
}

TEST(BuildingManager, ATapThatMayNotBuildCostsNothingAndPlaysNothing) {
  const char* rock =
      R"({"name": "Rock", "position": [-2, 1], "components": [{"type": "CircleCollider", "radius": 0.3}]})";
  struct Case {
    const char* what;
    const char* type;  // null: nothing chosen
    Vec2 tap;
    std::function<void(EconomyScene&)> before;
  };
  const std::vector<Case> cases = {
      {"a spot near an untagged collider", "SolarStation", {-1, 1}, nullptr},
      {"a land type on water", "SolarStation", {7, 0}, nullptr},
      {"a water type on land", "WaterCollector", {0, 0}, nullptr},
      {"outside every area", "SolarStation", {0, 4}, nullptr},
      {"one Power short", "SolarStation", {0, 0}, [](EconomyScene& l) { l.SetPower(19); }},
      {"nothing chosen", nullptr, {0, 0}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sim sim;
    EconomyOptions options;
    options.objects = {rock};
    EconomyScene level(sim, options);
    if (c.type) level.Choose(c.type);
    if (c.before) c.before(level);
    int power = level.Power();
    sim.TapWorld(c.tap);
    EXPECT_EQ(BuildingCount(sim), 0);
    EXPECT_EQ(level.Power(), power);
    EXPECT_FALSE(sim.Audio().Played("UISelect"));
  }
}

TEST(BuildingManager, OnlyPlacementAreasLeaveASpotClearAndAnotherBuildingDoesNot) {
  Sim sim;
  EconomyOptions options;
  options.objects = {
      R"({"name": "Puddle", "tag": "water", "position": [2.5, 0.5], "components": [{"type": "CircleCollider", "radius": 0.3}]})",
      R"({"name": "Flowers", "tag": "ignore", "position": [1.5, -1], "components": [{"type": "CircleCollider", "radius": 0.3}]})",
      R"({"name": "Sludge", "tag": "water2", "position": [2.5, -0.8], "components": [{"type": "CircleCollider", "radius": 0.3}]})"};
  EconomyScene level(sim, options);
  level.Choose("SolarStation");
  sim.TapWorld({2, 0});
  EXPECT_EQ(level.Placed("SolarStation").size(), 1u);
  EXPECT_EQ(level.Power(), 20);

  sim.TapWorld({3, 0});  // 1 unit from the station: inside its clearance
  EXPECT_EQ(level.Placed("SolarStation").size(), 1u);
  EXPECT_EQ(level.Power(), 20);
}

TEST(BuildingManager, TheDefenceHolderAndTheShootCentreStandOnceEach) {
  for (const char* type : {"DefenseHolder", "ShootCenter"}) {
    SCOPED_TRACE(type);
    Sim sim;
    EconomyScene level(sim);
    level.SetPower(400);
    level.Choose(type);
    sim.TapWorld({-2.5f, 0});
    ASSERT_EQ(level.Placed(type).size(), 1u);
    int power = level.Power();
    sim.TapWorld({2.5f, 0});
    EXPECT_EQ(level.Placed(type).size(), 1u);
    EXPECT_EQ(level.Power(), power);
  }
}

TEST(BuildingManager, SetActiveBuildingTypeAnnouncesTheTypeNullIncluded) {
  Sim sim;
  EconomyScene level(sim);
  std::vector<const BuildingTypeSO*> heard;
  level.Builder().OnActiveBuildingTypeChanged.Add(
      [&](BuildingManager* sender, const BuildingManager::OnActiveBuildingTypeChangedEventArgs& e) {
        EXPECT_EQ(sender, &level.Builder());
        heard.push_back(e.activeBuildingType);
      });
  level.Choose("Turret");
  level.Builder().SetActiveBuildingType(nullptr);
  EXPECT_EQ(heard, (std::vector<const BuildingTypeSO*>{level.Type("Turret"), nullptr}));
  EXPECT_EQ(level.Builder().activeBuildingType, nullptr);
}

TEST(BuildingTypeSelectUI, ABuildingButtonChoosesItsPositionAndABadPositionIsLoggedAndIgnored) {
  Sim sim;
  EconomyOptions options;
  options.objects = {R"({"name": "Buttons", "components": [{"type": "Canvas"}], "children": [
      {"name": "Solar", "rect": {"anchor": [0.5, 0], "position": [0, 80], "size": [120, 120]},
       "components": [{"type": "Image"}, {"type": "BuildingTypeSelectUI"},
                      {"type": "Button", "onClick": [{"call": "BuildingTypeSelectUI.Click", "arg": 0}]}]}]})"};
  EconomyScene level(sim, options);
  ASSERT_TRUE(sim.Click("Buttons/Solar"));
  EXPECT_EQ(level.Builder().activeBuildingType, level.Type("SolarStation"));

  auto* select = sim.Find("Buttons/Solar")->GetComponent<BuildingTypeSelectUI>();
  for (int bad : {10, -1, 99}) {
    SCOPED_TRACE(bad);
    select->Click(bad);
    EXPECT_EQ(level.Builder().activeBuildingType, level.Type("SolarStation"));
    EXPECT_TRUE(sim.Log().Has("has no position " + std::to_string(bad)));
  }
}

TEST(BuildingManager, ACatalogueShorterThanTenIsLoggedOnceAndBuildsNothing) {
  Sim sim;
  EconomyScene level(sim);
  auto shortList = std::make_shared<BuildingTypeListSO>();
  shortList->name = "ShortList";
  shortList->list.assign(level.Builder().buildingTypeList->list.begin(),
                         level.Builder().buildingTypeList->list.begin() + 4);
  level.Builder().buildingTypeList = shortList;
  level.Choose("SolarStation");
  sim.TapWorld({0, 0});
  sim.TapWorld({-3, 0});
  EXPECT_EQ(BuildingCount(sim), 0);
  EXPECT_EQ(level.Power(), 40);
  EXPECT_EQ(sim.Log().Count("at least 10 are needed"), 1);
}

// The rule that decides is "over some shown water area", so neither of two lakes overrules the other,
// and a lake the pointer left, or that was hidden, permits nothing.
TEST(WaterArea, CollectorsCanBeBuiltOnEveryLakeAndOnlyWhileThePointerIsOverOne) {
  const char* pond =
      R"({"name": "Pond", "tag": "water2", "position": [-7, 0], "components": [{"type": "CircleCollider", "radius": 1.5}, {"type": "WaterArea"}]})";
  Sim sim;
  EconomyOptions options;
  options.objects = {pond};
  EconomyScene level(sim, options);
  level.SetPower(200);
  level.Choose("WaterCollector");
  // The pointer rests over each lake for a frame before the tap, as a mouse does: every area has had
  // its say by then.
  for (Vec2 lake : {Vec2{7, 0}, Vec2{-7, 0}}) {
    sim.GetInput().MoveMouse(Camera::WorldToScreen(Vec3(lake, 0)).XY());
    sim.Frames(2);
    EXPECT_TRUE(level.Builder().canWaterPlace) << lake.x;
    sim.TapWorld(lake);
  }
  EXPECT_EQ(level.Placed("WaterCollector").size(), 2u);
  EXPECT_EQ(level.Power(), 140);

  sim.GetInput().MoveMouse(Camera::WorldToScreen({0, 0, 0}).XY());
  sim.Frames(1);
  EXPECT_FALSE(level.Builder().canWaterPlace) << "the pointer left the water";

  sim.GetInput().MoveMouse(Camera::WorldToScreen({-7, 1.2f, 0}).XY());
  sim.Frames(1);
  EXPECT_TRUE(level.Builder().canWaterPlace);
  sim.Find("Pond")->SetActive(false);
  sim.Frames(1);
  EXPECT_FALSE(level.Builder().canWaterPlace) << "a hidden area lets go of the pointer";
  sim.TapWorld({-7, 1.2f});
  EXPECT_EQ(level.Placed("WaterCollector").size(), 2u);
  EXPECT_EQ(level.Power(), 140);
}

}  // namespace
}  // namespace sw

namespace sw {
namespace {

// A turret's range is a trigger made after the land; the pointer passes through it (it is tagged
// "ignore"), so land within a turret's reach stays buildable and the turret itself stays sellable.
TEST(BuildingManager, LandWithinATurretsReachStaysBuildable) {
  Sim sim;
  EconomyScene level(sim);
  level.SetPower(400);
  level.Choose("Turret");
  sim.TapWorld({-2, 0});
  ASSERT_EQ(level.Placed("Turret").size(), 1u);
  level.Choose("SolarStation");
  sim.TapWorld({0.5f, 0});  // 2.5 from the turret, inside its range of 3
  EXPECT_EQ(level.Placed("SolarStation").size(), 1u);
  EXPECT_EQ(level.Power(), 400 - 40 - 20);

  // The turret's own part still takes the pointer: resting on it shows its sell panel.
  SceneObject* turret = level.Placed("Turret")[0];
  sim.GetInput().MoveMouse(Camera::WorldToScreen({-2, 0, 0}).XY());
  sim.Frames(1);
  EXPECT_TRUE(turret->FindChild("SellCanvas/SellPanel")->ActiveSelf());
}

}  // namespace
}  // namespace sw
