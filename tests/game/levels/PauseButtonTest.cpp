// The pause panel: pausing stops the clock, the speed buttons only choose, resuming applies the choice,
// leaving for the world map puts the clock back to normal.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/ui/Label.h"
#include "game/levels/PauseButton.h"
#include "support/Sim.h"

namespace sw {
namespace {

class Pause : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"managers/AudioManager", "managers/TransManager", "managers/GameManager"})
      sim->KeepAcrossLoads(sim->Instantiate(sim->GetAssets().LoadTemplate(name)));
    ASSERT_TRUE(sim.LoadJson(R"({"objects": [
      {"name": "UI", "components": [{"type": "Canvas"}], "children": [
        {"name": "Play", "rect": {"anchor": [0, 0], "size": [400, 200]}, "components": [{"type": "Image"}]},
        {"name": "PauseBtn", "rect": {"anchor": [1, 1], "position": [-80, -80], "size": [100, 100]},
         "components": [{"type": "Image"}, {"type": "Button", "onClick": [{"object": "Pause", "call": "PauseButton.PauseGame"}]}]},
        {"name": "Panel", "rect": {"anchor": [0.5, 0.5], "size": [600, 500]}, "components": [{"type": "Image"}], "children": [
          {"name": "Speed", "rect": {"anchor": [0.5, 1], "position": [0, -40], "size": [200, 60]}, "components": [{"type": "Label", "text": "?"}]},
          {"name": "Fast", "rect": {"anchor": [0.5, 0.5], "position": [150, 40], "size": [120, 80]},
           "components": [{"type": "Image"}, {"type": "Button", "onClick": [{"object": "Pause", "call": "PauseButton.ResumeGameFast"}]}]},
          {"name": "Slow", "rect": {"anchor": [0.5, 0.5], "position": [-150, 40], "size": [120, 80]},
           "components": [{"type": "Image"}, {"type": "Button", "onClick": [{"object": "Pause", "call": "PauseButton.ResumeGameSlow"}]}]},
          {"name": "Resume", "rect": {"anchor": [0.5, 0.5], "position": [0, -100], "size": [200, 80]},
           "components": [{"type": "Image"}, {"type": "Button", "onClick": [{"object": "Pause", "call": "PauseButton.ResumeGameBtn"}]}]},
          {"name": "Leave", "rect": {"anchor": [0.5, 0.5], "position": [0, -200], "size": [200, 80]},
           "components": [{"type": "Image"}, {"type": "Button", "onClick": [{"object": "Pause", "call": "PauseButton.BackToOpenScene"}]}]}]}]},
      {"name": "Pause", "components": [{"type": "PauseButton", "pauseButton": "UI/PauseBtn", "pausePanel": "UI/Panel",
                                          "uiPanel": "UI/Play", "sInfo": "UI/Panel/Speed"}]}]})",
                             "LevelOne"));
    sim.Frames(1);
  }
  bool Shown(const char* path) {
    SceneObject* o = World::FindPath(path, {&sim->SceneRoots()}, false);
    return o && o->ActiveInHierarchy();
  }
  std::string SpeedLabel() {
    return World::FindPath("UI/Panel/Speed", {&sim->SceneRoots()}, false)->GetComponent<Label>()->text;
  }
  float Scale() { return sim->time.timeScale; }

  Sim sim;
};

TEST_F(Pause, StartsPlayingAndPausingStopsTheClockAndShowsThePanel) {
  EXPECT_TRUE(Shown("UI/Play"));
  EXPECT_TRUE(Shown("UI/PauseBtn"));
  EXPECT_FALSE(Shown("UI/Panel"));
  ASSERT_TRUE(sim.Click("UI/PauseBtn"));
  EXPECT_EQ(Scale(), 0);
  EXPECT_TRUE(Shown("UI/Panel"));
  EXPECT_FALSE(Shown("UI/Play"));
  EXPECT_FALSE(Shown("UI/PauseBtn"));
  EXPECT_EQ(SpeedLabel(), "1x");
  EXPECT_TRUE(sim.Audio().Played("UISelect"));
  const float before = sim->time.time;
  sim.Frames(30);
  // Exact equality holds because a scale of 0 adds nothing to the clock in any of the 30 frames.
  EXPECT_EQ(sim->time.time, before);
}

TEST_F(Pause, ASpeedTakesEffectAtTheResumeAndAChoiceAloneStaysPaused) {
  ASSERT_TRUE(sim.Click("UI/PauseBtn"));
  ASSERT_TRUE(sim.Click("UI/Panel/Fast"));
  EXPECT_EQ(Scale(), 0) << "choosing does not resume";
  EXPECT_EQ(SpeedLabel(), "2x");
  EXPECT_TRUE(Shown("UI/Panel"));
  ASSERT_TRUE(sim.Click("UI/Panel/Resume"));
  EXPECT_EQ(Scale(), 2);
  EXPECT_EQ(SpeedLabel(), "2x");
  EXPECT_FALSE(Shown("UI/Panel"));
  EXPECT_TRUE(Shown("UI/Play"));
  EXPECT_TRUE(Shown("UI/PauseBtn"));
  const float before = sim->time.time;
  sim.Frames(60);
  // Sixty frames are one second of real time, so a scale of 2 gives 60 / 60 * 2 = 2 seconds; the
  // tolerance takes up the float rounding of the sum.
  EXPECT_NEAR(sim->time.time - before, 2.0f, 0.01f);
}

TEST_F(Pause, LeavingForTheMapAfterChoosingHalfSpeedRunsTheMapAtNormalSpeed) {
  ASSERT_TRUE(sim.Click("UI/PauseBtn"));
  ASSERT_TRUE(sim.Click("UI/Panel/Slow"));
  EXPECT_EQ(SpeedLabel(), "0.5x");
  ASSERT_TRUE(sim.Click("UI/Panel/Leave"));
  // Neither the 0 of the pause nor the 0.5 chosen but not yet applied may reach the map.
  EXPECT_EQ(Scale(), 1);
  EXPECT_EQ(sim->Transition().Target(), "OpenScene");
}

TEST_F(Pause, ALevelEnteredAtDoubleSpeedKeepsItAndAValueOutsideTheSpeedsChangesNothing) {
  // Set before the load, so the new component starts with the clock already at 2 and must not
  // reset it.
  sim->time.timeScale = 2;
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [{"name": "Pause", "components": [{"type": "PauseButton"}]}]})",
                           "LevelTwo"));
  sim.Frames(2);
  EXPECT_EQ(Scale(), 2);
  PauseButton* pause = sim->FindFirst<PauseButton>();
  EXPECT_EQ(pause->gameState, GameState::normal);
  pause->gameState = GameState(7);
  pause->PauseGame();
  pause->ResumeGameBtn();
  // The 0 is what PauseGame set: the resume finds no speed for the value 7 and leaves the clock
  // stopped.
  EXPECT_EQ(Scale(), 0) << "an unknown speed applies nothing";
  sim->time.timeScale = 1;
}

// Back (Escape, Android's back button) in a level: the first press pauses as the button would, the next one
// leaves for the title with the clock back at normal speed; after a resume, back pauses again.
TEST_F(Pause, BackPausesFirstAndASecondBackLeavesForTheTitle) {
  sim.Key(Key::Escape);
  EXPECT_TRUE(Shown("UI/Panel"));
  EXPECT_FALSE(Shown("UI/PauseBtn"));
  EXPECT_EQ(Scale(), 0);
  EXPECT_FALSE(sim->Transition().Busy()) << "the first back stays in the level";
  ASSERT_TRUE(sim.Click("UI/Panel/Resume"));
  EXPECT_EQ(Scale(), 1);
  sim.Key(Key::Escape);
  EXPECT_TRUE(Shown("UI/Panel")) << "back after a resume pauses again";
  EXPECT_FALSE(sim->Transition().Busy());

  sim.Key(Key::Escape);
  ASSERT_TRUE(sim->Transition().Busy());
  EXPECT_EQ(sim->Transition().Target(), "TitleScene");
  EXPECT_EQ(Scale(), 1) << "the title runs at normal speed, not paused";
}

}  // namespace
}  // namespace sw
