// A built-up level allocates nothing per frame once warm: generators counting, bars filling, the
// buildings re-finding the sell panels with sell mode on, the ghost following the pointer and judging
// the spot under it, and the Power label set every frame.
#include <gtest/gtest.h>

#include "EconomyScene.h"
#include "engine/render/Camera.h"
#include "game/building/CursorManager.h"
#include "support/CountingAllocator.h"

namespace sw {
namespace {

TEST(EconomyFrame, ABuiltUpLevelAllocatesNothingPerFrameBetweenPayments) {
  Sim sim;
  EconomyScene level(sim);
  level.SetPower(400);
  level.Choose("SolarStation");
  for (float x : {-3.0f, 0.0f, 3.0f}) sim.TapWorld({x, 1});
  level.Choose("WaterCollector");
  sim.TapWorld({7, 0});
  ASSERT_EQ(level.Placed("SolarStation").size(), 3u);
  CursorManager::isSellOpen = true;
  level.Choose("SolarStation");
  sim.GetInput().MoveMouse(Camera::WorldToScreen({0, -1.2f, 0}).XY());
  sim.Seconds(1);  // every path once; the first payment is 10 s away

  size_t allocations = CountAllocations([&] { sim.Frames(120); });
  EXPECT_EQ(allocations, 0u);
}

}  // namespace
}  // namespace sw
