// Back (Escape; Android's back button) in the shipped scenes: in a level the first press opens the pause
// panel, the second goes to the title at normal speed; anywhere else one press goes to the title.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "support/Player.h"
#include "support/Sim.h"

namespace sw {
namespace {

TEST(Back, InALevelItPausesFirstThenGoesToTheTitleAndElsewhereItGoesStraightThere) {
  Sim sim;
  Player player(sim);
  ASSERT_TRUE(sim.Boot());
  for (const char* level : {"LevelOne", "LevelFour"}) {
    SCOPED_TRACE(level);
    ASSERT_TRUE(sim.Load(level));
    sim.Seconds(0.5f);
    sim.Key(Key::Escape);
    sim.Seconds(1);
    EXPECT_EQ(sim->ActiveSceneName(), level) << "the first back stays in the level";
    EXPECT_TRUE(player.Shown("PauseCanvas/PausePanel"));
    EXPECT_FALSE(player.Shown("PauseCanvas/PauseButton"));
    EXPECT_EQ(sim->time.timeScale, 0);
    sim.Key(Key::Escape);
    ASSERT_TRUE(player.ArriveAt("TitleScene"));
    EXPECT_EQ(sim->time.timeScale, 1);
  }
  for (const char* scene : {"OpenScene", "BELevelTwo"}) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(sim.Load(scene));
    sim.Seconds(0.5f);
    sim.Key(Key::Escape);
    EXPECT_TRUE(player.ArriveAt("TitleScene"));
  }
}

}  // namespace
}  // namespace sw
