// Enemy: the death after a lethal hit (gone 0.5 s later, while it keeps walking), the hurt reaction a
// frame later and the slowing skill, damage to the player's buildings on reaching the base (and to the
// base from level three on), the death and the arrival acting once, and the facing.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/cards/SkillGhost.h"
#include "game/defence/CombatScenes.h"
#include "game/defence/HealthSystem.h"
#include "game/defence/PlayerBuildings.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyFX.h"
#include "game/enemies/PathFollower.h"

namespace sw {
namespace {

using namespace combat;

// Looks at the scene roots only and compares the whole name, so a child object with the same name
// is not counted. Each comparison adds 0 or 1.
int Count(Sim& sim, const char* name) {
  int n = 0;
  for (SceneObject* o : sim->SceneRoots()) n += o->Name() == name;
  return n;
}

// A walking rat from the shipped template on a long straight path.
std::string RatScene() {
  // One segment of length 9 with its controls at the thirds. At the rat's speed of 1.2 the walk
  // takes about 7.5 s, far longer than a death, so a rat that stops moving in these tests has not
  // simply arrived.
  return SceneOf(
      json::array({{{"name", "GroundPath"},
                    {"components",
                     json::array({{{"type", "PathCreator"},
                                   {"pathBase", {{"points", json::parse("[[0,0],[3,0],[6,0],[9,0]]")}}}}})}},
                   {{"template", "enemies/Rat"}}}));
}

TEST(Enemy, ALethalHitStartsTheDeathAndTheEnemyIsGoneHalfASecondLater) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(RatScene()));
  sim.Frames(2);
  // A Ref turns false once its enemy is destroyed, which the last check relies on. A plain
  // reference would dangle there.
  Ref<Enemy> rat = &Get<Enemy>(sim, "Rat");
  HealthSystem& health = *rat->Health();
  ASSERT_EQ(health.GetHealthAmount(), 30);
  // As a projectile does: the reaction first, then the damage.
  rat->DealDamage(30);
  // CurrentHealth falls within DealDamage itself, while the HealthSystem keeps its 30 until Damage
  // is called on it below.
  EXPECT_EQ(rat->CurrentHealth, 0.0f);
  EXPECT_TRUE(rat->IsDying());
  EXPECT_TRUE(Get<Animator>(sim, "Rat").IsPlaying("Die"));
  EXPECT_EQ(Count(sim, "DeathPuff"), 1);
  health.Damage(30);
  EXPECT_TRUE(health.IsDead());
  float x = rat->Object().Position().x;
  // The two waits straddle the 0.5 s death: 0.45 s is just before its end, and 0.45 + 0.1 = 0.55 s
  // is just after.
  sim.Seconds(0.45f);
  ASSERT_TRUE(rat) << "still there while it dies";
  EXPECT_GT(rat->Object().Position().x, x) << "and still walking";
  sim.Seconds(0.1f);
  EXPECT_FALSE(rat) << "destroyed, not pooled";
}

TEST(Enemy, AHurtFlashesAFrameLaterAndSlowsTheEnemyOnlyUnderTheSlowingSkill) {
  for (bool skill : {false, true}) {
    SCOPED_TRACE(skill ? "slowing skill on" : "slowing skill off");
    Sim sim;
    ASSERT_TRUE(sim.LoadJson(RatScene()));
    sim.Frames(1);
    // The flag is static and so not tied to one Sim. Each pass sets it explicitly, also to false,
    // and does so before the hit that reads it.
    SkillGhost::isCardThree = skill;
    Enemy& rat = Get<Enemy>(sim, "Rat");
    rat.DealDamage(10);
    EXPECT_EQ(rat.CurrentHealth, 20.0f);
    EXPECT_FALSE(rat.IsDying());
    EXPECT_EQ(rat.Health()->GetHealthAmount(), 30) << "DealDamage leaves the health to the caller";
    EXPECT_FALSE(Get<Animator>(sim, "Rat").IsPlaying("Hit"));
    EXPECT_EQ(Count(sim, "DeathPuff"), 0);
    // The slowdown from 1.2 to 0.2 is already in force when DealDamage returns, unlike the flash,
    // the puff and the sound, which need the next frame.
    EXPECT_EQ(Get<PathFollower>(sim, "Rat").Speed, skill ? 0.2f : 1.2f);
    sim.Frames(1);
    EXPECT_TRUE(Get<Animator>(sim, "Rat").IsPlaying("Hit"));
    EXPECT_EQ(Count(sim, "DeathPuff"), 1) << "the effect comes with the flash";
    EXPECT_TRUE(sim.Audio().Played("Hit"));
  }
}

TEST(Enemy, ADyingEnemyHitAgainDiesOnce) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(SceneOf(json::array({BareEnemy("E", {0, 0, 1}, 10)}))));
  sim.Frames(1);
  Ref<Enemy> e = &Get<Enemy>(sim, "E");
  e->DealDamage(10);
  e->Health()->Damage(10);
  // Lets the first death run for a while, so that a restarted clip or timer can be told from the
  // one already running.
  sim.Seconds(0.2f);
  for (int i = 0; i < 3; ++i) {
    e->DealDamage(10);
    e->Health()->Damage(10);
  }
  EXPECT_EQ(Count(sim, "DeathPuff"), 0) << "the bare enemy has no effect";
  // The clip has played for about 0.2 s by now. Had one of the three extra hits started it again,
  // its time would be back near zero.
  EXPECT_GT(Get<Animator>(sim, "E").ClipTime(), 0.15f) << "the Die clip was not started again";
  // 0.2 + 0.31 = 0.51 s since the first lethal hit. If a later hit had restarted the countdown,
  // the enemy would live until about 0.7 s and still be here.
  sim.Seconds(0.31f);
  EXPECT_FALSE(e) << "gone 0.5 s after the first lethal hit";
}

// The seven building kinds, each at 100, a base at 100 with a trigger, and an enemy walking into it.
std::string ArrivalScene(int baseColliders) {
  json objects = json::array();
  int i = 0;
  for (const char* tag : PlayerBuildings::buildingTags) {
    objects.push_back(Tagged(std::string("B") + std::to_string(i), tag, {20 + 3 * i, 20, 1}));
    ++i;
  }
  json colliders = json::array();
  for (int c = 0; c < baseColliders; ++c)
    colliders.push_back({{"type", "CircleCollider"}, {"radius", 0.5 + 0.2 * c}, {"isTrigger", c == 0}});
  objects.push_back(Tagged("Base", "base", {5, 0, 1}, 100, colliders));
  objects.push_back(BareEnemy("E", {2, 0, 1}, 50));
  return SceneOf(objects);
}

// The scene name passed to LoadJson decides whether the base is hurt. An arrival costs 10, so a
// building goes from 100 to 90 in each level, while the base stays at 100 in levels one and two.
TEST(Enemy, ReachingTheBaseHurtsEveryBuildingAndTheBaseOnlyFromLevelThree) {
  struct Case {
    const char* scene;
    int baseAfter;
  };
  for (Case c :
       {Case{"LevelTwo", 100}, Case{"LevelSix", 90}, Case{"LevelThree", 90}, Case{"LevelOne", 100}}) {
    SCOPED_TRACE(c.scene);
    Sim sim;
    ASSERT_TRUE(sim.LoadJson(ArrivalScene(1), c.scene));
    sim.Frames(1);
    Ref<Enemy> e = &Get<Enemy>(sim, "E");
    // From x = 2, outside the base, the enemy is put 0.2 from its centre, well within the
    // trigger's radius of 0.5, so a contact begins in the next frames.
    e->Object().SetPosition({4.8f, 0, 1});
    // Two frames, so damage repeated while the enemy stays in contact would show as 80 instead of
    // 90.
    sim.Frames(2);
    EXPECT_TRUE(e->HasReachedBase());
    EXPECT_TRUE(e->IsDying());
    EXPECT_EQ(e->Object().Position(), Vec3(4.8f, 0, 1)) << "placed where it touched";
    for (int i = 0; i < 7; ++i)
      EXPECT_EQ(Get<HealthSystem>(sim, "B" + std::to_string(i)).GetHealthAmount(), 90) << i;
    EXPECT_EQ(Get<HealthSystem>(sim, "Base").GetHealthAmount(), c.baseAfter);
    sim.Seconds(0.6f);
    EXPECT_FALSE(e);
  }
}

TEST(Enemy, AnArrivalActsOnceHoweverManyContactsBegin) {
  Sim sim;
  // Two colliders on the base (a trigger and a solid one): two contacts begin.
  ASSERT_TRUE(sim.LoadJson(ArrivalScene(2), "LevelFour"));
  sim.Frames(1);
  Enemy& e = Get<Enemy>(sim, "E");
  e.Object().SetPosition({4.8f, 0, 1});
  sim.Frames(1);
  // Out of both and back in: more begins.
  e.Object().SetPosition({0, 0, 1});
  sim.Frames(1);
  e.Object().SetPosition({4.8f, 0, 1});
  sim.Frames(1);
  // One arrival leaves exactly 90. A second contact or the second entry acting again would take it
  // to 80 or less. The level is past two, so the base shows this as well as the buildings.
  EXPECT_EQ(Get<HealthSystem>(sim, "B0").GetHealthAmount(), 90);
  EXPECT_EQ(Get<HealthSystem>(sim, "Base").GetHealthAmount(), 90);
}

// The threshold lies between 0.03 and 0.06 per frame and is held against the step of a single
// frame: five steps of 0.03 add up to 0.15, yet the sprite stays unmirrored. A step to the left
// leaves it unmirrored too.
TEST(Enemy, FacesRightOnlyWhenItMovedRightByMoreThanAThreshold) {
  struct Case {
    float perFrame;
    bool mirrored;
  };
  for (Case c : {Case{0.03f, false}, Case{0.06f, true}, Case{-0.06f, false}}) {
    SCOPED_TRACE(c.perFrame);
    Sim sim;
    ASSERT_TRUE(sim.LoadJson(SceneOf(json::array({BareEnemy("E", {0, 0, 1})}))));
    sim.Frames(1);
    SceneObject* e = sim.Find("E");
    for (int i = 0; i < 5; ++i) {
      e->SetPosition(e->Position() + Vec3(c.perFrame, 0, 0));
      sim.Frames(1);
      EXPECT_EQ(e->GetComponent<SpriteRenderer>()->flipX, c.mirrored) << "frame " << i;
    }
  }
}

TEST(EnemyFX, WritesTheDamageOfItsOwnEnemyOnly) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(RatScene()));
  sim.Frames(2);
  EnemyFX& fx = Get<EnemyFX>(sim, "Rat");
  WorldText& text = Get<WorldText>(sim, "Rat/Damage");
  EXPECT_EQ(text.text, "");
  // A null enemy is not the one this component belongs to, so the text stays empty. The same call
  // with its own rat then writes the number.
  fx.EnemyHit(nullptr, 3);
  EXPECT_EQ(text.text, "");
  fx.EnemyHit(&Get<Enemy>(sim, "Rat"), 12);
  EXPECT_EQ(text.text, "12");
}

}  // namespace
}  // namespace sw
