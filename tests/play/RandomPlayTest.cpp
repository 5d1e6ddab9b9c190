// The random player (tests/support/RandomPlayer.h) through the whole game, a minute of game time each
// for a few seeds: no unexpected error line, no objects left over from a scene. scripts/random-play
// plays a thousand longer runs.
#include <gtest/gtest.h>

#include "support/RandomPlayer.h"

namespace sw {
namespace {

TEST(RandomPlay, AMinuteOfRandomPlayLogsNoUnexpectedErrorAndLeavesNoObjects) {
  for (uint32_t seed : {1u, 2u, 4u}) {  // the title, and twice the level from the start
    RandomPlayReport report = RandomPlayer::Run(seed, 60);
    EXPECT_TRUE(report.Passed()) << report.Summary();
    EXPECT_GT(report.actions, 50) << report.Summary();
  }
}

}  // namespace
}  // namespace sw
