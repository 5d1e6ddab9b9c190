// Skill casting in battle: the charge of a button, the cards that cast nothing, each skill's effect and
// its end, one record of slowed speeds for all slows, tagged buildings without the part a skill works on,
// and what a player sees and hears of a cast.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "game/building/EconomyScene.h"
#include "game/building/ResourceGenerator.h"
#include "game/cards/ReadId.h"
#include "game/cards/SkillCharge.h"
#include "game/cards/SkillEffects.h"
#include "game/cards/SkillFlash.h"
#include "game/cards/SkillGhost.h"
#include "game/defence/CombatScenes.h"
#include "game/defence/TankTurretProjectile.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/PathFollower.h"
#include "game/enemies/PathFollower2.h"

namespace sw {
namespace {

using combat::Get;

// A long straight road below the land, so that walkers never arrive within a test.
constexpr const char* kRoad =
    R"({"name": "GroundPath", "components": [{"type": "PathCreator", "pathBase": {"points": [[-60,-3],[-20,-3],[20,-3],[60,-3]]}}]})";
// The road for the alien template, which looks for this object name and not for "GroundPath". A
// level with an alien in it has to include this one.
constexpr const char* kRoad2 =
    R"({"name": "GroundPath2", "components": [{"type": "PathCreator", "pathBase": {"points": [[-60,-5],[-20,-5],[20,-5],[60,-5]]}}]})";

// A shipped rat (or alien: "enemies/Alien" walks "GroundPath2") at `speed`, hard to kill unless asked.
std::string Walker(const std::string& name, float speed, int health = 1000,
                   const std::string& templateName = "enemies/Rat") {
  // The component named here has to be the follower the template already carries, because the
  // entry is there to override that follower's Speed. A template other than the rat is taken to
  // use PathFollower2.
  const char* follower = templateName == "enemies/Rat" ? "PathFollower" : "PathFollower2";
  return R"({"template": ")" + templateName + R"(", "name": ")" + name + R"(", "components": [{"type": ")" +
         follower + R"(", "Speed": )" + std::to_string(speed) +
         R"(, "OffsetAmount": 0}, {"type": "HealthSystem", "healthAmountMax": )" + std::to_string(health) +
         "}]}";
}

std::string Building(const std::string& templateName, const std::string& name, float x, float y) {
  return R"({"template": "buildings/)" + templateName + R"(", "name": ")" + name + R"(", "position": [)" +
         std::to_string(x) + "," + std::to_string(y) + "]}";
}

// The caster from its template, and three buttons from theirs, each click bound to the caster with the
// button itself, as a level scene places them.
std::vector<std::string> SkillObjects() {
  std::string buttons =
      R"({"name": "Skills", "components": [{"type": "Canvas", "sortingOrder": 3}], "children": [)";
  // The buttons are named Skill1 to Skill3, the paths that `allSkill` and SkillLevel::Path refer
  // to, so the three places must change together. They stand 140 apart, at heights 260, 400 and
  // 540.
  for (int i = 1; i <= 3; ++i) {
    if (i > 1) buttons += ",";
    buttons +=
        R"({"template": "skills/SkillButton", "name": "Skill)" + std::to_string(i) +
        R"(", "rect": {"anchor": [1, 0], "position": [-96, )" + std::to_string(120 + 140 * i) +
        R"(]}, "components": [{"type": "Button", "onClick": [{"object": "SkillGhost", "call": "SkillGhost.SkillShoot", "arg": {"object": "."}}]}]})";
  }
  buttons += "]}";
  return {
      R"({"template": "skills/SkillGhost", "components": [{"type": "SkillGhost", "buildingGhost": "BuildingGhost",
             "allSkill": ["Skills/Skill1", "Skills/Skill2", "Skills/Skill3"]}]})",
      buttons};
}

// The economy test level (managers, resources with the Power label, building manager and ghost) with the
// caster, its buttons and `objects`.
class SkillLevel {
 public:
  // `objects` are scene objects as JSON text. They are loaded together with the caster and its
  // buttons, so the enemies and buildings of a test are there from the first frame.
  SkillLevel(Sim& sim, const std::vector<std::string>& objects = {})
      : sim_(sim), economy_(sim, Options(objects)) {}

  SkillGhost& Ghost() { return Get<SkillGhost>(sim_, "SkillGhost"); }
  SkillEffects& Effects() { return Get<SkillEffects>(sim_, "SkillGhost"); }
  EconomyScene& Economy() { return economy_; }
  static std::string Path(int button) { return "Skills/Skill" + std::to_string(button); }
  // The charge is the fillAmount of the button's own Image: 1 is full and a cast empties it. The
  // card picture is a child object, whose colour shows whether the button is ready.
  Image& Charge(int button = 1) { return Get<Image>(sim_, Path(button)); }
  Picture& Card(int button = 1) { return Get<Picture>(sim_, Path(button) + "/Picture"); }
  // Card `id` on button `button`, tapped as a player taps it (press, release: the cast and its first frame).
  void Tap(int id, int button = 1) {
    // The id is written just before the click because the caster reads it from the button at the
    // cast. One button can therefore cast any card a test asks for.
    Get<ReadId>(sim_, Path(button)).id = id;
    sim_.Click(Path(button));
  }
  // The cast alone, between frames: the skill's first frame is the next one.
  void Cast(int id, int button = 1) {
    Get<ReadId>(sim_, Path(button)).id = id;
    Ghost().SkillShoot(sim_.Find(Path(button)));
  }

 private:
  // Static because it runs in the constructor's initialiser list, before `economy_` exists, and so
  // must not touch the members.
  static EconomyOptions Options(const std::vector<std::string>& objects) {
    EconomyOptions options;
    options.objects = SkillObjects();
    options.objects.insert(options.objects.end(), objects.begin(), objects.end());
    return options;
  }
  Sim& sim_;
  EconomyScene economy_;
};

// Reading through the base class makes this work for walkers of either road, whichever follower
// they carry.
float Speed(Sim& sim, const std::string& enemy) { return Get<PathFollowerBase>(sim, enemy).Speed; }
int Health(Sim& sim, const std::string& enemy) { return Get<HealthSystem>(sim, enemy).GetHealthAmount(); }
Color Tint(Sim& sim, const std::string& path) { return Get<SpriteRenderer>(sim, path).color; }
bool Running(SkillGhost& g) {
  // isCardThree belongs to the class and not to one caster, so it outlives a level and a Sim.
  // Skills 6 and 12 have no flag here, as they hand over a building instead of running for a time.
  return g.isCardOne || g.isCardTwo || SkillGhost::isCardThree || g.isCardFour || g.isCardSeven ||
         g.isCardEight || g.isCardNine || g.isCardTen;
}
int Flashes(Sim& sim) {
  int n = 0;
  // A flash is a root object of its own. One that is destroyed but not yet removed from the scene
  // must not be counted.
  for (SceneObject* root : sim->SceneRoots()) n += root->GetComponent<SkillFlash>() && !root->IsDestroyed();
  return n;
}
bool NoErrors(Sim& sim) {
  for (const LogEntry& e : sim.Log().Entries())
    if (e.level == LogLevel::Error) {
      // The failure is recorded here so that the logged text appears in the test output; the
      // caller's EXPECT_TRUE alone would only say false.
      ADD_FAILURE() << e.message;
      return false;
    }
  return true;
}

// --- the charge

TEST(SkillGhost, AButtonCastsOnlyWhenFullAndRechargesInTwentySeconds) {
  Sim sim;
  SkillLevel level(sim, {kRoad, Walker("R", 2)});
  SkillGhost& ghost = level.Ghost();
  Image& charge = level.Charge();

  charge.fillAmount = 0.99f;
  level.Tap(1);
  EXPECT_FALSE(ghost.isCardOne) << "0.99 is not charged";
  EXPECT_EQ(Speed(sim, "R"), 2);
  EXPECT_GT(charge.fillAmount, 0.99f) << "and it goes on charging";

  charge.fillAmount = 1;
  level.Tap(1);
  EXPECT_TRUE(ghost.isCardOne);
  // The tap includes one frame of recharging, which adds (1/60) / 20, or about 0.0008, so the
  // charge is near zero but not exactly zero.
  EXPECT_LT(charge.fillAmount, 0.01f) << "emptied by the cast";
  EXPECT_EQ(level.Card().color, SkillGhost::chargingColor);
  sim.Seconds(5);
  EXPECT_EQ(Get<SkillCharge>(sim, "Skills/Skill1/Charge").Charge(), charge.fillAmount) << "the veil follows";

  sim.Seconds(14.75f);
  level.Tap(1);  // 19.8 s after the cast
  EXPECT_FALSE(ghost.isCardOne) << "still charging: the tap does nothing";
  EXPECT_LT(charge.fillAmount, 1);
  EXPECT_EQ(level.Card().color, SkillGhost::chargingColor);
  // This brings the time since the cast to just over 20 s. The fill must stop at exactly 1, since
  // the cast wants a full charge and 0.99 was refused above.
  sim.Seconds(0.25f);
  EXPECT_EQ(charge.fillAmount, 1);
  EXPECT_EQ(level.Card().color, SkillGhost::chargedColor);
  level.Tap(1);
  EXPECT_TRUE(ghost.isCardOne) << "charged again";
  EXPECT_TRUE(NoErrors(sim));
}

TEST(SkillGhost, CardsWithoutACastAndUnknownIdsDoNothingAndSayNothing) {
  // Ids 5 and 11 lie among the card numbers but have no cast. The other three lie outside the
  // range 1 to 12. The remaining ids of that range each have a test below.
  for (int id : {5, 11, 0, 13, -1}) {
    SCOPED_TRACE(id);
    Sim sim;
    SkillLevel level(sim, {kRoad, Walker("R", 2)});
    level.Tap(id);
    sim.Frames(2);
    EXPECT_EQ(level.Ghost().id, id) << "the id is read";
    EXPECT_EQ(level.Ghost().spriteRender->color, SkillGhost::hiddenColor)
        << "the caster's own picture is hidden";
    EXPECT_FALSE(Running(level.Ghost()));
    EXPECT_EQ(level.Charge().fillAmount, 1) << "nothing spent";
    EXPECT_EQ(level.Card().color, SkillGhost::chargedColor);
    EXPECT_FALSE(level.Economy().Builder().activeBuildingType);
    EXPECT_EQ(Speed(sim, "R"), 2);
    EXPECT_TRUE(NoErrors(sim));
  }
}

// --- each skill

TEST(SkillGhost, SkillEightAddsFiftyPowerUpToTheCap) {
  // 780 + 50 would be 830, so the cap of 800 cuts it; 100 + 50 stays below the cap and arrives in
  // full.
  for (auto [before, after] : {std::pair{780, 800}, std::pair{100, 150}}) {
    SCOPED_TRACE(before);
    Sim sim;
    SkillLevel level(sim);
    level.Economy().SetPower(before);
    level.Tap(8);
    EXPECT_EQ(level.Economy().Power(), after) << "in the frame step after the cast";
    EXPECT_FALSE(level.Ghost().isCardEight);
    sim.Frames(1);
    EXPECT_EQ(level.Economy().Power(), after) << "once";
    EXPECT_EQ(level.Economy().PowerLabel(), std::to_string(after));
  }
}

TEST(SkillGhost, SkillOneHalvesThePresentEnemiesForThreeSecondsThenGivesTheirSpeedsBack) {
  Sim sim;
  SkillLevel level(sim, {kRoad, kRoad2, Walker("A", 2), Walker("B", 4), Walker("C", 3),
                         Walker("D", 6, 1000, "enemies/Alien")});
  level.Tap(1);
  EXPECT_EQ(Speed(sim, "A"), 1);
  EXPECT_EQ(Speed(sim, "B"), 2);
  EXPECT_EQ(Speed(sim, "D"), 3) << "a walker of the second path";
  // The position is taken after the cast, so the distance covers slowed walking only: one second
  // at speed 1 is one unit, where the walker's own speed would give two.
  float x = sim.Find("A")->Position().x;
  sim.Seconds(1);
  EXPECT_NEAR(sim.Find("A")->Position().x - x, 1, 0.05f) << "it walks at half speed";

  SceneObject* late = sim->Instantiate(sim->GetAssets().LoadTemplate("enemies/Rat"));
  late->GetComponent<PathFollower>()->Speed = 5;
  Enemy& doomed = Get<Enemy>(sim, "C");
  // A hit takes two calls: Damage lowers the health, then DealDamage lets the enemy react to it,
  // here by dying. C was recorded at the cast, so the end of the skill meets a record whose enemy
  // no longer exists.
  doomed.Health()->Damage(1000);
  doomed.DealDamage(1000);  // dead and gone half a second later, inside the three seconds
  sim.Seconds(1.5f);
  ASSERT_FALSE(sim.Find("C"));
  EXPECT_EQ(late->GetComponent<PathFollower>()->Speed, 5) << "one that came later keeps its own speed";
  EXPECT_EQ(Speed(sim, "A"), 1);

  sim.Seconds(0.6f);  // past 3 s
  EXPECT_FALSE(level.Ghost().isCardOne);
  EXPECT_EQ(Speed(sim, "A"), 2);
  EXPECT_EQ(Speed(sim, "B"), 4);
  EXPECT_EQ(Speed(sim, "D"), 6);
  // The late rat was not recorded at the cast. Doubling the speed of whatever is present at the
  // end would wrongly give it 10.
  EXPECT_EQ(late->GetComponent<PathFollower>()->Speed, 5);
  EXPECT_TRUE(NoErrors(sim)) << "the dead one is passed by";
}

TEST(SkillGhost, OverlappingSlowsNeverStackAndTheLastOneToEndGivesTheSpeedBack) {
  struct Case {
    int first, second;
    float gap;  // seconds between the casts
  };
  // Skill 1 lasts 3 s and skill 10 lasts 5 s. In the first case the slows end at 3 s and 6.5 s. In
  // the second, skill 1 runs from 1 s to 4 s, wholly inside skill 10. In the third, skill 10 ends
  // at 5 s and skill 1 at 7 s.
  for (Case c : {Case{1, 10, 1.5f}, Case{10, 1, 1}, Case{10, 1, 4}}) {
    SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
    Sim sim;
    SkillLevel level(sim, {kRoad, Walker("A", 4)});
    level.Tap(c.first, 1);
    sim.Seconds(c.gap);
    // The second cast uses another button because the first one is still recharging.
    level.Tap(c.second, 2);
    EXPECT_EQ(Speed(sim, "A"), 2) << "half, not a quarter";
    for (int f = 0; f < 60 * 8 && (level.Ghost().isCardOne || level.Ghost().isCardTen); ++f) {
      sim.Frames(1);
      // The flags are read again after the frame, because the last slow may end within it, and
      // then the speed is already back to 4.
      if (level.Ghost().isCardOne || level.Ghost().isCardTen) {
        ASSERT_EQ(Speed(sim, "A"), 2);
      }
    }
    EXPECT_EQ(Speed(sim, "A"), 4) << "its own speed once both have ended";
    sim.Seconds(1);
    EXPECT_EQ(Speed(sim, "A"), 4);
  }
}

TEST(SkillGhost, SkillTenHoldsTheSlowOfTheEnemiesPresentAtTheCastForFiveSeconds) {
  Sim sim;
  SkillLevel level(sim, {kRoad, Walker("A", 2)});
  level.Tap(10);
  EXPECT_EQ(Speed(sim, "A"), 1);
  Get<PathFollower>(sim, "A").Speed = 7;  // changed by something else meanwhile
  sim.Frames(1);
  EXPECT_EQ(Speed(sim, "A"), 1) << "held at half its recorded speed every frame";
  SceneObject* late = sim->Instantiate(sim->GetAssets().LoadTemplate("enemies/Rat"));
  sim.Seconds(4.7f);
  EXPECT_TRUE(level.Ghost().isCardTen);
  EXPECT_EQ(Speed(sim, "A"), 1);
  EXPECT_EQ(late->GetComponent<PathFollower>()->Speed, 1.2f) << "not recorded, not slowed";
  // About 5.1 s after the cast. The speed returns to the 2 recorded at the cast, not to the 7 that
  // was written while the skill ran.
  sim.Seconds(0.4f);
  EXPECT_FALSE(level.Ghost().isCardTen);
  EXPECT_EQ(Speed(sim, "A"), 2);
}

TEST(SkillGhost, SkillSevenAtSixtyFramesASecondMissesTheFirstWindowAndMeetsEachOtherAtMostOnce) {
  Sim sim;
  SkillLevel level(sim, {kRoad, Walker("A", 0), Walker("B", 0)});
  // Cast is used instead of Tap so that the loop sees the skill's first frame too; a tap would
  // already have run it.
  level.Cast(7);
  std::vector<int> frames(SkillGhost::pulseWindows.size(), 0);
  int dealt = 0;
  while (true) {
    int before = Health(sim, "A");
    sim.Frames(1);
    SkillGhost& ghost = level.Ghost();
    int hit = before - Health(sim, "A");
    if (hit) {
      // The size of the list stands for "no window". It stays if the timer lies in none of them,
      // and the assertion below then stops the test before the value is used as an index.
      size_t window = SkillGhost::pulseWindows.size();
      for (size_t w = 0; w < SkillGhost::pulseWindows.size(); ++w)
        if (ghost.TimerSeven > SkillGhost::pulseWindows[w].from &&
            ghost.TimerSeven < SkillGhost::pulseWindows[w].to)
          window = w;
      ASSERT_LT(window, SkillGhost::pulseWindows.size())
          << "a hit outside every window at " << ghost.TimerSeven;
      EXPECT_EQ(hit, SkillGhost::sevenPulses[window]);
      ++frames[window];
      dealt += hit;
      EXPECT_EQ(Flashes(sim), 1) << "each pulse flashes over the map";
    }
    // The flag is checked after the hit is counted, so damage dealt in the skill's last frame is
    // not lost from `dealt`.
    if (!ghost.isCardSeven) break;
  }
  EXPECT_EQ(frames[0], 0) << "the first frame's timer is 0, outside the first window";
  for (size_t w = 1; w < frames.size(); ++w) EXPECT_LE(frames[w], 1) << w;
  EXPECT_GT(dealt, 0) << "some pulse landed";
  EXPECT_EQ(Health(sim, "B"), 1000 - dealt) << "every enemy present is hit";
  EXPECT_GE(sim.Audio().PlayCount("StrongShoot"), 1);
}

TEST(SkillGhost, APulseHitsTheHealthFirstSoItKillsAtUpToTwiceItsAmount) {
  // A pulse of 10 first lowers the health and then asks whether the blow covers what is left. From
  // 20, 10 remain and 10 covers them, so the enemy dies. From 21, 11 remain and it lives.
  for (auto [health, dies] : {std::pair{20, true}, std::pair{21, false}}) {
    SCOPED_TRACE(health);
    Sim sim;
    SkillLevel level(sim, {kRoad, Walker("A", 0, health)});
    level.Cast(10);
    // The frame lengths are chosen by hand so that the timer lands inside the second window.
    // Running at a fixed sixty frames a second would leave that to chance.
    sim->Frame(1.0f / 60);  // the first frame: timer 0
    sim->Frame(0.25f);
    sim->Frame(0.2525f);  // 0.5025 s: the second window, 10 points
    EXPECT_EQ(Health(sim, "A"), health - 10);
    EXPECT_EQ(Get<Enemy>(sim, "A").IsDying(), dies);
  }
}

TEST(SkillGhost, SkillFourAddsTwentyToEveryPayoutForEightSecondsOnTheStationsPresentAtEitherEnd) {
  Sim sim;
  SkillLevel level(sim, {Building("SolarStation", "Sun1", -3, 0), Building("SolarStation", "Sun2", -1.5f, 0),
                         Building("WindStation", "Wind", 1.5f, 0)});
  level.Economy().SetPower(0);
  // Each pays at the end of its current period: solar after 5 s, wind after 4 s, then every two periods.
  for (const char* name : {"Sun1", "Sun2", "Wind"}) {
    ResourceGenerator& g = Get<ResourceGenerator>(sim, name);
    g.timer = 0;
    g.isOnce = true;
  }
  level.Tap(4);
  for (const char* name : {"Sun1", "Sun2", "Wind"}) EXPECT_EQ(Get<ResourceGenerator>(sim, name).produce, 40);
  sim.Seconds(2);
  // Built 2 s into the skill, so its 20 a payout was not raised. The end takes 20 from the
  // stations present then, which leaves this one at 0.
  SceneObject* built = sim->Instantiate(sim->GetAssets().LoadTemplate("buildings/SolarStation"), {3, 0, 1});
  sim.Seconds(5.5f);  // 7.5 s
  // The suns have paid at 5 s and the wind at 4 s, once each, so the power is 3 * 40 = 120. The
  // next payouts fall after the skill has ended.
  EXPECT_EQ(level.Economy().Power(), 3 * 40) << "each payout during the skill is 40";
  sim.Seconds(1);
  EXPECT_FALSE(level.Ghost().isCardFour);
  for (const char* name : {"Sun1", "Sun2", "Wind"}) EXPECT_EQ(Get<ResourceGenerator>(sim, name).produce, 20);
  EXPECT_EQ(built->GetComponent<ResourceGenerator>()->produce, 0) << "built meanwhile: undone all the same";
  sim.Seconds(8);  // 16.5 s: the wind at 12 s, the suns at 15 s
  EXPECT_EQ(level.Economy().Power(), 3 * 40 + 3 * 20);
}

TEST(SkillGhost, SkillTwoRunsEveryGeneratorsTimerAtDoubleSpeedForThreeSeconds) {
  Sim sim;
  SkillLevel level(sim, {Building("SolarStation", "Sun", -3, 0), Building("WindStation", "Wind", 0, 0),
                         Building("WaterCollector", "Collector", 7, 0)});
  level.Tap(2);
  // The timers are read after the tap, whose own frame has already moved them, so that the
  // difference below covers exactly one second: 2 s of progress at double speed.
  std::vector<float> start;
  for (const char* name : {"Sun", "Wind", "Collector"})
    start.push_back(Get<ResourceGenerator>(sim, name).timer);
  sim.Seconds(1);
  int i = 0;
  for (const char* name : {"Sun", "Wind", "Collector"})
    EXPECT_NEAR(Get<ResourceGenerator>(sim, name).timer - start[size_t(i++)], 2, 0.05f) << name;
  sim.Seconds(2.1f);
  EXPECT_FALSE(level.Ghost().isCardTwo);
  float t = Get<ResourceGenerator>(sim, "Sun").timer;
  sim.Seconds(0.5f);
  EXPECT_NEAR(Get<ResourceGenerator>(sim, "Sun").timer - t, 0.5f, 0.01f) << "back to its own pace";
}

TEST(SkillGhost, SkillNineMakesTankGunsFireFiveTimesAsOftenForThreeSeconds) {
  Sim sim;
  SkillLevel level(sim, {Building("Cannon", "Cannon", -3, 1), Building("ShootCenter", "Center", 3, 1)});
  TankTurretProjectile& cannon = Get<TankTurretProjectile>(sim, "Cannon/Head");
  TankTurretProjectile& center = Get<TankTurretProjectile>(sim, "Center/Head");
  // With a delay of 1 the effect is easy to read: a fifth of it is 0.2. The other gun keeps its
  // template's delay, which shows that the cut is a factor and not a fixed value.
  cannon.DelayPerShot = 1;
  float centerDelay = center.DelayPerShot;
  level.Tap(9);
  EXPECT_FLOAT_EQ(cannon.DelayPerShot, 0.2f);
  EXPECT_FLOAT_EQ(center.DelayPerShot, centerDelay * 0.2f);
  sim.Seconds(2.9f);
  // Still 0.2 near the end: the cut is applied once at the cast and not again in each frame.
  EXPECT_FLOAT_EQ(cannon.DelayPerShot, 0.2f);
  sim.Seconds(0.2f);
  EXPECT_FALSE(level.Ghost().isCardNine);
  EXPECT_FLOAT_EQ(cannon.DelayPerShot, 1);
  EXPECT_FLOAT_EQ(center.DelayPerShot, centerDelay);
}

TEST(SkillGhost, SkillNineAndFourUndoOnTheBuildingsPresentAtTheEnd) {
  Sim sim;
  SkillLevel level(sim);
  level.Tap(9);
  sim.Seconds(1);
  // The gun appears 1 s into the skill, so its delay was not cut. The end multiplies the delay of
  // the guns present by 5, which restores those that were cut and slows this one. Skill 4 shows
  // the same pattern in its payout test above.
  SceneObject* cannon = sim->Instantiate(sim->GetAssets().LoadTemplate("buildings/Cannon"), {-3, 1, 1});
  sim.Frames(2);
  float delay = cannon->GetComponentInChildren<TankTurretProjectile>()->DelayPerShot;
  sim.Seconds(2.2f);
  EXPECT_FLOAT_EQ(cannon->GetComponentInChildren<TankTurretProjectile>()->DelayPerShot, delay * 5)
      << "a gun built during the skill ends with five times its delay";
}

TEST(SkillGhost, SkillThreeRunsEightSecondsAndCarriesIntoTheNextLevel) {
  Sim sim;
  {
    SkillLevel level(sim, {kRoad, Walker("A", 2)});
    level.Tap(3);
    EXPECT_TRUE(SkillGhost::isCardThree);
    Enemy& a = Get<Enemy>(sim, "A");
    a.Health()->Damage(10);
    a.DealDamage(10);
    EXPECT_EQ(Speed(sim, "A"), Enemy::slowedSpeed) << "a hit while it runs slows";
    sim.Seconds(5);
  }
  // Left 5 s in: the next level's caster runs it for 8 s from its own first frame.
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [{"template": "skills/SkillGhost"}]})", "LevelTwo"));
  EXPECT_TRUE(SkillGhost::isCardThree);
  // If the new caster had taken over the 3 s that were left, the skill would have ended long
  // before this. It counts its own 8 s, so the flag holds at 7.9 s and is gone at 8.1 s.
  sim.Seconds(7.9f);
  EXPECT_TRUE(SkillGhost::isCardThree);
  sim.Seconds(0.2f);
  EXPECT_FALSE(SkillGhost::isCardThree);
}

TEST(SkillGhost, SkillsSixAndTwelveHandTheGhostTheirBuildingUntilOneHasStoodInTheLevel) {
  struct Case {
    int id;
    const char* building;
  };
  for (Case c : {Case{6, "DefenseHolder"}, Case{12, "ShootCenter"}}) {
    SCOPED_TRACE(c.id);
    Sim sim;
    SkillLevel level(sim);
    BuildingManager& builder = level.Economy().Builder();
    BuildingGhost& ghost = Get<BuildingGhost>(sim, "BuildingGhost");
    const BuildingTypeSO* offered = c.id == 6 ? ghost.Denfense.get() : ghost.Shoot.get();
    // The button is emptied on purpose: these two cards must work with no charge, unlike the timed
    // skills.
    level.Charge().fillAmount = 0;
    level.Tap(c.id);
    sim.Frames(1);
    EXPECT_EQ(builder.activeBuildingType, offered) << "no charge needed";
    EXPECT_TRUE(ghost.IsShown());

    // The choice is cleared so that the check after the second tap would notice the building being
    // handed over again.
    builder.activeBuildingType = nullptr;
    SceneObject* built =
        sim->Instantiate(sim->GetAssets().LoadTemplate(std::string("buildings/") + c.building), {-3, 0, 1});
    sim.Frames(1);
    // The building has stood for one frame and is then removed. The second tap must still be
    // refused, so the ghost has to remember that one stood rather than look for one in the scene.
    sim->Destroy(built);
    sim.Frames(2);
    level.Tap(c.id);
    sim.Frames(1);
    EXPECT_EQ(builder.activeBuildingType, nullptr) << "spent for the level, also with the building gone";
    EXPECT_FALSE(ghost.isSenderOne || ghost.isSenderTwo);
  }
}

// --- slips in the data

TEST(SkillGhost, ATaggedBuildingWithoutItsPartIsPassedByAndTheOtherSkillsGoOn) {
  Sim sim;
  const char* bareSun = R"({"name": "BareSun", "tag": "solar", "components": [{"type": "SpriteRenderer"}]})";
  // Two objects carry a tag without the part a skill needs: "Plain" has an ordinary
  // TurretProjectile where skill 9 wants a TankTurretProjectile, and "BareSun" has no
  // ResourceGenerator for skills 2 and 4. Beside each stands a complete building that must still
  // be affected.
  SkillLevel level(sim, {kRoad, Walker("A", 2), Building("Turret", "Plain", -3, 1),
                         Building("Cannon", "Tank", 3, 1), Building("SolarStation", "Sun", 0, 0), bareSun});
  float plainDelay = Get<TurretProjectile>(sim, "Plain/Head").DelayPerShot;
  Get<TankTurretProjectile>(sim, "Tank/Head").DelayPerShot = 1;
  level.Economy().SetPower(100);
  level.Tap(9, 1);
  level.Tap(4, 2);
  level.Tap(8, 3);
  EXPECT_EQ(Get<TurretProjectile>(sim, "Plain/Head").DelayPerShot, plainDelay) << "a plain gun is passed by";
  EXPECT_FLOAT_EQ(Get<TankTurretProjectile>(sim, "Tank/Head").DelayPerShot, 0.2f);
  EXPECT_EQ(Get<ResourceGenerator>(sim, "Sun").produce, 40);
  EXPECT_EQ(level.Economy().Power(), 150);
  EXPECT_EQ(sim.Log().Count("\"Plain\" is tagged \"turret\" but has no TankTurretProjectile"), 1);
  EXPECT_EQ(sim.Log().Count("\"BareSun\" is tagged \"solar\" but has no ResourceGenerator"), 1);

  level.Charge(1).fillAmount = 1;
  level.Tap(1, 1);
  EXPECT_EQ(Speed(sim, "A"), 1) << "the frame step goes on past the slip";
  sim.Seconds(8.2f);
  EXPECT_FLOAT_EQ(Get<TankTurretProjectile>(sim, "Tank/Head").DelayPerShot, 1);
  EXPECT_EQ(Get<ResourceGenerator>(sim, "Sun").produce, 20);
  EXPECT_EQ(Speed(sim, "A"), 2);
  // 8.2 s of the 20 s recharge give about 0.41.
  EXPECT_GT(level.Charge(2).fillAmount, 0.4f) << "the buttons recharge";
  EXPECT_EQ(sim.Log().Count("but has no TankTurretProjectile"), 1) << "once per scene";

  level.Charge(3).fillAmount = 1;
  level.Tap(2, 3);
  Get<ResourceGenerator>(sim, "Sun").timer = 0;
  sim.Frames(10);
  // Ten frames at sixty a second are about 0.167 s, and skill 2 doubles that to 0.333.
  EXPECT_NEAR(Get<ResourceGenerator>(sim, "Sun").timer, 2 * 10 / 60.0f, 1e-3f) << "skill 2 passes it by too";
  // Skill 4 has already reported this building. Skill 2 meets the same gap and adds no second
  // message.
  EXPECT_EQ(sim.Log().Count("but has no ResourceGenerator"), 1);
}

TEST(SkillGhost, AButtonWithoutItsIdOrChargeCastsNothingAndSaysWhy) {
  Sim sim;
  const char* noId = R"({"name": "NoId", "components": [{"type": "Image"}]})";
  const char* noImage = R"({"name": "NoImage", "components": [{"type": "ReadId", "id": 1}]})";
  SkillLevel level(sim, {kRoad, Walker("A", 2), noId, noImage});
  // These objects have no Button to click, so the caster is called directly. Each call lacks
  // something different: the id, the image, and at last the button itself.
  level.Ghost().SkillShoot(sim.Find("NoId"));
  level.Ghost().SkillShoot(sim.Find("NoImage"));
  level.Ghost().SkillShoot(nullptr);
  sim.Frames(2);
  EXPECT_FALSE(Running(level.Ghost()));
  EXPECT_EQ(Speed(sim, "A"), 2);
  EXPECT_TRUE(sim.Log().Has("\"NoId\" has no ReadId"));
  EXPECT_TRUE(sim.Log().Has("\"NoImage\" has no Image"));
  EXPECT_TRUE(sim.Log().Has("a skill button that is gone"));
}

TEST(SkillGhost, AButtonWithNothingBoundIsReportedWhenTheLevelStarts) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [
      {"template": "skills/SkillGhost", "components": [{"type": "SkillGhost", "allSkill": ["Canvas/Skill"]}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [{"template": "skills/SkillButton", "name": "Skill"}]}]})"));
  sim.Frames(1);
  EXPECT_TRUE(sim.Log().Has("\"Canvas/Skill\" has no click bound"));
}

// --- what a player sees and hears

TEST(SkillEffects, SlowedEnemiesAreTintedWhileSlowedAndAHitFlashDoesNotUndoIt) {
  Sim sim;
  SkillLevel level(sim, {kRoad, Walker("A", 2), Walker("B", 2)});
  // The rat's own colour is read before the cast, because the tint is multiplied onto it and has
  // to come off again exactly.
  Color own = Tint(sim, "A");
  Color slow = level.Effects().slowColor;
  level.Tap(1);
  EXPECT_EQ(Tint(sim, "A"), own * slow);
  EXPECT_EQ(sim.Audio().PlayCount("UISelect"), 1) << "the cast is heard";

  Enemy& a = Get<Enemy>(sim, "A");
  a.Health()->Damage(5);
  a.DealDamage(5);
  sim.Frames(3);
  Animator& animator = Get<Animator>(sim, "A");
  ASSERT_TRUE(animator.IsPlaying("Hit"));
  // The hit animation writes to `animated.color` while the tint sits in `color`. Keeping the two
  // apart is what lets the flash come and go without wiping the tint.
  EXPECT_NE(Get<SpriteRenderer>(sim, "A").animated.color, Color::White()) << "the hit flashes";
  EXPECT_EQ(Tint(sim, "A"), own * slow) << "over the tint";
  sim.Seconds(0.5f);
  EXPECT_FALSE(animator.IsPlaying("Hit"));
  EXPECT_EQ(Tint(sim, "A"), own * slow) << "the flash over, still tinted";

  sim.Seconds(2.6f);
  EXPECT_EQ(Tint(sim, "A"), own) << "back to normal with its speed";
  EXPECT_EQ(Tint(sim, "B"), own);
}

TEST(SkillEffects, AnEnemyUnderTwoSlowsKeepsItsTintUntilTheLastEnds) {
  Sim sim;
  SkillLevel level(sim, {kRoad, Walker("A", 2)});
  Color own = Tint(sim, "A");
  level.Tap(10, 1);
  sim.Seconds(1);
  level.Tap(1, 2);
  // Skill 1 was cast 1 s after skill 10, so it ends at 4 s and this point is at 4.1 s. Skill 10
  // runs until 5 s and has to keep the tint on its own.
  sim.Seconds(3.1f);  // skill 1 over, skill 10 still on
  EXPECT_FALSE(level.Ghost().isCardOne);
  EXPECT_NE(Tint(sim, "A"), own);
  sim.Seconds(1.2f);
  EXPECT_FALSE(level.Ghost().isCardTen);
  EXPECT_EQ(Tint(sim, "A"), own);
}

TEST(SkillEffects, AnEnemySlowedBySkillThreeIsTintedWhileItsSpeedStaysDown) {
  Sim sim;
  SkillLevel level(sim, {kRoad, Walker("A", 2), Walker("B", 2)});
  Color own = Tint(sim, "A");
  level.Tap(3, 1);
  level.Tap(1, 2);  // records A and B at 2
  SceneObject* late = sim->Instantiate(sim->GetAssets().LoadTemplate("enemies/Rat"));
  sim.Frames(1);
  // Both enemies are hit while skill 3 runs, but only A was recorded by skill 1. That difference
  // decides which of them gets its speed back below.
  for (Enemy* e : {&Get<Enemy>(sim, "A"), late->GetComponent<Enemy>()}) {
    e->Health()->Damage(10);
    e->DealDamage(10);
  }
  sim.Frames(1);
  EXPECT_EQ(late->GetComponent<SpriteRenderer>()->color, own * level.Effects().slowColor);
  EXPECT_NE(Tint(sim, "A"), own);
  // Tints are kept apart by cause, so A can be marked by skills 1 and 3 together while B is marked
  // by skill 1 alone.
  EXPECT_TRUE(level.Effects().IsTinted(&Get<SpriteRenderer>(sim, "A"), SkillEffects::SlowThree));
  EXPECT_FALSE(level.Effects().IsTinted(&Get<SpriteRenderer>(sim, "B"), SkillEffects::SlowThree))
      << "not hit: slowed by skill 1 only";

  sim.Seconds(3.2f);  // skill 1 over: it gives back the speeds it recorded before the hit
  EXPECT_EQ(Speed(sim, "A"), 2);
  EXPECT_EQ(Tint(sim, "A"), own);
  EXPECT_EQ(Tint(sim, "B"), own);
  // Skill 1 has no record of the late rat, so nothing gives its speed back and the slow from the
  // hit stays, with its tint.
  EXPECT_EQ(late->GetComponent<PathFollower>()->Speed, Enemy::slowedSpeed);
  EXPECT_NE(late->GetComponent<SpriteRenderer>()->color, own);

  sim.Seconds(5);  // skill 3 over too
  EXPECT_FALSE(SkillGhost::isCardThree);
  EXPECT_EQ(late->GetComponent<PathFollower>()->Speed, Enemy::slowedSpeed) << "skill 3's slow outlasts it";
  EXPECT_NE(late->GetComponent<SpriteRenderer>()->color, own) << "and so does the tint";
}

TEST(SkillEffects, BoostedGeneratorsAndFasterGunsAreMarkedForTheSkillsTime) {
  struct Case {
    int id;
    const char* building;
    const char* renderer;
    float seconds;
  };
  // `renderer` is the object whose colour changes: the building itself for a generator, the head
  // for a gun. `seconds` is the skill's length, checked 0.2 s before and after its end, so at 2.8
  // s and 3.2 s for a skill of 3 s.
  for (Case c :
       {Case{2, "SolarStation", "B", 3}, Case{4, "WindStation", "B", 8}, Case{9, "Cannon", "B/Head", 3}}) {
    SCOPED_TRACE(c.id);
    Sim sim;
    SkillLevel level(sim, {Building(c.building, "B", 0, 0)});
    Color own = Tint(sim, c.renderer);
    level.Tap(c.id);
    EXPECT_NE(Tint(sim, c.renderer), own);
    sim.Seconds(c.seconds - 0.2f);
    EXPECT_NE(Tint(sim, c.renderer), own);
    sim.Seconds(0.4f);
    EXPECT_EQ(Tint(sim, c.renderer), own);
  }
}

TEST(SkillEffects, EachPulseFlashesOverTheMapAndTheFlashGoes) {
  Sim sim;
  SkillLevel level(sim);
  level.Cast(10);
  sim->Frame(1.0f / 60);
  sim->Frame(0.25f);
  // At 0.25 s the timer lies between two windows, so no pulse has come yet.
  EXPECT_EQ(Flashes(sim), 0);
  sim->Frame(0.2525f);  // in the second window
  ASSERT_EQ(Flashes(sim), 1) << "a pulse with no enemy about still shows";
  SkillFlash* flash = nullptr;
  for (SceneObject* root : sim->SceneRoots())
    if (root->GetComponent<SkillFlash>()) flash = root->GetComponent<SkillFlash>();
  ASSERT_TRUE(flash && flash->Cover());
  EXPECT_TRUE(flash->Object().ActiveInHierarchy());
  // Red is compared by itself because the alpha is already fading and the whole colour would not
  // match.
  EXPECT_EQ(flash->Cover()->color.r, level.Effects().tenFlashColor.r) << "in skill 10's colour";
  EXPECT_GT(flash->Cover()->color.a, 0);
  EXPECT_FALSE(flash->Cover()->raycastTarget) << "it never takes a tap";
  sim.Frames(5);
  EXPECT_LT(flash->Cover()->color.a, level.Effects().tenFlashColor.a) << "fading";
  sim.Seconds(0.4f);
  EXPECT_EQ(Flashes(sim), 0);
}

TEST(SkillEffects, ThePowerLabelJumpsWhenSkillEightPays) {
  Sim sim;
  SkillLevel level(sim);
  Label& label = Get<Label>(sim, "HUD/Power");
  int size = label.fontSize;
  Color color = label.color;
  level.Tap(8);
  EXPECT_GT(label.fontSize, size);
  EXPECT_TRUE(sim.Audio().Played("Coins"));
  sim.Seconds(0.2f);
  EXPECT_GT(label.fontSize, size);
  // The jump lasts longer than 0.2 s and is over by 0.5 s. Size and colour must both return to the
  // values read before the cast, or repeated casts would make the label drift.
  sim.Seconds(0.3f);
  EXPECT_EQ(label.fontSize, size);
  EXPECT_EQ(label.color, color);
}

}  // namespace
}  // namespace sw
