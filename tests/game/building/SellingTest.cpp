// Selling and losing buildings: the refund of a tenth of the listed cost, the sell button, the sell
// panels following sell mode, the part that sells on a press while its panel shows (a mouse at once, a
// finger at its second tap), and a building destroyed at 0 health.
#include <gtest/gtest.h>

#include "EconomyScene.h"
#include "engine/render/Camera.h"
#include "game/building/Building.h"
#include "game/building/BuildingDemolish.h"
#include "game/building/CursorManager.h"
#include "game/building/SellBtn.h"
#include "game/defence/HealthSystem.h"

namespace sw {
namespace {

// A building of `type` made from its template at `at` (no payment).
SceneObject* Stand(Sim& sim, EconomyScene& level, const char* type, Vec2 at) {
  SceneObject* o = sim->Instantiate(level.Type(type)->buildingTemplate, Vec3(at, 1));
  sim.Frames(1);
  return o;
}

bool Gone(Sim& sim, ObjectId id) { return sim->Resolve(id) == nullptr; }

TEST(Building, SellingRefundsATenthOfTheListedCostRoundedDownAndRemovesTheBuilding) {
  struct Case {
    int listed, before, after;
  };
  for (Case c : {Case{30, 0, 3}, Case{25, 0, 2}, Case{5, 0, 0}, Case{9, 10, 10}, Case{30, 799, 800}}) {
    SCOPED_TRACE(testing::Message() << c.listed << " at " << c.before);
    Sim sim;
    EconomyOptions options;
    options.buffFive = true;  // the refund is of the listed cost, not of the discounted price
    EconomyScene level(sim, options);
    level.Type("SolarStation")->constructResourceArray.amonut = c.listed;
    SceneObject* solar = Stand(sim, level, "SolarStation", {0, 0});
    ObjectId id = solar->Id();
    level.SetPower(c.before);
    auto* demolish = solar->FindChild("SellCanvas/SellButton")->GetComponent<BuildingDemolish>();
    demolish->Destroy();
    demolish->Destroy();  // a second sale within the frame refunds nothing more
    EXPECT_EQ(level.Power(), c.after);
    sim.Frames(1);
    EXPECT_TRUE(Gone(sim, id));
  }
}

TEST(Building, ABuildingAtZeroHealthIsRemovedWithoutARefund) {
  Sim sim;
  EconomyScene level(sim);
  SceneObject* turret = Stand(sim, level, "Turret", {0, 0});
  ObjectId id = turret->Id();
  turret->GetComponent<HealthSystem>()->Damage(1000);
  sim.Frames(1);
  EXPECT_TRUE(Gone(sim, id));
  EXPECT_EQ(level.Power(), 40);
}

TEST(Building, SellPanelsFollowSellModeForEveryBuilding) {
  Sim sim;
  EconomyOptions options;
  options.objects = {R"({"name": "Buttons", "components": [{"type": "SellBtn"}]})"};
  EconomyScene level(sim, options);
  SceneObject* a = Stand(sim, level, "SolarStation", {-2, 0});
  SceneObject* b = Stand(sim, level, "Turret", {2, 0});
  auto buttonsShown = [&] {
    return int(a->FindChild("SellCanvas/SellButton")->ActiveSelf()) +
           int(b->FindChild("SellCanvas/SellButton")->ActiveSelf());
  };
  EXPECT_EQ(buttonsShown(), 0);
  SellBtn& sell = *sim->FindFirst<SellBtn>();
  sell.SellOK();
  sim.Frames(1);
  EXPECT_TRUE(CursorManager::isSellOpen);
  EXPECT_EQ(buttonsShown(), 2);
  EXPECT_TRUE(a->FindChild("SellCanvas/SellPanel")->ActiveSelf());

  // A secondary press closes them for one frame, after which sell mode opens them again.
  sim.GetInput().PressMouse(1);
  sim.Frames(1);
  EXPECT_EQ(buttonsShown(), 0);
  sim.GetInput().ReleaseMouse(1);
  sim.Frames(1);
  EXPECT_EQ(buttonsShown(), 2);

  // The button sells its own building only.
  ObjectId soldId = a->Id();
  level.SetPower(0);
  ASSERT_TRUE(sim.Click(a->FindChild("SellCanvas/SellButton")->Path()));
  EXPECT_TRUE(Gone(sim, soldId));
  EXPECT_EQ(level.Power(), 2);  // a tenth of 20
  EXPECT_FALSE(Gone(sim, b->Id()));

  sell.SellOK();
  sim.Frames(1);
  EXPECT_FALSE(b->FindChild("SellCanvas/SellButton")->ActiveSelf());
  EXPECT_FALSE(b->FindChild("SellCanvas/SellPanel")->ActiveSelf());
}

TEST(HandleCollision, AMouseThatRestsOnABuildingSellsItWithOnePress) {
  Sim sim;
  EconomyScene level(sim);
  SceneObject* solar = Stand(sim, level, "SolarStation", {0, 0});
  ObjectId id = solar->Id();
  SceneObject* panel = solar->FindChild("SellCanvas/SellPanel");
  sim.GetInput().MoveMouse(Camera::WorldToScreen({0, 0, 0}).XY());
  sim.Frames(1);
  EXPECT_TRUE(panel->ActiveSelf()) << "the panel shows while the pointer is over the building";
  level.SetPower(0);
  sim.TapWorld({0, 0});
  EXPECT_TRUE(Gone(sim, id));
  EXPECT_EQ(level.Power(), 2);
}

TEST(HandleCollision, APressWhileThePanelIsHiddenSellsNothing) {
  Sim sim;
  EconomyScene level(sim);
  SceneObject* solar = Stand(sim, level, "SolarStation", {0, 0});
  sim.GetInput().MoveMouse(Camera::WorldToScreen({0, 0, 0}).XY());
  sim.Frames(1);
  solar->FindChild("SellCanvas/SellPanel")->SetActive(false);
  sim.TapWorld({0, 0});
  EXPECT_FALSE(solar->IsDestroyed());
  EXPECT_EQ(level.Power(), 40);

  sim.GetInput().MoveMouse(Camera::WorldToScreen({0, 3, 0}).XY());
  sim.Frames(1);
  EXPECT_FALSE(solar->FindChild("SellCanvas/SellPanel")->ActiveSelf()) << "leaving hides it";
}

// A finger enters and presses in one frame: its first tap only shows the panel.
TEST(HandleCollision, AFingerSellsAtItsSecondTapAndATapElsewherePutsThePanelAway) {
  Sim sim;
  EconomyScene level(sim);
  SceneObject* solar = Stand(sim, level, "SolarStation", {0, 0});
  SceneObject* panel = solar->FindChild("SellCanvas/SellPanel");
  auto tap = [&](Vec2 world) {
    Vec2 screen = Camera::WorldToScreen(Vec3(world, 0)).XY();
    sim.Touch(0, screen, TouchPhase::Began);
    sim.Frames(1);
    sim.Touch(0, screen, TouchPhase::Ended);
    sim.Frames(1);
  };
  tap({0, 0});
  EXPECT_FALSE(solar->IsDestroyed()) << "not sold at the first tap";
  EXPECT_TRUE(panel->ActiveSelf()) << "the panel stays when the finger lifts";
  sim.Frames(10);
  EXPECT_TRUE(panel->ActiveSelf());

  tap({0, 3});
  EXPECT_FALSE(panel->ActiveSelf()) << "a tap elsewhere puts it away";
  EXPECT_FALSE(solar->IsDestroyed());

  tap({0, 0});
  EXPECT_FALSE(solar->IsDestroyed());
  ObjectId id = solar->Id();
  level.SetPower(0);
  tap({0, 0});
  EXPECT_TRUE(Gone(sim, id));
  EXPECT_EQ(level.Power(), 2);
}

TEST(Building, SellingWithoutAnythingToRefundIntoIsLoggedAndKeepsTheBuilding) {
  Sim sim;
  EconomyScene level(sim);
  SceneObject* solar = Stand(sim, level, "SolarStation", {0, 0});
  level.Resources().resourceAmountDictionary.clear();
  solar->FindChild("SellCanvas/SellButton")->GetComponent<BuildingDemolish>()->Destroy();
  sim.Frames(1);
  EXPECT_FALSE(Gone(sim, solar->Id()));
  EXPECT_TRUE(sim.Log().Has("not sold"));
}

}  // namespace
}  // namespace sw
