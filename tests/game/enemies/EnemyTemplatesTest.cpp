// The shipped enemy and projectile templates carry what the game relies on; the effects they make
// clean up after themselves (they are made on every hurt, death and hit).
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "engine/render/BarRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/defence/CombatScenes.h"
#include "game/defence/Destroy.h"
#include "game/defence/HealthBar.h"
#include "game/defence/HealthSystem.h"
#include "game/defence/Projectile.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyFX.h"
#include "game/enemies/PathFollower.h"
#include "game/enemies/PathFollower2.h"

namespace sw {
namespace {

using namespace combat;

// Searches the template's raw JSON, so no effect has to be spawned to learn whether it carries a
// "Destroy" component. An unset template gives false, so a missing effect fails the caller's
// expectation just like one that would stay behind.
bool RemovesItself(const Template& effect) {
  if (!effect) return false;
  // A template without a components key is read as an empty list: the loop finds nothing and the
  // answer is false.
  const Json& components = effect->json.value("components", Json::array());
  for (auto& c : components)
    if (c.value("type", "") == "Destroy") return true;
  return false;
}

TEST(EnemyTemplates, CarryEverythingAnEnemyNeeds) {
  struct Case {
    const char* name;
    const char* sprite;
    // True when the enemy walks with PathFollower2, false when it walks with PathFollower.
    bool secondPath;
  };
  for (Case c : {Case{"Rat", "enemies/rat", false}, Case{"RatBig", "enemies/rat_big", false},
                 Case{"Alien", "enemies/alien", true}, Case{"AlienBig", "enemies/alien_big", true}}) {
    SCOPED_TRACE(c.name);
    Sim sim;
    ASSERT_TRUE(sim.LoadJson(SceneOf(json::array({{{"template", std::string("enemies/") + c.name}}}))));
    sim.Frames(1);
    SceneObject* e = sim.Find(c.name);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Tag(), "Enemy");
    ASSERT_NE(e->GetComponent<Enemy>(), nullptr);
    EXPECT_GT(e->GetComponent<HealthSystem>()->healthAmountMax, 0);
    EXPECT_EQ(e->GetComponent<SpriteRenderer>()->sprite, c.sprite);
    // Checked together with its negation below, so an enemy with both followers, or with neither,
    // fails.
    EXPECT_EQ(e->GetComponent<PathFollower2>() != nullptr, c.secondPath);
    EXPECT_EQ(e->GetComponent<PathFollower>() != nullptr, !c.secondPath);
    ASSERT_NE(e->GetComponent<Collider>(), nullptr) << "meets the base and the turrets' ranges";
    Animator* animator = e->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->clips.count("Hit") && animator->clips.count("Die"));
    EXPECT_TRUE(RemovesItself(e->GetComponent<Enemy>()->deathParticles))
        << "else every hurt leaves an object";
    // The health bar is one drawable on the enemy itself, above the body, and follows its health.
    BarRenderer* bar = e->GetComponent<HealthBar>()->barRenderer.Get();
    // Stops the test here when there is no bar, because the following lines read through the
    // pointer.
    ASSERT_NE(bar, nullptr) << "a health bar";
    EXPECT_GT(bar->sortingOrder, e->GetComponent<SpriteRenderer>()->sortingOrder);
    EXPECT_EQ(e->FindChild(HealthBar::barName), nullptr);
    EXPECT_FALSE(bar->back.empty());
    EXPECT_FALSE(bar->fillSprite.empty());
    EXPECT_FLOAT_EQ(bar->fill, 1.0f);
    // An exact count, so a third drawable in the scene fails as well as a missing bar.
    EXPECT_EQ(sim->Get<RenderSystem>().WorldDrawList().size(), 2u) << "the body and its bar";
    HealthSystem* health = e->GetComponent<HealthSystem>();
    // No frame runs between the damage and the checks, so the bar has to take its new fill within
    // the Damage call. With a maximum of 30, damage of 15 leaves a fill of 0.5.
    health->Damage(health->healthAmountMax / 2);
    EXPECT_FLOAT_EQ(bar->fill, health->GetHealthAmountNormalized());
    EXPECT_LT(bar->fill, 1.0f);
    EXPECT_TRUE(e->GetComponent<EnemyFX>()->damageText) << "damage numbers";
  }
}

TEST(ProjectileTemplates, HomeInAndSparkWhereTheyLand) {
  for (const char* name : {"projectiles/Bolt", "projectiles/Shell"}) {
    SCOPED_TRACE(name);
    Sim sim;
    ASSERT_TRUE(sim.LoadJson(SceneOf(json::array({{{"template", name}}}))));
    // The projectile is taken as the last scene root, so the test does not depend on the name the
    // template gives it.
    Projectile* p = sim->SceneRoots().back()->GetComponent<Projectile>();
    ASSERT_NE(p, nullptr);
    EXPECT_GT(p->moveSpeed, 0);
    EXPECT_TRUE(RemovesItself(p->hitEffect));
  }
}

}  // namespace
}  // namespace sw
