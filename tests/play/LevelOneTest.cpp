// The first level played through the Sim: the shipped scene, its buttons and spawners, taps on the map.
// Building (a turret bought on its button and tapped onto land; taps that cannot build cost nothing),
// the battle (rats walk the path into a turret's range, are shot and die; a rat at the base hurts the
// buildings) and the economy (a solar station's pay-out on the label, selling, losing a building).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichLabel.h"
#include "game/building/BuildingGhost.h"
#include "game/building/BuildingManager.h"
#include "game/building/BuildingTypeListSO.h"
#include "game/building/ResourceManager.h"
#include "game/building/ResourceTypeListSO.h"
#include "game/defence/HealthSystem.h"
#include "game/defence/Projectile.h"
#include "game/defence/Turret.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/PathCreator.h"
#include "game/enemies/PathFollower.h"
#include "game/enemies/PathFollowerBase.h"
#include "game/language/DialogContent.h"
#include "game/language/DialogManager.h"
#include "game/levels/LevelOneController.h"
#include "game/persistence/SaveManager.h"
#include "game/services/BootLoader.h"
#include "support/CountingAllocator.h"
#include "support/Player.h"
#include "support/Sim.h"

namespace sw {
namespace {

// Spots of the shipped map. The centre land lies beside the path where it runs along y = -1.4.
constexpr Vec2 kCentreLand{0, 1.7};
constexpr Vec2 kBesidePath{0, 0.9};  // on the centre land, within a turret's reach of the path
constexpr Vec2 kWestLand{-7, -1};
constexpr Vec2 kEastLand{5.6, 3.4};
constexpr Vec2 kSewage{5.3, -1.8};
constexpr Vec2 kGrass{-4, 4.6};  // on no area

class LevelOne : public testing::Test {
 protected:
  // As a player arrives: the game boots into the title (which starts the save system), then the level.
  void SetUp() override {
    BeforeBoot();
    ASSERT_TRUE(sim.Boot());
    ASSERT_TRUE(sim.Load("LevelOne"));
    sim.Frames(2);
    if (PassIntro()) HandOver();
    for (const LogEntry& e : sim.Log().Entries())
      ASSERT_NE(e.level, LogLevel::Error) << "the level loads cleanly: " << e.message;
  }

  virtual void BeforeBoot() {}
  virtual bool PassIntro() { return true; }
  // A right click ends the introduction: building and the level clock begin.
  void HandOver() {
    sim.TapScreen({960, 540}, 1);
    sim.Frames(1);
    SettleBuildBar(sim);
  }

  const ResourceTypeSO* PowerKind() {
    for (auto& kind : ResourceTypeListSO::Load(sim.GetWorld())->list)
      if (kind->name == "Power") return kind.get();
    ADD_FAILURE() << "no Power";
    return nullptr;
  }
  int Power() { return ResourceManager::Instance()->GetResourceAmount(PowerKind()); }
  void SetPower(int amount) {
    ResourceManager::Instance()->resourceAmountDictionary.at(PowerKind()) = amount;
  }
  std::string PowerLabel() {
    SceneObject* o = sim->FindWithTag("POWER");
    Label* label = o ? o->GetComponent<Label>() : nullptr;
    return label ? label->text : "<no label>";
  }
  int Cost(const std::string& type) {
    for (auto& t : BuildingTypeListSO::Load(sim.GetWorld())->list)
      if (t->nameString == type) return t->constructResourceArray.amonut;
    ADD_FAILURE() << "no building type " << type;
    return 0;
  }

  // The pointer rests over `at` for a frame (as a mouse does before a tap), then taps there.
  void TapMap(Vec2 at) {
    sim.GetInput().MoveMouse(Camera::WorldToScreen(Vec3(at, 0)).XY());
    sim.Frames(1);
    sim.TapWorld(at);
  }
  // The building button of `button` ("Turret", "Solar", ...), then a tap on the map.
  void Build(const std::string& button, Vec2 at) {
    ASSERT_TRUE(sim.Click("BuildBar/" + button));
    TapMap(at);
  }
  std::vector<SceneObject*> Placed(const std::string& name) {
    std::vector<SceneObject*> out;
    for (SceneObject* root : sim->SceneRoots())
      if (root->Name() == name && !root->IsDestroyed()) out.push_back(root);
    return out;
  }
  std::vector<SceneObject*> Rats() {
    std::vector<SceneObject*> out;
    for (SceneObject* o : sim->FindAllWithTag("Enemy")) out.push_back(o);
    return out;
  }
  // The spawners stop releasing: for tests that need a quiet map.
  void SilenceSpawners() {
    for (const char* name : {"Rats", "BigRats"}) sim.Find(name)->SetActive(false);
    for (SceneObject* rat : Rats()) rat->SetActive(false);
  }
  // Distance from `p` to the drawn path, sampled finely.
  float DistanceToPath(Vec2 p) {
    const PathBase& path = sim.Find("GroundPath")->GetComponent<PathCreator>()->pathBase;
    float best = 1e9f;
    for (int s = 0; s < path.NumSegments(); ++s) {
      auto q = path.GetPointsInSegment(s);
      for (int i = 0; i <= 200; ++i)
        best = std::min(
            best, Vec2::Distance(p, PathFollowerBase::EvaluateCubic(q[0], q[1], q[2], q[3], i / 200.0f)));
    }
    return best;
  }

  Sim sim;
};

TEST_F(LevelOne, ATurretBoughtOnItsButtonAndTappedOntoLandCostsItsPriceAndStandsAtDepthOne) {
  const int before = Power(), selects = sim.Audio().PlayCount("UISelect");
  Build("Turret", kCentreLand);
  ASSERT_EQ(Placed("Turret").size(), 1u);
  EXPECT_EQ(Power(), before - Cost("Turret"));
  EXPECT_EQ(sim.Audio().PlayCount("UISelect"), selects + 1);
  Vec3 at = Placed("Turret")[0]->Position();
  EXPECT_NEAR(at.x, kCentreLand.x, 0.01f);
  EXPECT_NEAR(at.y, kCentreLand.y, 0.01f);
  EXPECT_EQ(at.z, 1.0f);
  sim.Frames(1);
  EXPECT_EQ(PowerLabel(), std::to_string(before - Cost("Turret")));
}

TEST_F(LevelOne, ATapThatCannotBuildBuildsNothingAndCostsNothing) {
  struct Case {
    const char* what;
    Vec2 at;
    int power;
  };
  SilenceSpawners();
  SetPower(400);
  Build("Solar", kWestLand);  // the spot the blocked case taps next to
  ASSERT_EQ(Placed("SolarStation").size(), 1u);
  const Case cases[] = {
      {"next to a standing building", kWestLand + Vec2{0.8f, 0}, 400},
      {"on the sewage pond", kSewage, 400},
      {"on grass outside every area", kGrass, 400},
      {"without the Power", kEastLand, 39},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetPower(c.power);
    const int selects = sim.Audio().PlayCount("UISelect");
    Build("Turret", c.at);
    EXPECT_EQ(Placed("Turret").size(), 0u);
    EXPECT_EQ(Power(), c.power);
    EXPECT_EQ(sim.Audio().PlayCount("UISelect"), selects);
  }
  // The same taps with the means to build do build: the cases above failed for their own reason.
  SetPower(400);
  Build("Turret", kEastLand);
  EXPECT_EQ(Placed("Turret").size(), 1u);
  Build("Water", kSewage);
  EXPECT_EQ(Placed("WaterCollector").size(), 1u);
}

TEST_F(LevelOne, RatsWalkThePathIntoATurretsRangeAndDieHalfASecondAfterTheKillingHit) {
  Build("Turret", kBesidePath);
  ASSERT_EQ(Placed("Turret").size(), 1u);
  Turret* turret = Placed("Turret")[0]->FindChild("Head")->GetComponent<Turret>();
  ASSERT_NE(turret, nullptr);

  // Follow the first rat released until it is gone.
  ASSERT_FALSE(Rats().empty()) << "the spawner releases its first rat on its first frame";
  SceneObject* first = Rats()[0];
  ObjectId id = first->Id();
  HealthSystem* health = first->GetComponent<HealthSystem>();
  float killedAt = -1, goneAt = -1, farthestOff = 0;
  bool targeted = false;
  health->OnDied.Add([&](HealthSystem*, const HealthSystem::Args&) { killedAt = sim->time.time; });
  for (int f = 0; f < 60 * 60 && goneAt < 0; ++f) {
    sim.Frames(1);
    SceneObject* rat = sim->Resolve(id);
    if (!rat) {
      goneAt = sim->time.time;
      break;
    }
    if (killedAt < 0) farthestOff = std::max(farthestOff, DistanceToPath(rat->Position().XY()));
    if (turret->CurrentEnemyTarget.Get() == rat->GetComponent<Enemy>()) targeted = true;
    ASSERT_FALSE(rat->GetComponent<Enemy>()->HasReachedBase()) << "the turret let it through";
  }
  EXPECT_LE(farthestOff, 0.3f) << "the rat keeps to the path (offset 0.25 at most)";
  EXPECT_TRUE(targeted);
  ASSERT_GE(killedAt, 0) << "shot dead";
  ASSERT_GE(goneAt, 0);
  EXPECT_NEAR(goneAt - killedAt, 0.5f, 2 * Sim::kFrameStep);
  EXPECT_TRUE(sim.Audio().Played("Shoot"));
}

TEST_F(LevelOne, ARatReachingTheBaseHurtsEveryBuildingByTenButNotTheBaseInThisLevel) {
  SetPower(400);
  Build("Solar", kWestLand);
  Build("Solar", kEastLand);
  Build("Regulator", kCentreLand);
  std::vector<SceneObject*> built = Placed("SolarStation");
  built.push_back(Placed("ClimateRegulator").at(0));
  ASSERT_EQ(built.size(), 3u);
  HealthSystem* base = sim.Find("Base")->GetComponent<HealthSystem>();

  SceneObject* first = Rats().at(0);
  Enemy* rat = first->GetComponent<Enemy>();
  for (int f = 0; f < 60 * 60 && !rat->HasReachedBase(); ++f) sim.Frames(1);
  ASSERT_TRUE(rat->HasReachedBase());
  int arrived = 0;
  for (SceneObject* r : Rats()) arrived += r->GetComponent<Enemy>()->HasReachedBase();
  EXPECT_EQ(arrived, 1) << "one at a time, so each arrival can be counted";
  for (SceneObject* b : built) {
    HealthSystem* h = b->GetComponent<HealthSystem>();
    EXPECT_EQ(h->GetHealthAmount(), h->healthAmountMax - 10) << b->Name();
  }
  EXPECT_EQ(base->GetHealthAmount(), base->healthAmountMax) << "the base is hurt from level three on";
}

TEST_F(LevelOne, ASolarStationPaysTwentyAfterTwoPeriodsAndTheLabelShowsItTheNextFrame) {
  SilenceSpawners();
  Build("Solar", kWestLand);
  const int after = Power();
  ASSERT_EQ(PowerLabel(), std::to_string(after));
  const float period = 5;  // the station's timerMax
  float paidAt = -1;
  const float builtAt = sim->time.time;
  for (int f = 0; f < 60 * 12 && paidAt < 0; ++f) {
    sim.Frames(1);
    if (Power() != after) paidAt = sim->time.time;
  }
  ASSERT_GE(paidAt, 0);
  EXPECT_EQ(Power(), after + 20);
  EXPECT_NEAR(paidAt - builtAt, 2 * period, 0.1f);
  sim.Frames(1);
  EXPECT_EQ(PowerLabel(), std::to_string(after + 20));
}

TEST_F(LevelOne, ASoldBuildingRefundsATenthOfItsCostAndALostOneNothing) {
  SilenceSpawners();
  SetPower(400);
  Build("Turret", kEastLand);
  Build("Regulator", kWestLand);
  ASSERT_EQ(Placed("Turret").size(), 1u);
  ASSERT_EQ(Placed("ClimateRegulator").size(), 1u);
  ObjectId sold = Placed("Turret")[0]->Id(), lost = Placed("ClimateRegulator")[0]->Id();
  ASSERT_TRUE(sim.Click("BuildBar/CancelButton"));
  sim.Frames(1);

  // Sell mode through its button, then the turret's own sell part.
  ASSERT_TRUE(sim.Click("BuildBar/SellButton"));
  sim.Frames(1);
  SceneObject* sellPart = sim->Resolve(sold)->FindChild("SellCanvas/SellButton");
  ASSERT_TRUE(sellPart->ActiveInHierarchy());
  int before = Power();
  TapMap(sellPart->Position().XY());
  sim.Frames(1);
  EXPECT_EQ(Power(), before + Cost("Turret") / 10);
  EXPECT_EQ(sim->Resolve(sold), nullptr);

  before = Power();
  sim->Resolve(lost)->GetComponent<HealthSystem>()->Damage(1000);
  sim.Frames(1);
  EXPECT_EQ(sim->Resolve(lost), nullptr);
  EXPECT_EQ(Power(), before);
}

// --- the level's frame: introduction, objectives, the win

constexpr Vec2 kReclaimed{7.4f, -1.9f};  // the land under the spill beside the pond

class LevelOneIntro : public LevelOne {
 protected:
  bool PassIntro() override { return false; }
};

TEST_F(LevelOneIntro, TheIntroductionHoldsBuildingAndTheClockUntilARightClick) {
  LevelOneController* level = sim->FindFirst<LevelOneController>();
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(sim.Find("IntroCanvas/IntroPanel"));
  EXPECT_FALSE(sim.Find("Builder")) << "the building manager waits for the hand-over";
  EXPECT_FALSE(sim.Find("BuildBar"));
  EXPECT_FALSE(sim.Find("HUD/TextOne"));
  EXPECT_NE(sim.Find("IntroCanvas/IntroPanel/Text")->GetComponent<RichLabel>()->text, "")
      << "the first line types at once";
  EXPECT_TRUE(LevelOneController::onlyOnce);
  sim.Seconds(5);
  EXPECT_EQ(level->timer, 0);

  HandOver();
  EXPECT_FALSE(sim.Find("IntroCanvas/IntroPanel"));
  EXPECT_TRUE(sim.Find("Builder"));
  EXPECT_TRUE(sim.Find("BuildBar/Turret"));
  EXPECT_TRUE(sim.Find("SkillBar/Skill0"));
  EXPECT_TRUE(sim.Find("HUD/TextOne"));
  EXPECT_FALSE(LevelOneController::onlyOnce);
  sim.Seconds(1);
  EXPECT_NEAR(level->timer, 1, 0.05f);
  Build("Turret", kCentreLand);
  EXPECT_EQ(Placed("Turret").size(), 1u);
}

// Level one's typewriter marks no line done, so a line still typing takes two clicks: the first shows it
// whole, the second goes on; after the hand-over clicks leave the dialog alone.
TEST_F(LevelOneIntro, EachIntroductionLineTakesTwoClicksAndTheHandOverEndsTheClicks) {
  DialogManager* dialog = DialogManager::Instance();
  ASSERT_NE(dialog, nullptr);
  RichLabel* text = sim.Find("IntroCanvas/IntroPanel/Text")->GetComponent<RichLabel>();
  ASSERT_EQ(dialog->index, 1);
  const std::string typing = text->text;
  sim.TapScreen({960, 540});
  EXPECT_EQ(dialog->index, 1) << "the first click completes the line";
  EXPECT_TRUE(LevelOneController::isFinished);
  sim.TapScreen({960, 540});
  EXPECT_EQ(dialog->index, 2) << "the second goes on";
  EXPECT_NE(text->text, typing);
  HandOver();
  sim.TapScreen({960, 540});
  sim.TapScreen({960, 540});
  EXPECT_EQ(dialog->index, 2);
}

// The pause panel hides and shows the play interface; the build bar waits for the hand-over, also when the
// game is paused and resumed during the introduction.
TEST_F(LevelOneIntro, PausingDuringTheIntroductionBringsNoBuildBar) {
  ASSERT_TRUE(sim.Click("PauseCanvas/PauseButton"));
  EXPECT_FALSE(sim.Find("HUD"));
  ASSERT_TRUE(sim.Click("PauseCanvas/PausePanel/Box/Continue"));
  EXPECT_TRUE(sim.Find("HUD"));
  EXPECT_FALSE(sim.Find("BuildBar"));
  EXPECT_FALSE(sim.Find("Builder"));
}

// A fresh run shows Chinese; the captions' start reloads the settings, which turns the language back for a
// frame, so the first line of the introduction comes in the player's language only if it is typed first.
TEST_F(LevelOneIntro, TheFirstLineComesInThePlayersLanguage) {
  auto content = sim->GetAssets().Load<DialogContent>("dialogs/LevelOneIntro", sim.GetWorld());
  ASSERT_TRUE(content && !content->CNdialogList.empty());
  EXPECT_EQ(sim.Find("IntroCanvas/IntroPanel/Text")->GetComponent<RichLabel>()->text,
            content->CNdialogList[0]);
}

// The level can only be won when each of its rats ends inside the base (or dies): the path's last anchor,
// moved by as much as a rat's offset, lies within the base's circle.
TEST_F(LevelOne, EveryRatOfTheLevelEndsItsPathInsideTheBase) {
  LevelOneController* level = sim->FindFirst<LevelOneController>();
  const PathBase& path = sim.Find("GroundPath")->GetComponent<PathCreator>()->pathBase;
  SceneObject* base = sim->FindWithTag("base");
  ASSERT_NE(base, nullptr);
  auto* circle = base->GetComponent<CircleCollider>();
  ASSERT_NE(circle, nullptr);
  const Vec2 end = path[path.NumPoints() - 1];
  ASSERT_EQ(level->Mouse.size(), 3u);
  for (const Ref<SceneObject>& rat : level->Mouse) {
    ASSERT_TRUE(rat);
    auto* walker = rat->GetComponent<PathFollower>();  // walks "GroundPath"
    ASSERT_NE(walker, nullptr);
    EXPECT_LT(Vec2::Distance(end, base->Position().XY()) + walker->OffsetAmount, circle->radius)
        << rat->Name();
  }
}

TEST_F(LevelOne, ALevelLeftAloneIsNeverWonThoughItsRatsAllGo) {
  LevelOneController* level = sim->FindFirst<LevelOneController>();
  for (int f = 0; f < 60 * 120 && !level->isStarThree; ++f) sim.Frames(1);
  EXPECT_TRUE(level->isStarThree) << "the three rats walked into the base";
  sim.Frames(2);
  EXPECT_FALSE(level->isStarOne);
  EXPECT_FALSE(level->isStarTwo);
  EXPECT_FALSE(sim.Find("ResultCanvas/SuccessPanel"));
  EXPECT_TRUE(sim.Find("Rain"));
  EXPECT_FALSE(SaveManager::Instance()->IsLevelOneEnd);
}

// A player who builds sensibly: a regulator stops the rain, a collector on the pond cleans the sewage,
// turrets by the road shoot the level's three rats; then the reclaimed land opens and the win is written.
TEST_F(LevelOne, APlayerWhoBuildsARegulatorACollectorAndTurretsWinsAndTheWinIsSaved) {
  LevelOneController* level = sim->FindFirst<LevelOneController>();
  ASSERT_EQ(level->Mouse.size(), 3u);
  int killed = 0;
  for (const Ref<SceneObject>& rat : level->Mouse)
    rat->GetComponent<HealthSystem>()->OnDied.Add(
        [&](HealthSystem*, const HealthSystem::Args&) { ++killed; });
  Preferences::SetInt(SaveManager::starsKey, 5);
  SetPower(400);
  Build("Turret", kBesidePath);
  Build("Turret", {-7, 0});
  Build("Turret", {4.6f, 2.9f});
  Build("Regulator", {2.4f, -2.6f});
  ASSERT_EQ(Placed("Turret").size(), 3u);
  ASSERT_EQ(Placed("ClimateRegulator").size(), 1u);
  sim.Frames(1);
  EXPECT_TRUE(level->isStarOne);
  EXPECT_FALSE(sim.Find("Rain")) << "the sun shower stops";

  Build("Solar", kReclaimed);
  EXPECT_EQ(Placed("SolarStation").size(), 0u) << "the reclaimed land lies under the sewage";
  Build("Water", kSewage);
  ASSERT_EQ(Placed("WaterCollector").size(), 1u);
  for (int f = 0; f < 60 * 30 && !level->isStarTwo; ++f) sim.Frames(1);
  ASSERT_TRUE(level->isStarTwo) << "the collector's pay-out cleans the pond";
  EXPECT_FALSE(sim.Find("Sewage"));
  EXPECT_FALSE(sim.Find("Spill"));
  EXPECT_FLOAT_EQ(level->canPlace->offset.y, LevelFrame::levelOneOpenY);
  SetPower(400);
  Build("Solar", kReclaimed);
  EXPECT_EQ(Placed("SolarStation").size(), 1u) << "now it can be built on";
  EXPECT_FALSE(sim.Find("ResultCanvas/SuccessPanel")) << "the rats are still to come";

  for (int f = 0; f < 60 * 120 && !sim.Find("ResultCanvas/SuccessPanel"); ++f) sim.Frames(1);
  ASSERT_TRUE(sim.Find("ResultCanvas/SuccessPanel"));
  EXPECT_EQ(killed, 3) << "shot, not let through";
  EXPECT_EQ(Preferences::GetInt(SaveManager::starsKey), 3) << "level one sets the balance";
  std::ifstream file(Files::Join(Files::Join(sim.DataFolder(), "KTR"), "LevelSettings.json"));
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_NE(text.str().find(R"("LevelOne":"True")"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find(R"("LevelOneStar":"3")"), std::string::npos) << text.str();

  // The level goes on behind the panel; the win is not written again.
  Preferences::SetInt(SaveManager::starsKey, 4);
  sim.Seconds(2);
  EXPECT_TRUE(sim.Find("ResultCanvas/SuccessPanel"));
  EXPECT_EQ(Preferences::GetInt(SaveManager::starsKey), 4);
}

// `stormward --scene LevelOne` skips the title, which is what starts the save system; the boot does it
// then, so the level prices, pays and translates from real files instead of logging a failed read each
// time.
TEST(LevelOneFromTheCommandLine, StartsTheSaveSystemAsTheTitleWould) {
  Sim sim;
  BootLoader::firstScene = "LevelOne";
  const bool booted = sim.Boot();
  BootLoader::firstScene = "TitleScene";
  ASSERT_TRUE(booted);
  ASSERT_EQ(sim->ActiveSceneName(), "LevelOne");
  sim.Frames(2);
  EXPECT_TRUE(Files::IsFile(Files::Join(Files::Join(sim.DataFolder(), "KTR"), "LevelSettings.json")));
  EXPECT_FALSE(sim.Log().Has(LogLevel::Error, ""))
      << (sim.Log().Entries().empty() ? "" : sim.Log().Entries()[0].message);
}

// The level's steady frame: the road, the buttons, the Power label set every frame, buildings with
// their bars, rats walking over land areas, the ghost judging the spot under the pointer.
TEST_F(LevelOne, AFrameWithRatsWalkingPastBuildingsAllocatesNothingBetweenEvents) {
  SetPower(400);
  Build("Solar", kWestLand);
  Build("Solar", kEastLand);
  Build("Regulator", kCentreLand);
  sim.Seconds(4);  // rats out, every path taken once; the first payment is 10 s after building
  for (const char* name : {"Rats", "BigRats"}) sim.Find(name)->SetActive(false);
  ASSERT_GE(Rats().size(), 2u);
  ASSERT_TRUE(sim.Click("BuildBar/Turret"));
  sim.GetInput().MoveMouse(Camera::WorldToScreen(Vec3(kCentreLand + Vec2{1.2f, 0}, 0)).XY());
  sim.Frames(30);
  size_t allocations = CountAllocations([&] { sim.Frames(120); });
  EXPECT_EQ(allocations, 0u);
}

// The same level drawn by the SDL renderer into memory, for a picture of a battle: buildings, rats with
// their bars, a shot in flight, the reach of the turret being placed, the Power panel. The picture goes
// to the run's data folder, and also to $STORMWARD_LEVELONE_SHOT when that is set.
class LevelOneOnScreen : public LevelOne {
 protected:
  void BeforeBoot() override {
    screen = sim.DrawOffscreen();
    ASSERT_NE(screen, nullptr);
  }
  SdlRenderBackend* screen = nullptr;
};

TEST_F(LevelOneOnScreen, ABattleDrawsWithBuildingsRatsAShotAndTheReachOfTheTurretBeingPlaced) {
  SetPower(400);
  Build("Turret", kBesidePath);
  Build("Solar", kWestLand + Vec2{-1.05f, 0});  // 2.1 apart: a clear spot needs 1.6 plus the other's 0.4
  Build("Solar", kWestLand + Vec2{1.05f, 0});
  Build("Regulator", {2.4f, -2.6f});
  Build("Water", kSewage);
  Build("Turret", {4.6f, 2.9f});
  ASSERT_EQ(Placed("Turret").size(), 2u);
  ASSERT_EQ(Placed("SolarStation").size(), 2u);

  // Until rats are on the field and a shot is on its way.
  auto shotsInFlight = [&] {
    std::vector<Projectile*> shots;
    sim->FindAll(shots);
    return std::count_if(shots.begin(), shots.end(), [](Projectile* p) { return bool(p->_enemyTarget); });
  };
  for (int f = 0; f < 60 * 30 && !(shotsInFlight() > 0 && Rats().size() >= 4); ++f) sim.Frames(1);
  ASSERT_GT(shotsInFlight(), 0);
  ASSERT_GE(Rats().size(), 4u);

  // A third turret chosen, the pointer over the centre land: the ghost shows its reach there.
  ASSERT_TRUE(sim.Click("BuildBar/Turret"));
  sim.GetInput().MoveMouse(Camera::WorldToScreen(Vec3(kCentreLand + Vec2{-1.2f, 0.4f}, 0)).XY());
  sim.Frames(2);
  SpriteRenderer* reach = sim->FindFirst<BuildingGhost>()->rangeRenderer.Get();
  ASSERT_NE(reach, nullptr);
  EXPECT_GT(reach->color.a, 0) << "the reach ring shows";
  EXPECT_EQ(PowerLabel(), std::to_string(Power()));

  std::string path = Files::Join(sim.DataFolder(), "levelone.png");
  ASSERT_TRUE(screen->SavePng(path));
  if (const char* copy = std::getenv("STORMWARD_LEVELONE_SHOT")) {
    EXPECT_TRUE(screen->SavePng(copy));
  }
}

}  // namespace
}  // namespace sw
