// The placement ghost (what it shows, its cancels, the skills' requests, its tint and the turret ring),
// the touch cursor with its arrow, and the drag pieces.
#include <gtest/gtest.h>

#include <functional>

#include "EconomyScene.h"
#include "engine/render/Camera.h"
#include "game/building/ArrowController.h"
#include "game/building/BuildingGhost.h"
#include "game/building/CanDrag.h"
#include "game/building/CursorManager.h"
#include "game/building/SellBtn.h"

namespace sw {
namespace {

// Dereferences the search result at once, so a scene holding a ghost must be loaded before this or
// the two helpers below are called.
BuildingGhost& Ghost(Sim& sim) { return *sim->FindFirst<BuildingGhost>(); }
SpriteRenderer& GhostPicture(Sim& sim) { return *Ghost(sim).spriteRender; }
SpriteRenderer& Ring(Sim& sim) { return *sim.Find("BuildingGhost/Range")->GetComponent<SpriteRenderer>(); }

// Moves the mouse without pressing it, then runs one frame so the components see the new position.
// Input works in screen coordinates, hence the conversion from world space.
void PointAt(Sim& sim, Vec2 world) {
  sim.GetInput().MoveMouse(Camera::WorldToScreen(Vec3(world, 0)).XY());
  sim.Frames(1);
}

TEST(BuildingGhost, ShowsTheChosenTypeHalfTransparentUnderThePointerAndHidesForNothing) {
  Sim sim;
  EconomyScene level(sim);
  EXPECT_EQ(GhostPicture(sim).color, BuildingGhost::hiddenColor);
  PointAt(sim, {-1, 0.5f});
  level.Choose("SolarStation");
  sim.Frames(1);
  EXPECT_EQ(GhostPicture(sim).sprite, "buildings/solar_station");
  EXPECT_EQ(GhostPicture(sim).color, BuildingGhost::shownColor);
  Vec3 at = Ghost(sim).Object().Position();
  EXPECT_NEAR(at.x, -1, 1e-3);
  EXPECT_NEAR(at.y, 0.5f, 1e-3);
  EXPECT_EQ(at.z, 1);

  level.Builder().SetActiveBuildingType(nullptr);
  sim.Frames(1);
  EXPECT_EQ(GhostPicture(sim).color, BuildingGhost::hiddenColor);
  EXPECT_EQ(GhostPicture(sim).sprite, "buildings/solar_station") << "the picture stays, unseen";
  EXPECT_EQ(level.Builder().activeBuildingType, nullptr);
  // Checked after a choice and a clearing with frames in between, so a ghost that subscribed again
  // per frame or per change would push the count above 1.
  EXPECT_EQ(level.Builder().OnActiveBuildingTypeChanged.Count(), 1u) << "the ghost listens once";
}

TEST(BuildingGhost, TheSecondaryButtonAndTheCancelButtonClearTheChoiceWithoutAnEvent) {
  const std::vector<std::pair<const char*, std::function<void(Sim&)>>> cancels = {
      {"secondary button",
       [](Sim& sim) {
         sim.TapWorld({0, 0}, 1);
       }},
      {"cancel button", [](Sim& sim) {
         // Calls the button's handler directly instead of clicking, so a frame has to be run by
         // hand for the ghost to take notice.
         sim->FindFirst<SellBtn>()->GhostOK();
         sim.Frames(1);
       }}};
  for (auto& [what, cancel] : cancels) {
    SCOPED_TRACE(what);
    Sim sim;
    EconomyOptions options;
    // FindFirst in the cancel-button case needs this object; the secondary-button case gets it too
    // and does not use it.
    options.objects = {R"({"name": "Buttons", "components": [{"type": "SellBtn"}]})"};
    EconomyScene level(sim, options);
    level.Choose("Turret");
    sim.Frames(1);
    int events = 0;
    // Added after Choose, because choosing a type raises this event itself; the counter then sees
    // what the cancel raises and nothing earlier.
    level.Builder().OnActiveBuildingTypeChanged.Add(
        [&](BuildingManager*, const BuildingManager::OnActiveBuildingTypeChangedEventArgs&) { ++events; });
    cancel(sim);
    EXPECT_EQ(GhostPicture(sim).color, BuildingGhost::hiddenColor);
    EXPECT_EQ(level.Builder().activeBuildingType, nullptr);
    EXPECT_FALSE(CursorManager::isGhostOpen);
    EXPECT_EQ(events, 0);
    // The level starts with 40 Power, exactly the turret's price, and this spot is clear land, so
    // the tap would build one if the choice had survived the cancel.
    sim.TapWorld({0, 0});
    EXPECT_TRUE(level.Placed("Turret").empty());
  }
}

// Sets one request flag per run and lets the ghost's own update serve it: the ghost picks the
// type, writes it to the builder and lowers the flag again, so a request works once.
TEST(BuildingGhost, TheSkillsHandItTheDefenceHolderOrTheShootCentreWithoutAnEvent) {
  for (bool one : {true, false}) {
    SCOPED_TRACE(one ? "isSenderOne" : "isSenderTwo");
    Sim sim;
    EconomyScene level(sim);
    int events = 0;
    level.Builder().OnActiveBuildingTypeChanged.Add(
        [&](BuildingManager*, const BuildingManager::OnActiveBuildingTypeChangedEventArgs&) { ++events; });
    (one ? Ghost(sim).isSenderOne : Ghost(sim).isSenderTwo) = true;
    sim.Frames(1);
    const BuildingTypeSO* expected = level.Type(one ? "DefenseHolder" : "ShootCenter");
    EXPECT_EQ(level.Builder().activeBuildingType, expected);
    EXPECT_EQ(GhostPicture(sim).sprite, one ? "buildings/defense_holder" : "buildings/shoot_center");
    // Compares the alpha alone, since the tint depends on whether a tap would build here, which
    // this test does not arrange.
    EXPECT_EQ(GhostPicture(sim).color.a, 0.5f);
    EXPECT_FALSE(Ghost(sim).isSenderOne || Ghost(sim).isSenderTwo);
    EXPECT_EQ(events, 0);
  }
}

// Red where a tap would build nothing, plain where it would.
TEST(BuildingGhost, IsTintedRedExactlyWhereATapWouldBuildNothing) {
  struct Case {
    const char* what;
    const char* type;
    Vec2 at;
    int power;
    bool builds;
  };
  // The station costs 20 Power, so 40 is enough and 19 is one short. The other refusals keep 40
  // Power, which leaves the place as the sole reason for red.
  const std::vector<Case> cases = {
      {"land type on land", "SolarStation", {0, 0}, 40, true},
      {"land type, too poor", "SolarStation", {0, 0}, 19, false},
      {"land type next to a building", "SolarStation", {-2.8f, 0}, 40, false},
      {"land type over the lake", "SolarStation", {7, 0.5f}, 40, false},
      {"water type over the lake", "WaterCollector", {7, 0.5f}, 40, true},
      {"water type on land", "WaterCollector", {0, 0}, 40, false},
      {"outside every area", "SolarStation", {0, 4}, 40, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sim sim;
    EconomyOptions options;
    // The circle's right edge is at -3.5 + 0.4 = -3.1, which leaves 0.3 to the pointer at x =
    // -2.8: not touching, yet too close to build. The cases at (0, 0) are 3.1 away from that edge
    // and stay clear.
    options.objects = {
        R"({"name": "Old", "position": [-3.5, 0], "components": [{"type": "CircleCollider", "radius": 0.4}]})"};
    EconomyScene level(sim, options);
    level.SetPower(c.power);
    level.Choose(c.type);
    PointAt(sim, c.at);
    // PointAt has already run a frame; this second one, with the pointer at rest, lets the areas
    // under it report before the tint is read.
    sim.Frames(1);
    EXPECT_EQ(GhostPicture(sim).color, c.builds ? BuildingGhost::shownColor : Ghost(sim).blockedColor);
    // The tint tells the truth: the tap does what the colour said.
    sim.TapWorld(c.at);
    EXPECT_EQ(level.Placed(c.type).size(), c.builds ? 1u : 0u);
  }
}

TEST(BuildingGhost, ShowsATurretsReachAsARingAndNoRingForOtherTypes) {
  Sim sim;
  EconomyScene level(sim);
  level.Choose("Turret");
  sim.Frames(1);
  float range = level.Type("Turret")->range;
  // With a range of 0 the size check below would also pass for a ring of no extent, so the test
  // stops here in that case.
  ASSERT_GT(range, 0);
  EXPECT_GT(Ring(sim).color.a, 0);
  // The size is a full width while the range is a radius, hence the doubling: a range of 3 gives a
  // ring of 6 by 6.
  EXPECT_EQ(Ring(sim).size, (Vec2{2 * range, 2 * range}));
  level.Choose("SolarStation");
  sim.Frames(1);
  EXPECT_EQ(Ring(sim).color.a, 0);
  level.Choose("ShootCenter");
  sim.TapWorld({0, 0}, 1);
  EXPECT_EQ(Ring(sim).color.a, 0) << "a cancel hides the ring with the ghost";
}

// A scene with the ghost alone: following the pointer must not depend on the manager, and a
// request that cannot be served yet must stay raised instead of being dropped.
TEST(BuildingGhost, WithoutABuildingManagerItFollowsThePointerAndKeepsRequestsPending) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [{"template": "buildings/BuildingGhost"}]})", "LevelOne"));
  CursorManager::isGhostOpen = true;
  Ghost(sim).isSenderOne = true;
  PointAt(sim, {2, 1});
  sim.Frames(5);
  EXPECT_NEAR(Ghost(sim).Object().Position().x, 2, 1e-3);
  EXPECT_TRUE(CursorManager::isGhostOpen);
  EXPECT_TRUE(Ghost(sim).isSenderOne);
  // Six frames have run by now, so a count of 1 shows that the message is logged once and not per
  // frame.
  EXPECT_EQ(sim.Log().Count("no BuildingManager yet"), 1);
}

TEST(CursorManager, FollowsTheFirstTouchAtDepthOneAndKeepsItsLastPlace) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [{"template": "managers/CursorManager"},
      {"name": "Arrow", "components": [{"type": "ArrowController"}]}]})"));
  CursorManager& cursor = *CursorManager::Instance();
  // The starting value lies far from the touched point, so the later checks cannot pass on a
  // cursor that never moved.
  EXPECT_EQ(cursor.pos, (Vec3{-100, -100, 0}));
  Vec2 screen = Camera::WorldToScreen({3, -2, 0}).XY();
  sim.Touch(0, screen, TouchPhase::Began);
  sim.Frames(1);
  sim.Touch(0, screen, TouchPhase::Ended);
  sim.Frames(1);
  sim.Frames(3);  // no touch any more
  EXPECT_NEAR(cursor.cursorPos.x, 3, 1e-3);
  EXPECT_NEAR(cursor.cursorPos.y, -2, 1e-3);
  Vec3 at = cursor.Object().Position();
  EXPECT_NEAR(at.x, 3, 1e-3);
  EXPECT_EQ(at.z, 1);
  EXPECT_NEAR(sim.Find("Arrow")->GetComponent<ArrowController>()->endPoint.x, 3, 1e-3);
}

TEST(CanDrag, SnapsOntoItsTargetWithinOneUnitOnBothAxesAndOtherwiseGoesBack) {
  struct Case {
    Vec2 drop;
    bool snaps;
  };
  // Each axis is measured on its own from the target at (4, 1). A drop at (4.9, 1.9) is 0.9 off on
  // both axes and snaps, although the straight distance is about 1.27. A drop at (5.1, 1) is 1.1
  // off in x and (4, 2.15) is 1.15 off in y, and one axis too far is enough to send the piece
  // back.
  for (Case c : {Case{{4.9f, 1.9f}, true}, Case{{3.1f, 1.1f}, true}, Case{{5.1f, 1}, false},
                 Case{{4, 2.15f}, false}}) {
    SCOPED_TRACE(testing::Message() << c.drop.x << ", " << c.drop.y);
    Sim sim;
    ASSERT_TRUE(sim.LoadJson(R"({"objects": [{"name": "Target", "position": [4, 1]},
        {"name": "Piece", "position": [-3, -2], "components": [{"type": "BoxCollider", "size": [1, 1]},
          {"type": "CanDrag", "correctTrans": "Target"}]}]})"));
    sim.Frames(1);
    Input& input = sim.GetInput();
    input.MoveMouse(Camera::WorldToScreen({-3, -2, 0}).XY());
    // The press gets a frame of its own while the pointer is on the piece's centre; moving in the
    // same frame would put the pointer off the collider before the piece was grabbed.
    input.PressMouse(0);
    sim.Frames(1);
    input.MoveMouse(Camera::WorldToScreen(Vec3(c.drop, 0)).XY());
    sim.Frames(1);
    SceneObject* piece = sim.Find("Piece");
    EXPECT_EQ(piece->LocalScale(), (Vec2{1.3f, 1.3f})) << "bigger while dragged";
    input.ReleaseMouse(0);
    sim.Frames(1);
    auto* drag = piece->GetComponent<CanDrag>();
    EXPECT_EQ(drag->isFinished, c.snaps);
    Vec3 at = piece->Position();
    Vec3 expected = c.snaps ? Vec3{4, 1, 1} : Vec3{-3, -2, 1};
    EXPECT_NEAR(at.x, expected.x, 1e-3);
    EXPECT_NEAR(at.y, expected.y, 1e-3);
    EXPECT_EQ(at.z, 1);
    // A snapped piece keeps its dragging size of 1.3, while one that goes back returns to 1.
    EXPECT_EQ(piece->LocalScale(), c.snaps ? (Vec2{1.3f, 1.3f}) : (Vec2{1, 1}));
  }
}

}  // namespace
}  // namespace sw
