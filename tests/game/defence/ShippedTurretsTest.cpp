// The shipped guns, as the building templates put them together (range, aim and gun on the turning
// head, the pool beside them), stop a rat walking past, and the shoot centre's gun sounds StrongShoot.
#include <gtest/gtest.h>

#include "game/defence/CombatScenes.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/PathFollowerBase.h"

namespace sw {
namespace {

using namespace combat;

TEST(ShippedTurrets, EachGunStopsARatWalkingPast) {
  struct Case {
    const char* building;
    const char* sound;
  };
  for (Case c : {Case{"Turret", "Shoot"}, Case{"MachineGun", "Shoot"}, Case{"Cannon", "Shoot"},
                 Case{"ShootCenter", "StrongShoot"}}) {
    SCOPED_TRACE(c.building);
    Sim sim;
    ASSERT_TRUE(sim.LoadJson(SceneOf(json::array(
        {{{"name", "GroundPath"},
          {"components",
           json::array({{{"type", "PathCreator"},
                         {"pathBase", {{"points", json::parse("[[-6,0],[-2,0],[2,0],[6,0]]")}}}}})}},
         {{"template", std::string("buildings/") + c.building}, {"position", {0, 1.5, 1}}},
         {{"template", "enemies/Rat"}}}))));
    sim.Find("Rat")->GetComponent<PathFollowerBase>()->Speed = 0.2f;  // about 26 s within the range
    Ref<Enemy> rat = &Get<Enemy>(sim, "Rat");
    for (int f = 0; f < 60 * 60 && rat; ++f) sim.Frames(1);
    EXPECT_FALSE(rat) << "killed and removed before it got past";
    EXPECT_TRUE(sim.Audio().Played(c.sound));
  }
}

}  // namespace
}  // namespace sw
