// Turret shooting and projectiles: the shot timer, no shot at a target without health, the damage
// raises, a shot that hits (reaction, then damage) or gives up after 5 s, a shot whose turret was sold,
// tank guns (a fresh shell per shot, shells whose target died going back to their pool, the shoot
// centre's sound, a faster DelayPerShot), and machine-gun shots.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/defence/CombatScenes.h"
#include "game/defence/HealthSystem.h"
#include "game/defence/MachineProjectile.h"
#include "game/defence/Projectile.h"
#include "game/defence/TankTurretProjectile.h"
#include "game/defence/Turret.h"
#include "game/defence/TurretProjectile.h"
#include "game/levels/LevelOneController.h"
#include "game/persistence/SaveManager.h"

namespace sw {
namespace {

using namespace combat;

// A gun at the origin with a range of 3, a barrel 0.5 above it and a pool of `pooled` shots, and an
// enemy E (health `health`) at `enemyAt`.
json Gun(const std::string& shooter, const std::string& fields = "{}", const std::string& tag = "turret",
         const std::string& pooled = "projectiles/Bolt") {
  json gun = json::parse(R"({"projectileSpawnPosition": "Gun/Barrel"})");
  gun["type"] = shooter;
  // Merged after the defaults, so a key in `fields` replaces the one set above. The merge is
  // shallow: a nested value is replaced whole.
  gun.update(json::parse(fields));
  return {
      {"name", "Gun"},
      {"tag", tag},
      {"position", {0, 0, 1}},
      {"components", json::array({{{"type", "HealthSystem"}},
                                  {{"type", "BuildingTypeHolder"}, {"buildingType", "buildings/ShootCenter"}},
                                  {{"type", "Building"}},
                                  {{"type", "CircleCollider"}, {"radius", 3}, {"isTrigger", true}},
                                  {{"type", "Turret"}},
                                  {{"type", "ObjectPooler"}, {"objectTemplate", pooled}, {"poolSize", 3}},
                                  gun})},
      {"children", json::array({{{"name", "Barrel"}, {"position", {0, 0.5, 0}}}})}};
}

std::string GunScene(const json& gun, Vec3 enemyAt = {2, 0, 1}, int health = 100) {
  return SceneOf(json::array({gun, BareEnemy("E", {enemyAt.x, enemyAt.y, enemyAt.z}, health)}));
}

// Game times at which `clip` was heard, over `seconds` of frames.
std::vector<float> HeardAt(Sim& sim, const char* clip, float seconds) {
  // Only plays after the call count, since the counter is read first. Two plays in one frame give
  // the same time twice, and each time is exact to one frame. The loop ends on game time, so the
  // clock must be running.
  std::vector<float> times;
  float end = sim->time.time + seconds;
  int heard = sim.Audio().PlayCount(clip);
  while (sim->time.time < end) {
    sim.Frames(1);
    for (int n = sim.Audio().PlayCount(clip); heard < n; ++heard) times.push_back(sim->time.time);
  }
  return times;
}

// The shot timer is armed on the gun's first frame, before the range has seen anyone, so the first shot
// comes one delay after the start; this runs frames until it has been heard.
void UntilFirstShot(Sim& sim, const char* clip = "Shoot") {
  // 600 frames are 10 s, so a gun that never fires ends in a failed check, not an endless loop. A
  // failed ASSERT here leaves only this helper; the calling test runs on.
  for (int f = 0; f < 600 && !sim.Audio().Played(clip); ++f) sim.Frames(1);
  ASSERT_TRUE(sim.Audio().Played(clip));
}

int Active(Sim& sim, const char* pool) {
  int n = 0;
  // Counts the shots switched on themselves, whatever the state of their parents. The pool object
  // must exist, as the result of Find is used unchecked.
  for (SceneObject* o : sim.Find(pool)->Children()) n += o->ActiveSelf();
  return n;
}

TEST(TurretProjectile, ShootsEveryDelayWhileItsShotsHit) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(GunScene(Gun("TurretProjectile"))));
  // Shots fall at about 2, 4 and 6 s, and the next would come at 8. The last half second lets the
  // third shot land before the health is read: 100 - 3 x 2 = 94.
  std::vector<float> shots = HeardAt(sim, "Shoot", 6.5f);
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_NEAR(shots[0], 2, 0.05f) << "one delay after the start";
  EXPECT_NEAR(shots[1] - shots[0], 2, 0.02f);
  EXPECT_NEAR(shots[2] - shots[1], 2, 0.02f);
  EXPECT_EQ(Get<HealthSystem>(sim, "E").GetHealthAmount(), 100 - 3 * 2) << "every shot hit for the default 2";
}

TEST(TurretProjectile, KeepsItsShotAtTheBarrelWhileTheTargetHasNoHealth) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(GunScene(Gun("TurretProjectile"))));
  // Written straight to the field, so no damage is dealt and no death routine starts: E stays in
  // range as a target at 0. The 3 s below go past the moment of the first shot at 2 s.
  Get<HealthSystem>(sim, "E").healthAmount = 0;
  sim.Seconds(3);
  EXPECT_FALSE(sim.Audio().Played("Shoot"));
  TurretProjectile& gun = Get<TurretProjectile>(sim, "Gun");
  ASSERT_FALSE(gun.IsTurretEmpty());
  EXPECT_EQ(gun._currentProjectileLoaded->Object().Parent(), sim.Find("Gun/Barrel"))
      << "loaded, at the barrel";
  EXPECT_EQ(gun._currentProjectileLoaded->Object().Position(), sim.Find("Gun/Barrel")->Position())
      << "turning with the turret";
}

TEST(TurretProjectile, RaisesItsDamageByTheBonusesTruncatingAfterEach) {
  struct Case {
    float damage;
    bool buffTwo, cardFive;
    int expected;
  };
  // Each case pins one side of the truncation. 2 stays 2 with both bonuses, because neither raise
  // reaches a whole point and the fraction is not carried into the next one. 7.9 becomes 7, so the
  // fraction is dropped even without a bonus.
  for (Case c : {Case{2, true, true, 2}, Case{5, true, false, 6}, Case{4, false, true, 5},
                 Case{10, true, true, 15}, Case{10, true, false, 12}, Case{7.9f, false, false, 7}}) {
    SCOPED_TRACE(c.damage);
    Sim sim;
    ASSERT_TRUE(
        sim.LoadJson(GunScene(Gun("TurretProjectile", R"({"damage": )" + std::to_string(c.damage) + "}"))));
    SaveManager* save = SaveManager::Instance();
    // The bonuses are put in place between loading the scene and the first frame, because the gun
    // takes them in during that frame. Setting them after it would leave the damage as configured.
    save->Init();
    save->isBuffTwo = c.buffTwo;
    save->SaveLevel();
    save->isBuffTwo = false;  // the gun must read it back from the file
    // This flag is static and outlives the Sim, so each case must set it. The last case leaves it
    // false for the tests that follow.
    LevelOneController::isCard5 = c.cardFive;
    sim.Frames(1);
    TurretProjectile& gun = Get<TurretProjectile>(sim, "Gun");
    EXPECT_EQ(gun.Damage, c.expected);
    EXPECT_EQ(gun._currentProjectileLoaded->Damage, c.expected) << "given to the loaded shot";
    EXPECT_EQ(gun.DelayPerShot, 2.0f);
  }
}

TEST(TurretProjectile, AShotThatCannotReachItsTargetGivesUpAfterFiveSeconds) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(GunScene(Gun("TurretProjectile"))));
  // Every pooled shot is slowed, not just one, so it does not matter which the gun takes. At this
  // speed none can cover the distance to E within its 5 s.
  for (SceneObject* shot : sim.Find("Pool - Bolt")->Children())
    shot->GetComponent<Projectile>()->moveSpeed = 0.01f;
  UntilFirstShot(sim);
  TurretProjectile& gun = Get<TurretProjectile>(sim, "Gun");
  // Held separately, because the gun's own slot is refilled once this shot gives up.
  Ref<Projectile> fired = gun._currentProjectileLoaded;
  ASSERT_TRUE(fired && fired->_enemyTarget) << "fired";
  sim.Seconds(4.8f);
  EXPECT_EQ(gun._currentProjectileLoaded, fired) << "still flying; re-aimed by the shots between";
  EXPECT_GT(fired->timer, 4.5f);
  // Brings the flight to about 5.2 s, just past the limit; the check at 4.8 s lies just before it.
  sim.Seconds(0.4f);
  EXPECT_NE(gun._currentProjectileLoaded, nullptr) << "a new one loaded";
  // Shots are reused, so a timer left near 5 would cut the next flight short.
  EXPECT_EQ(fired->timer, 0.0f) << "its next flight starts at 0";
  EXPECT_EQ(Get<HealthSystem>(sim, "E").GetHealthAmount(), 100);
}

TEST(TurretProjectile, AHitReactsThenDamagesAndALethalOneKills) {
  Sim sim;
  // Damage equals health, so the first hit is already lethal.
  ASSERT_TRUE(sim.LoadJson(GunScene(Gun("TurretProjectile", R"({"damage": 10})"), {2, 0, 1}, 10)));
  Ref<Enemy> e = &Get<Enemy>(sim, "E");
  bool dyingWhenDamaged = false;
  // The order can only be seen from inside the event: after the frame both the routine and the
  // damage are done. The handler therefore notes IsDying at the moment the health changes.
  e->Health()->OnDamaged.Add(
      [&](HealthSystem*, const HealthSystem::Args&) { dyingWhenDamaged = e->IsDying(); });
  UntilFirstShot(sim);
  // Long enough for the hit, yet shorter than the half second a dying enemy remains, so E can
  // still be examined. The further 0.5 s below goes past its removal.
  sim.Seconds(0.3f);
  ASSERT_TRUE(e);
  EXPECT_TRUE(dyingWhenDamaged) << "the death routine starts before the health changes";
  EXPECT_TRUE(e->Health()->IsDead());
  EXPECT_EQ(sim.Find("HitSpark") != nullptr, true) << "a spark where it landed";
  sim.Seconds(0.5f);
  EXPECT_FALSE(e);
}

TEST(TurretProjectile, AShotWhoseTurretWasSoldStillHitsAndFreesNoOne) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(GunScene(Gun("TurretProjectile"), {2.9f, 0, 1})));
  // Slow enough that the shot is still in the air when the gun is destroyed right after firing.
  // With about 2.4 units to go at speed 2, it lands well within the 2 s waited below.
  for (SceneObject* shot : sim.Find("Pool - Bolt")->Children())
    shot->GetComponent<Projectile>()->moveSpeed = 2;
  UntilFirstShot(sim);
  Ref<Projectile> fired = Get<TurretProjectile>(sim, "Gun")._currentProjectileLoaded;
  ASSERT_TRUE(fired && fired->_enemyTarget);
  sim->Destroy(sim.Find("Gun"));
  sim.Frames(1);
  // Confirms that the owner is really gone before the hit, or the rest of the test would prove
  // nothing.
  ASSERT_FALSE(fired->TurretOwner);
  sim.Seconds(2);
  EXPECT_EQ(Get<HealthSystem>(sim, "E").GetHealthAmount(), 98) << "the hit still lands";
  EXPECT_FALSE(fired->Object().ActiveSelf()) << "and the shot is back in the pool";
  EXPECT_FALSE(sim.Log().Has("used a reference"));
}

TEST(TurretProjectile, DefendsAPathEndToEnd) {
  // A rat from the shipped template walks past a gun: the gun turns to it, shoots every 0.5 s for 10,
  // and the rat (health 30) is gone half a second after the third hit.
  Sim sim;
  json gun = Gun("TurretProjectile", R"({"damage": 10, "delayBtwAttacks": 0.5})");
  // The gun stands 1.5 above the path, so its range of 3 covers the stretch from about x = -2.6 to
  // 2.6 (the root of 9 - 2.25).
  gun["position"] = {0, 1.5, 1};
  ASSERT_TRUE(sim.LoadJson(SceneOf(json::array(
      {{{"name", "GroundPath"},
        {"components",
         json::array({{{"type", "PathCreator"},
                       {"pathBase", {{"points", json::parse("[[-8,0],[-3,0],[3,0],[8,0]]")}}}}})}},
       gun,
       {{"template", "enemies/Rat"}}}))));
  Ref<Enemy> rat = &Get<Enemy>(sim, "Rat");
  float killedAt = -1;
  rat->Health()->OnDied.Add([&](HealthSystem*, const HealthSystem::Args&) {
    if (killedAt < 0) killedAt = sim->time.time;
  });
  SceneObject* head = sim.Find("Gun");
  bool turned = false;
  // The 12 s limit ends the loop if the rat is never killed. Otherwise it ends on the frame in
  // which the reference goes empty, so the time read afterwards is that of the removal.
  while (rat && sim->time.time < 12) {
    sim.Frames(1);
    // Collected over all frames, because the head may have turned back by the end.
    turned |= std::abs(head->LocalRotation()) > 10;
  }
  ASSERT_GT(killedAt, 0) << "killed";
  EXPECT_FALSE(rat);
  EXPECT_NEAR(sim->time.time - killedAt, 0.5f, 0.02f);
  EXPECT_TRUE(turned);
  // 30 health at 10 a hit takes three shots. A fourth would mean that the gun also fired at the
  // dying rat.
  EXPECT_EQ(sim.Audio().PlayCount("Shoot"), 3);
}

TEST(TankTurretProjectile, FiresAFreshShellEveryShotAndPlaysTheShootCentresSound) {
  struct Case {
    const char* tag;
    const char* sound;
  };
  for (Case c : {Case{"shootcenter", "StrongShoot"}, Case{"turret", "Shoot"}}) {
    SCOPED_TRACE(c.tag);
    Sim sim;
    ASSERT_TRUE(sim.LoadJson(
        GunScene(Gun("TankTurretProjectile", R"({"delayBtwAttacks": 0.1})", c.tag, "projectiles/Shell"),
                 {2.9f, 0, 1})));
    // At speed 2 a shell covers at most 0.8 units in the 0.4 s below, so none has landed when the
    // active ones are counted.
    for (SceneObject* shot : sim.Find("Pool - Shell")->Children())
      shot->GetComponent<Projectile>()->moveSpeed = 2;
    EXPECT_EQ(Active(sim, "Pool - Shell"), 0) << "nothing loaded";
    sim.Seconds(0.4f);
    EXPECT_EQ(Active(sim, "Pool - Shell"), 3) << "three in flight at once";
    EXPECT_EQ(sim.Audio().PlayCount(c.sound), 3);
    // The name is compared as a std::string, since comparing the pointers would not compare the
    // text.
    EXPECT_EQ(sim.Audio().PlayCount(std::string(c.sound) == "Shoot" ? "StrongShoot" : "Shoot"), 0);
  }
}

TEST(TankTurretProjectile, AFasterDelayPerShotFiresMoreOftenUntilItIsPutBack) {
  Sim sim;
  // 10000 health keeps the target alive through all the shots, so the gaps depend on the delay
  // alone.
  ASSERT_TRUE(sim.LoadJson(
      GunScene(Gun("TankTurretProjectile", R"({"delayBtwAttacks": 1})", "turret", "projectiles/Shell"),
               {1, 0, 1}, 10000)));
  UntilFirstShot(sim);
  // Gaps between shots, leaving out the first one after a change (it was armed with the old delay).
  // Each is the delay rounded up to whole frames of 1/60 s.
  auto gaps = [&] {
    std::vector<float> t = HeardAt(sim, "Shoot", 5.2f), out;
    for (size_t i = 1; i < t.size(); ++i) out.push_back(t[i] - t[i - 1]);
    return out;
  };
  TankTurretProjectile& gun = Get<TankTurretProjectile>(sim, "Gun");
  for (float gap : gaps()) EXPECT_NEAR(gap, 1.0f, Sim::kFrameStep + 1e-3f);
  gun.DelayPerShot *= 0.2f;
  std::vector<float> fast = gaps();
  // At 13 frames a shot, 5.2 s hold about 24 shots, so 18 gaps leave some slack. Without this
  // check an empty list would pass the loop below.
  EXPECT_GE(fast.size(), 18u);
  for (float gap : fast) EXPECT_NEAR(gap, 0.2f, Sim::kFrameStep + 1e-3f);
  gun.DelayPerShot *= 5;
  HeardAt(sim, "Shoot", 0.3f);  // the shot armed with the fast delay
  for (float gap : gaps()) EXPECT_NEAR(gap, 1.0f, Sim::kFrameStep + 1e-3f);
}

TEST(TankTurretProjectile, AShellWhoseTargetIsGoneGoesBackToItsPool) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(
      GunScene(Gun("TankTurretProjectile", R"({"delayBtwAttacks": 0.01})", "turret", "projectiles/Shell"),
               {2.9f, 0, 1})));
  for (SceneObject* shot : sim.Find("Pool - Shell")->Children())
    shot->GetComponent<Projectile>()->moveSpeed = 0.5f;
  const Template enemy = MakeTemplate("Walker", BareEnemy("Walker", {2.9f, 0, 1}, 100));
  sim->Destroy(sim.Find("E"));
  sim.Frames(1);
  size_t warm = 0;
  // Far more rounds than the pool's three shells, so a shell lost in even a few of them would
  // show.
  for (int shot = 0; shot < 1000; ++shot) {
    SceneObject* target = sim->Instantiate(enemy);
    int heard = sim.Audio().PlayCount("Shoot");
    for (int f = 0; f < 10 && sim.Audio().PlayCount("Shoot") == heard; ++f) sim.Frames(1);
    ASSERT_GT(sim.Audio().PlayCount("Shoot"), heard) << "shot " << shot;
    // Destroyed while the slow shell is still on its way, which leaves the shell without a target.
    // The two frames that follow give it time to notice and go back.
    sim->Destroy(target);
    sim.Frames(2);
    ASSERT_EQ(Active(sim, "Pool - Shell"), 0) << "shot " << shot << ": every shell is back";
    // The baseline is taken after some rounds, so objects made once at the start do not count as
    // growth.
    if (shot == 10) warm = sim->ObjectCount();
  }
  EXPECT_EQ(sim->ObjectCount(), warm) << "no shell is left hanging, and none is made anew";
}

// A machine-gun shot on its own: a trigger circle that moves along Direction.
std::string MachineScene(Vec2 direction, float rotation, int enemyHealth) {
  // The enemy is 3 units up. At speed 4 a shot aimed at it arrives within 0.75 s.
  return SceneOf(json::array(
      {{{"name", "Shot"},
        {"position", {0, 0, 1}},
        {"rotation", rotation},
        {"components", json::array({{{"type", "CircleCollider"}, {"radius", 0.1}, {"isTrigger", true}},
                                    {{"type", "Body"}},
                                    {{"type", "MachineProjectile"},
                                     {"moveSpeed", 4},
                                     {"Direction", {direction.x, direction.y}}}})}},
       BareEnemy("E", {0, 3, 1}, enemyHealth)}));
}

TEST(MachineProjectile, MovesAlongItsOwnAxesAndNotAtAllWithoutADirection) {
  struct Case {
    Vec2 direction;
    float rotation;
    Vec3 after;  // after 0.5 s
  };
  // Speed 4 for 0.5 s gives 2 units. Direction (2, 0) covers no more than that, so its length does
  // not count. Turned by 180 degrees, the shot's own right is the scene's left, hence -2.
  for (Case c : {Case{{0, 0}, 0, {0, 0, 1}}, Case{{2, 0}, 0, {2, 0, 1}}, Case{{1, 0}, 180, {-2, 0, 1}}}) {
    SCOPED_TRACE(c.rotation);
    Sim sim;
    ASSERT_TRUE(sim.LoadJson(MachineScene(c.direction, c.rotation, 100)));
    sim.Seconds(0.5f);
    Vec3 p = sim.Find("Shot")->Position();
    // Normalising a zero direction by plain division would give NaN, and this names that failure
    // before the distances are compared.
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_NEAR(p.x, c.after.x, 0.05f);
    EXPECT_NEAR(p.y, c.after.y, 0.05f);
  }
}

TEST(MachineProjectile, HurtsTheFirstLivingEnemyItTouchesWithoutItsReactionAndStops) {
  // 5 is less than the damage of 7, so the health stops at 0 while listeners are told the full 7.
  // An enemy already at 0 still stops the shot, but nothing is reported.
  for (int health : {5, 0}) {
    SCOPED_TRACE(health);
    Sim sim;
    ASSERT_TRUE(sim.LoadJson(MachineScene({0, 1}, 0, health)));
    MachineProjectile& shot = Get<MachineProjectile>(sim, "Shot");
    shot.Damage = 7;
    std::vector<float> told;
    int id = Projectile::OnEnemyHit.Add([&](Enemy*, float damage) { told.push_back(damage); });
    Ref<SceneObject> shotObject = &shot.Object();
    sim.Seconds(1);
    // OnEnemyHit is static and the handler holds a reference to the local `told`, so it must be
    // removed before the loop body ends. No ASSERT may stand between Add and here, as its early
    // return would skip the removal.
    Projectile::OnEnemyHit.Remove(id);
    EXPECT_FALSE(shotObject->ActiveSelf()) << "switched off at the touch";
    EXPECT_EQ(Get<HealthSystem>(sim, "E").GetHealthAmount(), 0);
    EXPECT_EQ(told, health > 0 ? std::vector<float>{7} : std::vector<float>{});
    EXPECT_FALSE(Get<Enemy>(sim, "E").IsDying()) << "no death routine: it walks on at 0";
  }
}

TEST(MachineProjectile, GoesBackToItsPoolAfterFiveSeconds) {
  Sim sim;
  // With no direction the shot stays clear of the enemy, so only its lifetime can end it. The
  // checks at 4.9 and 5.1 s enclose the limit.
  ASSERT_TRUE(sim.LoadJson(MachineScene({0, 0}, 0, 100)));
  sim.Seconds(4.9f);
  EXPECT_TRUE(sim.Find("Shot"));
  sim.Seconds(0.2f);
  EXPECT_FALSE(sim.Find("Shot"));
}

}  // namespace
}  // namespace sw
