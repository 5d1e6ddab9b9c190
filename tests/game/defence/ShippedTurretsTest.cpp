// The shipped guns, as the building templates put them together (range, aim and gun on the turning
// head, the pool beside them), stop a rat walking past, and the shoot centre's gun sounds StrongShoot.
// Their reach shows while an enemy is in it and while the pointer is over the gun.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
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

TEST(ShippedTurrets, TheReachShowsWhileAnEnemyIsInItAndWhileThePointerIsOverTheGun) {
  for (const char* building : {"Turret", "MachineGun", "Cannon", "ShootCenter"}) {
    SCOPED_TRACE(building);
    Sim sim;
    ASSERT_TRUE(sim.LoadJson(
        SceneOf(json::array({{{"template", std::string("buildings/") + building}, {"position", {0, 0, 1}}},
                             {{"template", "enemies/Rat"}, {"position", {20, 0, 0}}}}))));
    sim.Frames(2);
    auto shown = [&](const char* part) {
      SceneObject* o = World::FindPath(std::string(building) + "/" + part, {&sim->SceneRoots()}, false);
      return o && o->ActiveInHierarchy();
    };
    EXPECT_FALSE(shown("Range"));
    EXPECT_FALSE(shown("HoverRange"));

    sim.Find("Rat")->SetLocalPosition({1, 0, 0});  // inside every gun's reach
    sim.Frames(3);
    EXPECT_TRUE(shown("Range"));

    Input& input = sim.GetInput();
    input.MoveMouse(Camera::WorldToScreen({0, 0, 0}).XY());
    sim.Frames(1);
    EXPECT_TRUE(shown("HoverRange"));
    input.MoveMouse(Camera::WorldToScreen({0, -5, 0}).XY());
    sim.Frames(1);
    EXPECT_FALSE(shown("HoverRange"));
  }
}

}  // namespace
}  // namespace sw
