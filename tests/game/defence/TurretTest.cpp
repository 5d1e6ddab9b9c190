// Turret targeting: first in, first targeted; the marker; destroyed enemies leaving the list (also
// those it did not hear leave); the range damage of the isBuffFour bonus on every contact; the partial
// turn towards the target and no turn at all towards a target on the turret itself.
#include <gtest/gtest.h>

#include <cmath>

#include "game/defence/CombatScenes.h"
#include "game/defence/HealthSystem.h"
#include "game/defence/Turret.h"
#include "game/persistence/SaveManager.h"

namespace sw {
namespace {

using namespace combat;

// A turret with a range of 2 at the origin, and enemies A, B, C waiting outside it.
std::string TurretScene() {
  return SceneOf(json::array(
      {{{"name", "Turret"},
        {"position", {0, 0, 1}},
        {"components", json::array({{{"type", "CircleCollider"}, {"radius", 2}, {"isTrigger", true}},
                                    {{"type", "Turret"}, {"targetArea", "Turret/Area"}}})},
        {"children", json::array({{{"name", "Area"}, {"active", false}}})}},
       BareEnemy("A", {10, 0, 1}),
       BareEnemy("B", {10, 3, 1}),
       BareEnemy("C", {10, 6, 1}),
       {{"name", "Stone"},
        {"position", {10, 9, 1}},
        {"components", json::array({{{"type", "CircleCollider"}, {"radius", 0.1}}, {{"type", "Body"}}})}}}));
}

// Moves an object and runs frames until a physics step has seen it there.
void MoveTo(Sim& sim, const char* name, Vec3 p) {
  sim.Find(name)->SetPosition(p);
  sim.Frames(2);
}

Enemy* Target(Sim& sim) { return Get<Turret>(sim, "Turret").CurrentEnemyTarget.Get(); }
bool AreaShown(Sim& sim) { return sim.Find("Turret/Area") != nullptr; }

void SetBuffFour(bool on) {
  SaveManager* save = SaveManager::Instance();
  ASSERT_NE(save, nullptr);
  save->Init();
  save->isBuffFour = on;
  save->SaveLevel();
}

TEST(Turret, TargetsTheFirstToEnterUntilItLeavesAndHidesTheMarkerOnAnyExit) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(TurretScene()));
  sim.Frames(1);
  EXPECT_EQ(Target(sim), nullptr);
  EXPECT_FALSE(AreaShown(sim));
  MoveTo(sim, "A", {1.5f, 0, 1});
  MoveTo(sim, "B", {0.5f, 0, 1});  // nearer, but second
  EXPECT_EQ(Target(sim), &Get<Enemy>(sim, "A"));
  EXPECT_TRUE(AreaShown(sim));
  MoveTo(sim, "A", {10, 0, 1});
  EXPECT_EQ(Target(sim), &Get<Enemy>(sim, "B"));
  EXPECT_FALSE(AreaShown(sim)) << "hidden although B is still in range";
  MoveTo(sim, "B", {10, 3, 1});
  EXPECT_EQ(Target(sim), nullptr);
}

TEST(Turret, ADestroyedTargetIsReplacedByTheNextInTheNextFrame) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(TurretScene()));
  sim.Frames(1);
  MoveTo(sim, "A", {1, 0, 1});
  MoveTo(sim, "B", {-1, 0, 1});
  Turret& turret = Get<Turret>(sim, "Turret");
  sim->Destroy(sim.Find("A"));
  sim.Frames(2);
  EXPECT_EQ(Target(sim), &Get<Enemy>(sim, "B"));
  EXPECT_EQ(turret._enemies.size(), 1u);
}

TEST(Turret, AnEnemyDestroyedWhileTheTurretWasNotListeningLeavesTheListAllTheSame) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(TurretScene()));
  sim.Frames(1);
  MoveTo(sim, "A", {1, 0, 1});
  MoveTo(sim, "B", {-1, 0, 1});
  Turret& turret = Get<Turret>(sim, "Turret");
  EXPECT_EQ(Target(sim), &Get<Enemy>(sim, "A"));
  turret.SetEnabled(false);  // hears no end of A's contact
  sim->Destroy(sim.Find("A"));
  sim.Frames(2);
  EXPECT_EQ(turret._enemies.size(), 2u) << "the dead entry is still there";
  turret.SetEnabled(true);
  sim.Frames(2);
  EXPECT_EQ(Target(sim), &Get<Enemy>(sim, "B"));
  EXPECT_EQ(turret._enemies.size(), 1u);
}

TEST(Turret, WithBuffFourEveryContactHurtsEveryEnemyInRange) {
  for (bool buff : {false, true}) {
    SCOPED_TRACE(buff ? "isBuffFour" : "no bonus");
    Sim sim;
    ASSERT_TRUE(sim.LoadJson(TurretScene()));
    SetBuffFour(buff);
    sim.Frames(1);
    MoveTo(sim, "A", {1, 0, 1});
    MoveTo(sim, "B", {0, 1, 1});
    MoveTo(sim, "C", {-1, 0, 1});
    auto health = [&](const char* n) { return Get<HealthSystem>(sim, n).GetHealthAmount(); };
    // A saw three contacts (its own, B's and C's), B two, C one.
    EXPECT_EQ(health("A"), buff ? 70 : 100);
    EXPECT_EQ(health("B"), buff ? 80 : 100);
    EXPECT_EQ(health("C"), buff ? 90 : 100);
    MoveTo(sim, "Stone", {0, -1, 1});  // not an enemy, still a contact
    EXPECT_EQ(health("A"), buff ? 60 : 100);
    EXPECT_EQ(health("C"), buff ? 80 : 100);
    EXPECT_FALSE(Get<Enemy>(sim, "A").IsDying()) << "range damage starts no reaction";
  }
}

TEST(Turret, ABonusContactAfterATargetWasDestroyedHurtsOnlyTheLiving) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(TurretScene()));
  SetBuffFour(true);
  sim.Frames(1);
  MoveTo(sim, "A", {1, 0, 1});
  MoveTo(sim, "B", {0, 1, 1});
  sim->Destroy(sim.Find("A"));
  sim.Frames(1);
  MoveTo(sim, "Stone", {0, -1, 1});
  EXPECT_EQ(Get<HealthSystem>(sim, "B").GetHealthAmount(), 80);
}

TEST(Turret, TurnsPartOfTheWayEachFrameAndNotAtAllTowardsATargetOnItself) {
  struct Case {
    const char* name;
    Vec3 target;
    float frame;
    float timeScale;
    float expected;  // degrees after one frame of that length
  };
  const Case cases[] = {
      // up (0, 1) + ((2, 0) - (0, 1)) x 0.3 = (0.6, 0.7): clockwise, so negative.
      {"target to the right, 0.1 s", {2, 0, 1}, 0.1f, 1, -std::atan2(0.6f, 0.7f) * 57.29578f},
      // At double speed a long frame turns the whole way: the aim is the target's offset, here none.
      {"target on the turret, a long frame at double speed", {0, 0, 1}, 0.333f, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sim sim;
    ASSERT_TRUE(sim.LoadJson(TurretScene()));
    sim.Frames(1);
    MoveTo(sim, "A", c.target);
    SceneObject* turret = sim.Find("Turret");
    turret->SetLocalRotation(0);
    sim->time.timeScale = c.timeScale;
    sim->Frame(c.frame);
    EXPECT_TRUE(std::isfinite(turret->LocalRotation()));
    EXPECT_NEAR(turret->LocalRotation(), c.expected, 1e-3f);
  }
}

}  // namespace
}  // namespace sw
