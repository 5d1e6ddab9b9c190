// The screen fader: draws the scene transition's cover over everything, takes the pointer while
// covering, and a second request during a transition is dropped.
#include <gtest/gtest.h>

#include "UiRecordingBackend.h"
#include "UiTestProbe.h"
#include "engine/ui/ScreenFader.h"
#include "support/Sim.h"

namespace sw {
namespace {

const char* kFader = R"({"objects": [
  {"name": "Probe", "components": [{"type": "UiTestProbe"}]},
  {"name": "Fader", "components": [{"type": "ScreenFader", "color": "#102030"}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 100}], "children": [
    {"name": "Go", "rect": {"anchor": [0.25, 0.5]}, "components": [{"type": "Image"},
      {"type": "Button", "onClick": [{"object": "Fader", "call": "ScreenFader.LoadScene", "arg": "NoSuchSceneA"}]}]},
    {"name": "Other", "rect": {"anchor": [0.75, 0.5]}, "components": [{"type": "Image"},
      {"type": "Button", "onClick": [{"object": "Probe", "call": "UiTestProbe.Hit"}]}]} ]} ]})";

// The alpha of the fader's full-screen fill in the last frame (0 when it drew none).
float FaderAlpha(const UiRecordingBackend& backend) {
  for (const auto& c : backend.calls)
    if (c.kind == UiRecordingBackend::Kind::Fill && c.rect.w == 1920 && c.rect.h == 1080) return c.color.a;
  return 0;
}

TEST(ScreenFader, CoversAndUncoversOnTopOfEverything) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(kFader));
  auto& backend = UiRecordingBackend::Install(sim);
  sim.Frames(1);
  EXPECT_EQ(FaderAlpha(backend), 0);
  ASSERT_TRUE(sim.Click("Canvas/Go"));
  std::vector<float> alphas;
  for (int i = 0; i < 60; ++i) {
    sim.Frames(1);
    alphas.push_back(FaderAlpha(backend));
    if (alphas.back() > 0) {
      // Over the canvas, whatever its order, and in the fader's colour.
      const auto& last = backend.calls.back();
      EXPECT_EQ(last.kind, UiRecordingBackend::Kind::Fill);
      EXPECT_FLOAT_EQ(last.color.r, 0x10 / 255.0f);
    }
  }
  auto peak = std::max_element(alphas.begin(), alphas.end());
  EXPECT_FLOAT_EQ(*peak, 1);
  EXPECT_TRUE(std::is_sorted(alphas.begin(), peak + 1));                   // rising to covered
  EXPECT_TRUE(std::is_sorted(peak, alphas.end(), std::greater<float>()));  // then falling
  EXPECT_EQ(alphas.back(), 0);
  EXPECT_FALSE(sim->Transition().Busy());
  // The scene change was asked for behind the cover (no such scene: the current one goes on).
  EXPECT_TRUE(sim.Log().Has("NoSuchSceneA"));
}

TEST(ScreenFader, ASecondRequestDuringATransitionIsDropped) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(kFader));
  auto* fader = sim.Find("Fader")->GetComponent<ScreenFader>();
  EXPECT_TRUE(fader->FadeTo("NoSuchSceneA"));
  sim.Frames(5);
  EXPECT_FALSE(fader->FadeTo("NoSuchSceneB"));
  EXPECT_FALSE(sim->Transition().Start("NoSuchSceneB"));
  sim.Seconds(0.3f);  // covered after 0.35 s: now uncovering
  EXPECT_EQ(sim->Transition().CurrentPhase(), SceneTransition::Phase::Uncovering);
  EXPECT_FALSE(fader->FadeTo("NoSuchSceneB"));
  sim.Seconds(1);
  EXPECT_EQ(sim.Log().Count("NoSuchSceneA"), 1);
  EXPECT_FALSE(sim.Log().Has("NoSuchSceneB"));
  // Once idle, a new request runs.
  EXPECT_TRUE(fader->FadeTo("NoSuchSceneB"));
}

TEST(ScreenFader, TakesThePointerWhileCovering) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(kFader));
  auto& hits = sim.Find("Probe")->GetComponent<UiTestProbe>()->calls;
  sim.Click("Canvas/Go");
  sim.Click("Canvas/Other");  // the screen is going dark: the click lands on the fader
  EXPECT_TRUE(hits.empty());
  sim.Seconds(1);
  sim.Click("Canvas/Other");
  EXPECT_EQ(hits, std::vector<std::string>{"Hit"});
}

}  // namespace
}  // namespace sw
