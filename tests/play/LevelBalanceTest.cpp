// Every level can be won by a player who builds sensibly, and not by one who does nothing. A plan
// (tests/play/plans/<Level>.json, read by support/Player) is what a sensible player does: buildings in
// order, each bought when the Power for it has been earned (nothing is given), through the level's own
// buttons and taps on the map, at double speed from the pause panel. The player who does nothing watches
// the same level for as long.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/levels/LevelFrame.h"
#include "game/levels/ReleaseSchedule.h"
#include "support/Player.h"
#include "support/Sim.h"

namespace sw {
namespace {

class LevelBalance : public testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    level = player.StartLevel(GetParam());
    ASSERT_NE(level, nullptr);
    sim.TapScreen({960, 540}, 1);  // a right click ends the introduction
    sim.Frames(1);
    ASSERT_TRUE(player.SetSpeed("Fast"));
    ASSERT_EQ(sim->time.timeScale, 2);
  }

  Sim sim;
  Player player{sim};
  LevelFrame* level = nullptr;
};

TEST_P(LevelBalance, APlayerWhoBuildsSensiblyWins) {
  std::string problem;
  EXPECT_TRUE(player.PlayPlan(Player::ReadPlan(GetParam()), problem)) << problem;
  EXPECT_FALSE(player.Lost());
}

TEST_P(LevelBalance, APlayerWhoDoesNothingCannotWin) {
  const float until = Player::ReadPlan(GetParam())["winWithin"].get<float>() + 120;
  for (int frame = 0; frame < 60 * 600 && level->timer < until && !player.Won() && !player.Lost(); ++frame)
    sim.Frames(1);
  EXPECT_FALSE(player.Won());
}

INSTANTIATE_TEST_SUITE_P(EveryPlannedLevel, LevelBalance,
                         testing::ValuesIn(Player::JsonNames(Player::PlanFolder())),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace sw
