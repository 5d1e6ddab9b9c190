// The random player (tests/support/RandomPlayer.h): through the whole game, a minute of game time each
// for a few seeds, with no unexpected error line and no objects left over from a scene (scripts/random-
// play plays a thousand longer runs); and, on small scenes made to fail, that it finds the controls of
// a scene it was never told of and reports the error a press causes and the objects a visit leaves.
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Declaration.h"
#include "support/RandomPlayer.h"

namespace sw {

// What the fixtures' buttons do: log an error; keep an object for good and enter the scene again.
class PlayProbe : public Component {
 public:
  void Fail() { Log::Error("PlayProbe: pressed"); }
  void LeaveSomethingAndReload() {
    GetWorld().KeepAcrossLoads(GetWorld().CreateObject("Left behind"));
    GetWorld().LoadSceneFromJson(scene, "Probed");
  }
  static inline std::string scene;
  static void Declare(Declaration<PlayProbe>& d) {
    d.Operation("Fail", &PlayProbe::Fail)
        .Operation("LeaveSomethingAndReload", &PlayProbe::LeaveSomethingAndReload);
  }
};
SW_COMPONENT(PlayProbe)

namespace {

TEST(RandomPlay, AMinuteOfRandomPlayLogsNoUnexpectedErrorAndLeavesNoObjects) {
  for (uint32_t seed : {1u, 2u, 4u}) {  // the title, and twice the level from the start
    RandomPlayReport report = RandomPlayer::Run(seed, 60);
    EXPECT_TRUE(report.Passed()) << report.Summary();
    EXPECT_GT(report.actions, 50) << report.Summary();
  }
}

// One button in a corner of a canvas, bound to `call`.
std::string OneButton(const char* call) {
  return std::string(R"({"objects": [
    {"name": "Probe", "components": [{"type": "PlayProbe"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Corner", "rect": {"anchor": [1, 0], "pivot": [1, 0], "size": [160, 90]}, "components": [
        {"type": "Image"}, {"type": "Button", "onClick": [{"object": "Probe", "call": "PlayProbe.)") +
         call + R"("}]}]} ]} ]})";
}

TEST(RandomPlay, FindsTheControlsOfAnySceneAndReportsTheErrorsAndLeftoversItsPressesCause) {
  Log::SetEcho(false);
  {
    Sim sim;
    ASSERT_TRUE(sim.LoadJson(OneButton("Fail"), "Failing"));
    RandomPlayer player(sim, 5);
    player.Play(30);
    RandomPlayReport report = player.Report();
    EXPECT_GT(report.pressed["Failing:Canvas/Corner"], 0) << report.Summary();
    ASSERT_FALSE(report.unexpectedErrors.empty());
    EXPECT_EQ(report.unexpectedErrors[0], "Failing: PlayProbe: pressed");
    EXPECT_TRUE(report.leaks.empty()) << report.Summary();
    EXPECT_FALSE(report.Passed());
  }
  {
    Sim sim;
    PlayProbe::scene = OneButton("LeaveSomethingAndReload");
    ASSERT_TRUE(sim.LoadJson(PlayProbe::scene, "Probed"));
    RandomPlayer player(sim, 5);
    player.Play(30);
    RandomPlayReport report = player.Report();
    EXPECT_TRUE(report.unexpectedErrors.empty()) << report.Summary();
    ASSERT_GE(report.visits.size(), 3u) << report.Summary();
    EXPECT_EQ(report.visits[2].objectsAtStart, report.visits[1].objectsAtStart + 1);
    ASSERT_FALSE(report.leaks.empty());
    EXPECT_EQ(report.leaks[0], "Probed started with " + std::to_string(report.visits[2].objectsAtStart) +
                                   " objects, the first time with " +
                                   std::to_string(report.visits[1].objectsAtStart));
  }
  Log::SetEcho(true);
}

}  // namespace
}  // namespace sw
