// Every hit on the base is seen and explained, in the shipped level scenes: an arrival flashes the base and
// every building, shows each one's loss and says the first time why; a building low on health shows a red
// bar; a destroyed one leaves a ruin and a line naming it; an enemy near the base gets a mark and a line.
// Pictures of a base hit, a destroyed building and an enemy near the base go to the run's data folder (and to
// $STORMWARD_ALARM_SHOT when that is set).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/platform/Files.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "engine/ui/WorldText.h"
#include "game/building/Building.h"
#include "game/defence/BaseAlarm.h"
#include "game/defence/HealthBar.h"
#include "game/defence/PlayerBuildings.h"
#include "game/enemies/Enemy.h"
#include "game/language/LanguageManager.h"
#include "game/levels/LevelFrame.h"
#include "game/services/Notice.h"
#include "support/Player.h"
#include "support/Sim.h"

namespace sw {
namespace {

class Alarm : public testing::Test {
 protected:
  void Start(const std::string& scene) {
    screen = sim.DrawOffscreen();
    ASSERT_NE(screen, nullptr);
    level = Player(sim).StartLevel(scene);
    ASSERT_NE(level, nullptr);
    sim.TapScreen({960, 540}, 1);
    sim.Frames(1);
    BaseAlarm::explained = false;
  }
  SceneObject* Place(const std::string& type, Vec3 at) {
    SceneObject* o = sim->Instantiate(sim->GetAssets().LoadTemplate("buildings/" + type), at);
    sim.Frames(1);
    return o;
  }
  // Mouse entry `i` shown and sent to the base at once.
  void Arrive(int i) {
    SceneObject* enemy = level->Mouse[i].Get();
    ASSERT_NE(enemy, nullptr);
    enemy->SetActive(true);
    enemy->GetComponent<Enemy>()->EndPointReached(sim->FindWithTag("base")->Position());
  }
  // Roots named `name` still in the scene (an effect counts until its set lifetime removes it).
  int Roots(const std::string& name) {
    int n = 0;
    for (SceneObject* root : sim->SceneRoots()) n += root->Name() == name;
    return n;
  }
  std::string Line(const char* english, std::vector<std::string> args = {}) {
    const LanguageManager* languages = LanguageManager::Instance();
    return Notice::Compose(english, args, languages ? languages->CurrentLanguage : LanguageOption::English);
  }
  static int Health(SceneObject* o) { return PlayerBuildings::HealthOf(*o)->GetHealthAmount(); }
  void Picture(const std::string& name) {
    ASSERT_TRUE(screen->SavePng(Files::Join(sim.DataFolder(), name + ".png")));
    if (const char* folder = std::getenv("STORMWARD_ALARM_SHOT")) {
      EXPECT_TRUE(screen->SavePng(Files::Join(folder, name + ".png")));
    }
  }

  Sim sim;
  SdlRenderBackend* screen = nullptr;
  LevelFrame* level = nullptr;
};

TEST_F(Alarm, AnArrivalFlashesEveryBuildingShowsEachLossAndSaysWhyOnce) {
  Start("LevelTwo");
  SceneObject* solar = Place("SolarStation", {-7.6f, 2.6f, 0});
  SceneObject* turret = Place("Turret", {-2.8f, 0.8f, 0});
  SceneObject* base = sim->FindWithTag("base");
  ASSERT_TRUE(solar && turret && base);
  const Color own = solar->GetComponent<SpriteRenderer>()->color;
  const int baseHealth = Health(base);

  Arrive(0);
  EXPECT_EQ(Health(solar), 90);
  EXPECT_EQ(Health(turret), 90);
  EXPECT_EQ(Health(base), baseHealth) << "level two spares the base";
  EXPECT_EQ(Roots("LossText"), 2) << "one loss over each building that lost health";
  for (SceneObject* root : sim->SceneRoots())
    if (root->Name() == "LossText") {
      EXPECT_EQ(root->GetComponent<WorldText>()->text, "\xE2\x88\x92" "10");
    }
  for (SceneObject* hit : {solar, turret, base})
    EXPECT_NE(hit->GetComponent<SpriteRenderer>()->color, Color::White()) << hit->Name() << " flashes";
  sim.Frames(6);
  EXPECT_EQ(Notice::Shown(sim.GetWorld()), Line("A rat reached the base: every building loses {0}", {"10"}));
  Picture("alarm-base-hit");
  sim.Seconds(1);
  EXPECT_EQ(solar->GetComponent<SpriteRenderer>()->color, own) << "the flash ends on the building's own colour";

  sim.Seconds(4);  // the line has gone
  Arrive(1);
  sim.Frames(6);
  EXPECT_EQ(Notice::Shown(sim.GetWorld()), "") << "explained once a run";
  EXPECT_EQ(Health(solar), 80);
}

TEST_F(Alarm, ALowBuildingShowsRedAndADestroyedOneLeavesARuinAndALine) {
  Start("LevelThree");
  SceneObject* solar = Place("SolarStation", {-6.0f, -2.0f, 0});
  ASSERT_NE(solar, nullptr);
  HealthBar* bar = solar->GetComponentInChildren<HealthBar>();
  ASSERT_NE(bar, nullptr);
  SpriteRenderer* fill = bar->Object().FindChild(HealthBar::barName)->GetComponentInChildren<SpriteRenderer>();
  ASSERT_NE(fill, nullptr);
  const std::string own = fill->sprite;
  HealthSystem* health = PlayerBuildings::HealthOf(*solar);
  health->Damage(60);  // 40 of 100
  EXPECT_EQ(fill->sprite.str(), own);
  health->Damage(10);  // 30 of 100
  EXPECT_EQ(fill->sprite.str(), "ui/health_bar_low");
  health->Damage(-20);
  EXPECT_EQ(fill->sprite.str(), own) << "repaired above the line, the bar is its own colour again";

  const std::string name = BaseAlarm::ShownName(sim.GetWorld(), *solar->GetComponent<Building>()->buildingType);
  health->Damage(health->GetHealthAmount() - 5);
  sim.Seconds(4);  // the arrival's line is not in the way
  BaseAlarm::explained = true;
  Arrive(0);
  sim.Frames(2);
  EXPECT_EQ(Roots("SolarStation"), 0);
  EXPECT_EQ(Roots("Ruin"), 1);
  sim.Frames(6);
  EXPECT_EQ(Notice::Shown(sim.GetWorld()), Line(BaseAlarm::destroyedLine, {name}));
  Picture("alarm-destroyed");
  sim.Seconds(4);
  EXPECT_EQ(Roots("Ruin"), 0) << "the ruin goes in time";
}

TEST_F(Alarm, AnEnemyNearTheBaseIsMarkedAndAnnouncedBeforeItArrives) {
  Start("LevelOne");
  SceneObject* base = sim->FindWithTag("base");
  SceneObject* enemy = level->Mouse[0].Get();
  ASSERT_TRUE(base && enemy);
  enemy->SetActive(true);
  sim.Frames(2);
  EXPECT_EQ(enemy->FindChild("CloseMarker"), nullptr) << "at the start of its path";
  for (int i = 0; i < 60 * 60 && !enemy->FindChild("CloseMarker") && !enemy->IsDestroyed(); ++i) sim.Frames(1);
  ASSERT_FALSE(enemy->IsDestroyed()) << "marked before it reached the base";
  ASSERT_NE(enemy->FindChild("CloseMarker"), nullptr);
  EXPECT_LT(Vec2::Distance(enemy->Position().XY(), base->Position().XY()), 3.0f);
  sim.Frames(6);
  EXPECT_EQ(Notice::Shown(sim.GetWorld()), Line(BaseAlarm::closeLine));
  Picture("alarm-close");
}

}  // namespace
}  // namespace sw
