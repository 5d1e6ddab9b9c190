// Every tap answered: a refused placement says why (the same check the ghost's tint asks), the ghost
// goes once a building stands and is not drawn over a panel or while paused, and a building button the
// player cannot pay for looks it and says so; a tap on a placed building shows its card.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EconomyScene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/building/BuildingCard.h"
#include "game/building/BuildingGhost.h"
#include "game/building/BuildingTypeSelectUI.h"
#include "game/cards/CardStorePref.h"
#include "game/defence/HealthSystem.h"
#include "game/language/LanguageManager.h"
#include "game/services/Notice.h"
#include "support/Player.h"

namespace sw {
namespace {

using Refusal = BuildingManager::Refusal;

// A road along y = 4.5, above the land (which spans y -2..2), a rock and a rat on the land, the base to
// the left, and the scene's notice.
std::vector<std::string> AnswerObjects() {
  return {
      R"({"name": "GroundPath", "components": [{"type": "PathCreator", "pathBase": {"points": [[-4, 4.5], [-1, 4.5], [1, 4.5], [4, 4.5]]}}]})",
      R"({"name": "Road", "components": [{"type": "RoadRenderer", "path": "GroundPath", "spacing": 0.24, "pieces": ["level/RoadTop"]}]})",
      R"({"name": "Rock", "position": [3.5, -1.8], "components": [{"type": "CircleCollider", "radius": 0.3}]})",
      R"({"template": "buildings/Base", "position": [-6, 0]})",
      R"({"name": "Notice", "components": [{"type": "Canvas"}]}, {"template": "Notice", "with": {"top": -410}})",
  };
}

TEST(PlacementAnswers, EachRefusalIsNamedByTheCheckAndSaidOnTheNotice) {
  struct Case {
    const char* what;
    const char* type;
    Vec2 tap;
    Refusal refusal;
    const char* line;
    int power = 40;
    const char* before = nullptr;  // a type built first at (0.5, 0.5)
  };
  const std::vector<Case> cases = {
      {"off the land", "SolarStation", {0, 3.2f}, Refusal::NotABuildingSpot, "Build on the marked land"},
      {"on the road", "SolarStation", {0, 4.5f}, Refusal::OnTheRoad, "Not on the road: build on the marked land"},
      {"a collector on land", "WaterCollector", {0, 0}, Refusal::NotOnWater, "Collectors go on the water"},
      {"a collector on the road", "WaterCollector", {0, 4.5f}, Refusal::OnTheRoad,
       "Not on the road: build on the marked land"},
      {"a land building on water", "SolarStation", {7, 0}, Refusal::NotOnLand,
       "Not on the water: build on the marked land"},
      {"a second defence holder", "DefenseHolder", {3, 1}, Refusal::OnlyOne, "Only one of these can stand", 400,
       "DefenseHolder"},
      {"next to a building", "SolarStation", {1.3f, 0.5f}, Refusal::TooCloseToABuilding,
       "Too close to another building", 40, "SolarStation"},
      {"next to the base", "SolarStation", {-3.6f, 0}, Refusal::TooCloseToTheBase, "Too close to the base"},
      {"next to a rock", "SolarStation", {3.1f, -1.3f}, Refusal::InTheWay, "Something is in the way"},
      {"one Power short", "SolarStation", {0, 0}, Refusal::NotEnoughPower, "Not enough Power", 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sim sim;
    EconomyScene level(sim, {.objects = AnswerObjects()});
    level.SetPower(c.power);
    if (c.before) {
      level.Choose(c.before);
      sim.TapWorld({0.5f, 0.5f});
      ASSERT_EQ(level.Placed(c.before).size(), 1u);
    }
    level.Choose(c.type);
    sim.GetInput().MoveMouse(Camera::WorldToScreen(Vec3(c.tap, 0)).XY());
    sim.Frames(1);
    const int power = level.Power();
    const size_t standing = level.Placed(c.type).size();
    EXPECT_EQ(level.Builder().WhyNot(level.Type(c.type), Vec3(c.tap, 1), true), c.refusal);
    EXPECT_FALSE(level.Builder().WouldBuild(level.Type(c.type), Vec3(c.tap, 1))) << "the ghost's tint agrees";
    sim.TapWorld(c.tap);
    sim.Frames(1);
    EXPECT_EQ(Notice::Shown(sim.GetWorld()), c.line);
    EXPECT_EQ(level.Placed(c.type).size(), standing) << "nothing built";
    EXPECT_EQ(level.Power(), power) << "nothing paid";
  }

  // And where it may build, it builds and says nothing.
  Sim sim;
  EconomyScene level(sim, {.objects = AnswerObjects()});
  level.Choose("SolarStation");
  sim.GetInput().MoveMouse(Camera::WorldToScreen({0, 0, 0}).XY());
  sim.Frames(1);
  EXPECT_EQ(level.Builder().WhyNot(level.Type("SolarStation"), {0, 0, 1}, true), Refusal::None);
  sim.TapWorld({0, 0});
  EXPECT_EQ(level.Placed("SolarStation").size(), 1u);
  EXPECT_EQ(Notice::Shown(sim.GetWorld()), "");
}

TEST(PlacementAnswers, APressOnAControlOrWithTheGhostHiddenIsNotAnswered) {
  Sim sim;
  EconomyScene level(sim, {.objects = {AnswerObjects().back(),
                                       R"({"name": "Bar", "components": [{"type": "Canvas", "sortingOrder": 2}], "children": [
                                            {"name": "Button", "rect": {"anchor": [0.5, 0.5], "size": [400, 400]},
                                             "components": [{"type": "Image"}]}]})"}});
  level.Choose("SolarStation");
  sim.TapScreen({960, 540});  // on the control, which lies over the land
  EXPECT_EQ(Notice::Shown(sim.GetWorld()), "");
  EXPECT_EQ(level.Placed("SolarStation").size(), 0u);

  // A building placed hides the ghost; the type stays chosen, and a refused tap is not answered then.
  sim.TapWorld({-3, 1.5f});
  ASSERT_EQ(level.Placed("SolarStation").size(), 1u);
  sim.TapWorld({-2.5f, 1.5f});
  EXPECT_EQ(Notice::Shown(sim.GetWorld()), "");
  level.Choose("SolarStation");
  sim.TapWorld({-2.5f, 1.5f});
  EXPECT_EQ(Notice::Shown(sim.GetWorld()), "Too close to another building") << "after the next choice";
}

TEST(PlacementAnswers, TheGhostRestsOverANewBuildingAndIsNotDrawnOverAPanelOrWhilePaused) {
  Sim sim;
  EconomyScene level(sim, {.objects = {R"({"name": "Veil", "active": false, "components": [{"type": "Canvas", "sortingOrder": 6}],
                                          "children": [{"name": "Panel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                                            "components": [{"type": "Image", "color": [0, 0, 0, 0.5]}]}]})"}});
  BuildingGhost& ghost = *sim->FindFirst<BuildingGhost>();
  SpriteRenderer& picture = *ghost.spriteRender;
  SpriteRenderer& ring = *sim.Find("BuildingGhost/Range")->GetComponent<SpriteRenderer>();
  SceneObject& veil = *World::FindPath("Veil", {&sim->SceneRoots()}, false);
  level.SetPower(200);
  level.Choose("MachineGun");
  sim.GetInput().MoveMouse(Camera::WorldToScreen({-2, 1, 0}).XY());
  sim.Frames(1);
  ASSERT_EQ(picture.color, BuildingGhost::shownColor);
  ASSERT_EQ(ring.color, ghost.rangeColor);

  veil.SetActive(true);  // a modal panel over the field
  sim.Frames(1);
  EXPECT_EQ(picture.color, BuildingGhost::hiddenColor);
  EXPECT_EQ(ring.color, BuildingGhost::hiddenColor);
  veil.SetActive(false);
  sim.Frames(1);
  EXPECT_EQ(picture.color, BuildingGhost::shownColor) << "back once the panel goes";

  sim->time.timeScale = 0;
  sim.Frames(1);
  EXPECT_EQ(picture.color, BuildingGhost::hiddenColor) << "paused";
  sim->time.timeScale = 1;
  sim.Frames(1);
  EXPECT_EQ(picture.color, BuildingGhost::shownColor);

  sim.TapWorld({-2, 1});
  ASSERT_EQ(level.Placed("MachineGun").size(), 1u);
  sim.Frames(2);
  EXPECT_FALSE(ghost.IsShown());
  EXPECT_EQ(picture.color, BuildingGhost::hiddenColor) << "not over the new building";
  EXPECT_EQ(ring.color, BuildingGhost::hiddenColor);
  // The type stays chosen, so once the pointer leaves the new building the ghost shows the next one.
  sim.GetInput().MoveMouse(Camera::WorldToScreen({-2.5f, 1.3f, 0}).XY());
  sim.Frames(1);
  EXPECT_FALSE(ghost.IsShown()) << "still over the new building";
  sim.GetInput().MoveMouse(Camera::WorldToScreen({2, 1, 0}).XY());
  sim.Frames(1);
  EXPECT_TRUE(ghost.IsShown()) << "away from it, what a press would build again";
  EXPECT_EQ(ring.color, ghost.rangeColor);
}

}  // namespace
}  // namespace sw

namespace sw {
namespace {

// The build bar appears where the introduction was tapped through: the taps that ended it, or came right
// after, choose nothing; once the bar has settled a tap chooses.
TEST(BuildButtons, TapsRightAfterTheHandOverChooseNothing) {
  Sim sim;
  Player player{sim};
  ASSERT_NE(player.StartLevel("LevelOne"), nullptr);
  sim.TapScreen({960, 540}, 1);  // a right click ends the introduction
  sim.Frames(1);
  BuildingManager* manager = BuildingManager::Instance();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(sim.Click("BuildBar/Turret"));
  EXPECT_EQ(manager->activeBuildingType, nullptr) << "a tap meant for the dialog";
  sim.Seconds(0.4f);
  ASSERT_TRUE(sim.Click("BuildBar/Turret"));
  ASSERT_NE(manager->activeBuildingType, nullptr);
  EXPECT_EQ(manager->activeBuildingType->nameString, "Turret");
}

TEST(BuildButtons, AButtonThePlayerCannotPayForLooksDisabledSaysSoAndFollowsThePower) {
  Sim sim;
  Player player{sim};
  ASSERT_NE(player.StartLevel("LevelOne"), nullptr);
  sim.TapScreen({960, 540}, 1);  // a right click ends the introduction
  sim.Frames(2);
  SettleBuildBar(sim);
  LanguageManager::Instance()->CurrentLanguage = LanguageOption::English;
  sim.Frames(1);
  ASSERT_EQ(player.PowerShown(), 40);

  auto button = [&](const char* name) { return sim.Find(std::string("BuildBar/") + name); };
  auto look = [&](const char* name) { return button(name)->GetComponent<BuildingTypeSelectUI>(); };
  auto costColor = [&](const char* name) { return button(name)->FindChild("Cost")->GetComponent<Label>()->color; };
  auto faceColor = [&](const char* name) { return button(name)->GetComponent<Image>()->color; };
  const Color normalCost = costColor("Solar");
  const Color normalFace = faceColor("Solar");

  struct Case {
    const char* button;
    bool affordable;  // at 40 Power
  };
  for (const Case& c : {Case{"Solar", true}, Case{"Wind", true}, Case{"Turret", true}, Case{"Regulator", false},
                        Case{"Gun", true}, Case{"Cannon", false}}) {
    SCOPED_TRACE(c.button);
    EXPECT_EQ(look(c.button)->ShowsAffordable(), c.affordable);
    EXPECT_EQ(costColor(c.button) == normalCost, c.affordable);
    EXPECT_EQ(costColor(c.button) == look(c.button)->shortColor, !c.affordable) << "the cost in red";
    EXPECT_EQ(faceColor(c.button) == normalFace, c.affordable) << "the face dimmed";
  }

  ASSERT_TRUE(sim.Click("BuildBar/Cannon"));
  EXPECT_EQ(Notice::Shown(sim.GetWorld()), "Not enough Power");
  ASSERT_TRUE(sim.Click("BuildBar/Solar"));
  sim.Frames(1);
  EXPECT_EQ(sim->FindFirst<Notice>()->Waiting(), 0u) << "an affordable button says nothing";

  // The look follows the Power both ways.
  ResourceManager& resources = *ResourceManager::Instance();
  const ResourceTypeSO* power = nullptr;
  for (const auto& [kind, amount] : resources.resourceAmountDictionary)
    if (kind->name == "Power") power = kind;
  ASSERT_NE(power, nullptr);
  resources.AddResource(power, 20);
  sim.Frames(1);
  EXPECT_TRUE(look("Cannon")->ShowsAffordable());
  EXPECT_EQ(costColor("Cannon"), normalCost);
  EXPECT_EQ(faceColor("Cannon"), normalFace);
  resources.resourceAmountDictionary.at(power) = 10;
  sim.Frames(1);
  EXPECT_FALSE(look("Solar")->ShowsAffordable());
  EXPECT_EQ(costColor("Solar"), look("Solar")->shortColor);

  // Waiting out the last line at 10 Power with nothing standing would be a dead end (the fail panel, which
  // hides the HUD), so the wait is made with enough Power and the Power taken away just before the tap.
  resources.resourceAmountDictionary.at(power) = 60;
  LanguageManager::Instance()->CurrentLanguage = LanguageOption::Chinese;
  sim.Frames(1);
  sim.Seconds(4);
  resources.resourceAmountDictionary.at(power) = 10;
  sim.Frames(1);
  ASSERT_TRUE(sim.Click("BuildBar/Solar"));
  EXPECT_EQ(Notice::Shown(sim.GetWorld()), "电力不足");
}

}  // namespace
}  // namespace sw

namespace sw {
namespace {

class CardInLevel : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(player.StartLevel("LevelOne"), nullptr);
    sim.TapScreen({960, 540}, 1);  // a right click ends the introduction
    sim.Frames(2);
    LanguageManager::Instance()->CurrentLanguage = LanguageOption::English;
    sim.Frames(1);
    ResourceManager& resources = *ResourceManager::Instance();
    for (const auto& [kind, amount] : resources.resourceAmountDictionary)
      if (kind->name == "Power") resources.AddResource(kind, 60);  // a gun and a wind station
    ASSERT_TRUE(player.Build("Gun", "MachineGun", kGun));
    ASSERT_TRUE(player.Build("Wind", "WindStation", kWind));
  }
  void FingerTap(Vec2 world) {
    const Vec2 screen = Camera::WorldToScreen(Vec3(world, 0)).XY();
    sim.Touch(1, screen, TouchPhase::Began);
    sim.Frames(1);
    sim.Touch(1, screen, TouchPhase::Ended);
    sim.Frames(1);
  }
  BuildingCard& Card() { return *sim->FindFirst<BuildingCard>(); }
  bool CardShown() { return Card().panel->ActiveSelf(); }
  std::string Line(const char* label) {
    return Card().panel->FindChild(label)->GetComponent<Label>()->text;
  }
  SceneObject* Standing(const char* name) {
    for (SceneObject* root : sim->SceneRoots())
      if (root->Name() == name && !root->IsDestroyed()) return root;
    return nullptr;
  }

  static constexpr Vec2 kGun{-8.0f, -1.4f};
  static constexpr Vec2 kWind{-5.9f, -1.4f};
  Sim sim;
  Player player{sim};
};

TEST_F(CardInLevel, AFingersFirstTapShowsTheCardAndSellsNothingATapElsewhereClosesIt) {
  const int power = player.PowerShown();
  FingerTap(kGun);
  ASSERT_TRUE(CardShown());
  ASSERT_NE(Standing("MachineGun"), nullptr) << "the first tap sells nothing";
  EXPECT_EQ(player.PowerShown(), power);
  const CardStorePref& store = *CardStorePref::Instance();
  EXPECT_EQ(Line("Name"), store.loadNameBuildings.at(7));
  EXPECT_EQ(Line("About"), store.loadDspBuildings.at(7));
  EXPECT_EQ(Line("Health"), "Health: 80 / 80");
  EXPECT_EQ(Line("Refund"), "Sells for 3 Power");
  SceneObject* reach = Card().reach.Get();
  ASSERT_TRUE(reach->ActiveSelf()) << "a gun's reach is drawn";
  EXPECT_NEAR(reach->Position().x, kGun.x, 1e-3);
  EXPECT_NEAR(reach->Position().y, kGun.y, 1e-3);
  EXPECT_FLOAT_EQ(reach->GetComponent<SpriteRenderer>()->size.x, 4.4f);

  // A generator: no reach; its health as it is now, in the language shown.
  FingerTap(kWind);
  ASSERT_TRUE(CardShown());
  EXPECT_EQ(Line("Name"), store.loadNameBuildings.at(1));
  EXPECT_EQ(Line("Refund"), "Sells for 3 Power");
  EXPECT_FALSE(reach->ActiveSelf());
  HealthSystem& health = *Standing("WindStation")->GetComponent<HealthSystem>();
  health.Damage(10);
  LanguageManager::Instance()->CurrentLanguage = LanguageOption::Chinese;
  sim.Frames(1);
  EXPECT_EQ(Line("Health"), "生命：" + std::to_string(health.GetHealthAmount()) + " / " +
                                std::to_string(health.healthAmountMax));
  EXPECT_EQ(Line("Refund"), "出售可退回3电力");

  FingerTap({0, -4.5f});  // open ground
  EXPECT_FALSE(CardShown());
  EXPECT_FALSE(reach->ActiveSelf());
  EXPECT_NE(Standing("WindStation"), nullptr);
  EXPECT_NE(Standing("MachineGun"), nullptr);
}

TEST_F(CardInLevel, TheSecondTapStillSellsAsBeforeAndTheCardGoesWithTheBuilding) {
  const int power = player.PowerShown();
  FingerTap(kGun);
  ASSERT_TRUE(CardShown());
  FingerTap(kGun);
  sim.Frames(1);
  EXPECT_EQ(Standing("MachineGun"), nullptr) << "the second tap sells";
  EXPECT_EQ(player.PowerShown(), power + 3);
  EXPECT_FALSE(CardShown());
  EXPECT_FALSE(Card().reach->ActiveSelf());
}

TEST_F(CardInLevel, AMousePointingAtABuildingShowsItsCardUntilItLeaves) {
  sim.GetInput().MoveMouse(Camera::WorldToScreen(Vec3(kWind, 0)).XY());
  sim.Frames(1);
  ASSERT_TRUE(CardShown());
  EXPECT_EQ(Card().Shown(), Standing("WindStation")->GetComponent<Building>());
  sim.GetInput().MoveMouse(Camera::WorldToScreen({0, -4.5f, 0}).XY());
  sim.Frames(1);
  EXPECT_FALSE(CardShown());
}

}  // namespace
}  // namespace sw
