// The resources of a level: start amounts, the 800 cap, prices with the fifth buff, kinds without an
// amount, the Power label, and the manager's Instance once its scene is gone.
#include <gtest/gtest.h>

#include "EconomyScene.h"
#include "game/building/ResourceManager.h"

namespace sw {
namespace {

TEST(ResourceManager, StartsPowerAndWindAt40OrAt100WithTheSixthBuff) {
  for (bool buffSix : {false, true}) {
    SCOPED_TRACE(buffSix ? "sixth buff" : "no buff");
    Sim sim;
    EconomyOptions options;
    options.buffSix = buffSix;
    EconomyScene level(sim, options);
    int expected = buffSix ? 100 : 40;
    EXPECT_EQ(level.Power(), expected);
    EXPECT_EQ(level.Resources().GetResourceAmount(level.Kind("Wind")), expected);
    // The two entries are Power and Wind; a kind missing from the dictionary is a case of its own,
    // tested further down.
    EXPECT_EQ(level.Resources().resourceAmountDictionary.size(), 2u) << "Water has no amount";
    EXPECT_FALSE(level.Resources().isWaterClear);
  }
}

// The sum is cut at 800, so 790 + 20 ends at 800 and not 810. There is no lower limit: 10 - 30
// gives -20.
TEST(ResourceManager, AddResourceCapsAt800AndAnnouncesBeforeItAdds) {
  struct Case {
    int before, added, after;
  };
  for (Case c :
       {Case{790, 20, 800}, Case{800, 1, 800}, Case{799, 3, 800}, Case{10, -30, -20}, Case{0, 799, 799}}) {
    SCOPED_TRACE(testing::Message() << c.before << " + " << c.added);
    Sim sim;
    EconomyScene level(sim);
    level.SetPower(c.before);
    // No case starts at -1, so if the event were never raised the comparison below would fail.
    int seen = -1;
    level.Resources().OnResourceAmountChanged.Add(
        [&](ResourceManager* sender, const ResourceManager::EventArgs&) {
          seen = sender->GetResourceAmount(level.Kind("Power"));
        });
    level.Resources().AddResource(level.Kind("Power"), c.added);
    EXPECT_EQ(level.Power(), c.after);
    EXPECT_EQ(seen, c.before) << "listeners hear of the change before it is made";
  }
}

TEST(ResourceManager, TheFifthBuffPricesAtFourFifthsTruncatedAndLeavesTheListedCost) {
  struct Case {
    int listed, charged;
  };
  // Four fifths with the fraction dropped: 25 gives 20, 7 gives 5.6 and so 5, and 1 gives 0.8 and
  // so 0, which makes it free.
  for (Case c : {Case{25, 20}, Case{7, 5}, Case{1, 0}, Case{30, 24}}) {
    SCOPED_TRACE(c.listed);
    Sim sim;
    EconomyOptions options;
    options.buffFive = true;
    EconomyScene level(sim, options);
    ResourceAmonut cost{level.Type("SolarStation")->constructResourceArray.resourceType, c.listed};
    // The second round catches a discount written back into the cost: 25 would then be charged as
    // 20 first and as 16 next, leaving 4 Power instead of 0.
    for (int round = 0; round < 2; ++round) {
      level.SetPower(c.charged);
      EXPECT_TRUE(level.Resources().CanAfford(cost));
      level.Resources().SpendResource(cost);
      EXPECT_EQ(level.Power(), 0);
      EXPECT_EQ(cost.amonut, c.listed);
    }
    // A free cost has no amount just below it to test, short of a negative one.
    if (c.charged > 0) {
      level.SetPower(c.charged - 1);
      EXPECT_FALSE(level.Resources().CanAfford(cost));
    }
  }
}

TEST(ResourceManager, WithoutTheBuffACostIsChargedInFullAndMayDriveTheAmountBelowZero) {
  Sim sim;
  EconomyScene level(sim);
  ResourceAmonut cost = level.Type("SolarStation")->constructResourceArray;  // 20 Power
  level.SetPower(20);
  EXPECT_TRUE(level.Resources().CanAfford(cost));
  level.Resources().SpendResource(cost);
  EXPECT_EQ(level.Power(), 0);
  EXPECT_FALSE(level.Resources().CanAfford(cost));
  // SpendResource does not look at the balance, so a caller that must not go into debt has to ask
  // CanAfford first. Here 0 - 20 leaves -20.
  level.Resources().SpendResource(cost);  // unchecked, as the rules have it
  EXPECT_EQ(level.Power(), -20);
}

// Takes the missing kind through adding, reading, the affordability check and spending. Reading
// gives 0 and the check says no, and none of the calls may create an entry, since that would turn
// Water into a kind with an amount.
TEST(ResourceManager, AKindWithoutAnAmountIsLoggedAndChangesNothing) {
  Sim sim;
  EconomyScene level(sim);
  const ResourceTypeSO* water = level.Kind("Water");
  level.Resources().AddResource(water, 5);
  EXPECT_EQ(level.Resources().GetResourceAmount(water), 0);
  EXPECT_FALSE(
      level.Resources().CanAfford({level.Type("WaterCollector")->resourceGeneratorData.resourceType, 1}));
  level.Resources().SpendResource({level.Type("WaterCollector")->resourceGeneratorData.resourceType, 1});
  EXPECT_EQ(level.Resources().resourceAmountDictionary.size(), 2u) << "no entry was made for Water";
  EXPECT_EQ(level.Power(), 40);
  // Four calls above meet the missing kind and each must log it; the bound is a minimum, so a call
  // may log more than once.
  EXPECT_GE(sim.Log().Count("no amount of \"Water\""), 4);
}

TEST(ResourceUI, ShowsThePowerAmountByTheNextFrameEvenForASpendThatAnnouncesNothing) {
  Sim sim;
  EconomyScene level(sim);
  EXPECT_EQ(level.PowerLabel(), "40");
  level.Resources().SpendResource(level.Type("Turret")->constructResourceArray);
  // Spending raises no event, so the label has to pick up the new amount during a frame: 40 minus
  // the turret's 40 is 0.
  sim.Frames(1);
  EXPECT_EQ(level.PowerLabel(), "0");
  // Adding does raise the event, which makes this the case where a label that ignored the kind
  // could go wrong.
  level.Resources().AddResource(level.Kind("Wind"), 10);
  sim.Frames(1);
  EXPECT_EQ(level.PowerLabel(), "0") << "Wind is shown nowhere";
}

TEST(ResourceManager, InstanceReadsNullOnceItsSceneIsGoneAndALaterManagerReplacesIt) {
  Sim sim;
  EconomyScene level(sim);
  ResourceManager* first = ResourceManager::Instance();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(BuildingManager::Instance(), nullptr);
  ASSERT_TRUE(sim.LoadJson(R"({"objects": []})", "OpenScene"));
  // Runs a frame in the new scene before the Instances are read, so the old scene's objects have
  // had time to go.
  sim.Frames(1);
  EXPECT_EQ(ResourceManager::Instance(), nullptr);
  EXPECT_EQ(BuildingManager::Instance(), nullptr);

  // With two managers in one scene the one listed later, B, ends up as the Instance.
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [{"name": "A", "components": [{"type": "ResourceManager"}]},
                                           {"name": "B", "components": [{"type": "ResourceManager"}]}]})",
                           "LevelTwo"));
  EXPECT_EQ(ResourceManager::Instance(), sim.Find("B")->GetComponent<ResourceManager>());
}

}  // namespace
}  // namespace sw
