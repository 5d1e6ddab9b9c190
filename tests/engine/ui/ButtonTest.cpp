// Buttons through the real input and pointer routing: clicks call bound operations, disabled buttons
// and covered buttons do not, controls come before colliders, and canvases are hit in drawing order.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "UiTestProbe.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/Sim.h"

namespace sw {
namespace {

// Each test loads a scene into a fresh Sim, feeds it clicks or raw mouse input, and reads the
// outcome from the call lists of UiTestProbe components or from the tint of a button's image.
// Probe receives what the buttons call. Ground carries a probe on a large collider behind the
// canvas, so an entry in its list shows that the pointer got past the controls. Tests with raw
// input run a frame between two pointer states that must be told apart.
const char* kButtons = R"({"objects": [
  {"name": "Probe", "components": [{"type": "UiTestProbe"}]},
  {"name": "Ground", "components": [{"type": "BoxCollider", "size": [30, 20]}, {"type": "UiTestProbe"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Play", "rect": {"size": [200, 80]}, "components": [
      {"type": "Image"},
      {"type": "Button", "colors": {"fadeDuration": 0}, "onClick": [{"object": "Probe", "call": "UiTestProbe.Hit"}]}],
     "children": [
      {"name": "Icon", "rect": {"anchor": [0, 0.5], "pivot": [0, 0.5], "size": [40, 40]}, "components": [{"type": "Image"}]},
      {"name": "Caption", "components": [{"type": "Label", "text": "Play"}]} ]},
    {"name": "Off", "rect": {"anchor": [0, 0], "pivot": [0, 0], "size": [200, 80]}, "components": [
      {"type": "Image"},
      {"type": "Button", "interactable": false, "onClick": [{"object": "Probe", "call": "UiTestProbe.Hit"}]}]},
    {"name": "Cover", "active": false, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
     "components": [{"type": "Image", "color": [0, 0, 0, 0.5]}]} ]} ]})";

// Returns the probe's own list, not a copy, so calls pile up over a test and later checks still
// see earlier clicks. The object must exist and carry a UiTestProbe, because neither lookup is
// checked.
std::vector<std::string>& Calls(Sim& sim, const char* object) {
  return sim.Find(object)->GetComponent<UiTestProbe>()->calls;
}

TEST(Button, ClickCallsItsBoundOperation) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(kButtons));
  ASSERT_TRUE(sim.Click("Canvas/Play"));
  EXPECT_EQ(Calls(sim, "Probe"), std::vector<std::string>{"Hit"});
  // Its icon (a raycast target inside the button) and its caption (not one) click the button too.
  sim.Click("Canvas/Play/Icon");
  sim.Click("Canvas/Play/Caption");
  // One hit from the click on Play itself and one each by way of Icon and Caption; the list is not
  // cleared in between.
  EXPECT_EQ(Calls(sim, "Probe").size(), 3u);
  EXPECT_TRUE(Calls(sim, "Ground").empty());  // the collider behind the controls heard nothing
}

TEST(Button, NotInteractableButtonDoesNotCall) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(kButtons));
  sim.Click("Canvas/Off");
  EXPECT_TRUE(Calls(sim, "Probe").empty());
  EXPECT_TRUE(Calls(sim, "Ground").empty());  // it still blocks the pointer
  // Nothing but the flag changes between the two clicks, so the hit that follows comes from
  // interactable and not from the layout.
  sim.Find("Canvas/Off")->GetComponent<Button>()->SetInteractable(true);
  sim.Click("Canvas/Off");
  EXPECT_EQ(Calls(sim, "Probe"), std::vector<std::string>{"Hit"});
}

TEST(Button, AControlOnTopTakesTheClickAndCollidersComeLast) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(kButtons));
  // Cover stretches over the whole canvas and is its last child, so once active it lies above
  // Play. It has an Image but no Button, which is enough to take the click.
  sim.Find("Canvas")->FindChild("Cover")->SetActive(true);
  sim.Click("Canvas/Play");
  EXPECT_TRUE(Calls(sim, "Probe").empty());
  EXPECT_TRUE(Calls(sim, "Ground").empty());
  sim.Find("Canvas/Cover")->SetActive(false);
  // On the 1920x1080 screen Play covers x 860 to 1060 and y 500 to 580, and Off sits in the bottom
  // left corner, so this point misses both.
  sim.TapScreen({1500, 300});  // no control there: the collider gets it
  EXPECT_EQ(Calls(sim, "Ground"), std::vector<std::string>{"OnClick"});
  sim.Click("Canvas/Play");
  EXPECT_EQ(Calls(sim, "Probe"), std::vector<std::string>{"Hit"});
}

TEST(Button, PressAndReleaseMustLandOnTheSameButton) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(kButtons));
  auto& input = sim.GetInput();
  input.MoveMouse({960, 540});
  input.PressMouse(0);
  // The press needs a frame of its own while the pointer is still over Play; without it the move
  // away would come before the press is handled.
  sim.Frames(1);
  input.MoveMouse({1500, 300});
  input.ReleaseMouse(0);
  sim.Frames(1);
  EXPECT_TRUE(Calls(sim, "Probe").empty());
}

TEST(Button, TintsItsImageForEachState) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(kButtons));
  auto* button = sim.Find("Canvas/Play")->GetComponent<Button>();
  auto* image = sim.Find("Canvas/Play")->GetComponent<Image>();
  button->colors.highlighted = {0, 1, 0, 1};
  button->colors.pressed = {1, 0, 0, 1};
  button->colors.selected = {0, 0, 1, 1};
  button->colors.disabled = {0.5f, 0.5f, 0.5f, 0.5f};
  // With a multiplier of 1 the tint equals the state's colour, so the checks can compare the two
  // directly.
  button->colors.colorMultiplier = 1;
  auto& input = sim.GetInput();
  // The scene sets Play's fadeDuration to 0, so one frame is enough for each state's colour to
  // arrive in full.
  sim.Frames(1);
  EXPECT_EQ(image->tint, Color::White());
  input.MoveMouse({960, 540});
  sim.Frames(1);
  EXPECT_EQ(image->tint, (Color{0, 1, 0, 1}));
  input.PressMouse(0);
  sim.Frames(1);
  EXPECT_EQ(image->tint, (Color{1, 0, 0, 1}));
  input.ReleaseMouse(0);
  sim.Frames(1);
  EXPECT_EQ(image->tint, (Color{0, 0, 1, 1}));  // selected by the press, and that beats the highlight
  input.MoveMouse({1500, 300});
  input.PressMouse(0);  // a press elsewhere ends the selection
  sim.Frames(1);
  input.ReleaseMouse(0);
  sim.Frames(1);
  EXPECT_EQ(image->tint, Color::White());
  button->SetInteractable(false);
  sim.Frames(1);
  EXPECT_EQ(image->tint, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(image->DrawnColor(), (Color{0.5f, 0.5f, 0.5f, 0.5f}));  // the image's own colour is white
}

TEST(Button, ColoursFadeOverRealTime) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(kButtons));
  auto* button = sim.Find("Canvas/Play")->GetComponent<Button>();
  auto* image = sim.Find("Canvas/Play")->GetComponent<Image>();
  button->colors.highlighted = {0, 0, 0, 1};
  // Replaces the 0 from the scene, which would jump straight to the highlight.
  button->colors.fadeDuration = 0.1f;
  sim->time.timeScale = 0;  // paused: menus still fade
  sim.GetInput().MoveMouse({960, 540});
  sim.Frames(3);  // 0.05 s of 0.1
  // Red goes from 1 (white) to 0 (black), so half of the fade time leaves about 0.5; the tolerance
  // allows for frame timing.
  EXPECT_NEAR(image->tint.r, 0.5f, 0.02f);
  sim.Frames(3);
  EXPECT_EQ(image->tint, (Color{0, 0, 0, 1}));
}

TEST(Button, CanvasesAreHitInDrawingOrder) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [
    {"name": "Probe", "components": [{"type": "UiTestProbe"}]},
    {"name": "Back", "components": [{"type": "Canvas", "sortingOrder": 5}], "children": [
      {"name": "A", "components": [{"type": "Image"},
        {"type": "Button", "onClick": [{"object": "Probe", "call": "UiTestProbe.Note", "arg": "A"}]}]} ]},
    {"name": "Front", "components": [{"type": "Canvas", "sortingOrder": 0}], "children": [
      {"name": "B", "components": [{"type": "Image"},
        {"type": "Button", "onClick": [{"object": "Probe", "call": "UiTestProbe.Note", "arg": "B"}]}]} ]} ]})"));
  // Both buttons have the same default rect in their canvas, so each click reaches the same screen
  // point whichever one is named. The argument noted by the probe tells which button really got
  // it.
  sim.Click("Front/B");  // same place as A, but A's canvas draws later
  sim.Find("Front")->GetComponent<Canvas>()->sortingOrder = 10;
  sim.Click("Back/A");
  sim.Find("Front")->GetComponent<Canvas>()->sortingOrder = 5;  // equal: the later-created canvas is on top
  sim.Click("Back/A");
  // Orders 5 against 0 give A, 5 against 10 give B, and the tie at 5 gives B because Front is
  // listed after Back.
  EXPECT_EQ(Calls(sim, "Probe"), (std::vector<std::string>{"A", "B", "B"}));
}

TEST(Button, ClickOnAMissingOrInactiveObjectFailsClearly) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(kButtons));
  // Click reports a bad target as a test failure, so the macro catches that failure and checks its
  // text; otherwise this test itself would fail.
  EXPECT_NONFATAL_FAILURE(sim.Click("Canvas/Nope"), "no object at \"Canvas/Nope\"");
  EXPECT_NONFATAL_FAILURE(sim.Click("Canvas/Cover"), "\"Canvas/Cover\" is inactive");
  EXPECT_TRUE(sim.Log().Has(LogLevel::Error, "Click: no object at \"Canvas/Nope\""));
  EXPECT_TRUE(Calls(sim, "Probe").empty());
}

// Two small buttons side by side (centres 100 apart, at 860 and 960 across the middle row) and a panel
// that may be laid over the right one; "Bare" says touchSize [0, 0], so only its picture takes touches.
const char* kSmallButtons = R"({"objects": [
  {"name": "Probe", "components": [{"type": "UiTestProbe"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Left", "rect": {"position": [-100, 0], "size": [60, 60]}, "components": [
      {"type": "Image"}, {"type": "Button", "onClick": [{"object": "Probe", "call": "UiTestProbe.Hit"}]}]},
    {"name": "Right", "rect": {"size": [60, 60]}, "components": [
      {"type": "Image"},
      {"type": "Button", "onClick": [{"object": "Probe", "call": "UiTestProbe.Note", "arg": "Right"}]}]},
    {"name": "Bare", "rect": {"position": [400, 0], "size": [60, 60]}, "components": [
      {"type": "Image"}, {"type": "Button", "touchSize": [0, 0],
       "onClick": [{"object": "Probe", "call": "UiTestProbe.Hit"}]}]},
    {"name": "Panel", "active": false, "rect": {"position": [60, 0], "size": [100, 300]},
     "components": [{"type": "Image"}]} ]} ]})";

TEST(Button, ASmallButtonTakesTouchesAThumbWideAboutItsPicture) {
  struct Case {
    const char* what;
    Vec2 point;  // screen pixels, y down
    bool panel;
    std::vector<std::string> calls;
  };
  for (const Case& c : {
           Case{"beside the left picture, in its touch area", {860 - 55, 540 + 50}, false, {"Hit"}},
           Case{"between the two, nearer the right: the later one drawn", {915, 540}, false, {"Right"}},
           Case{"on the right's own picture, inside the left's area", {935, 540}, false, {"Right"}},
           Case{"beyond the touch area", {860 - 65, 540}, false, {}},
           Case{"beside a button that keeps its picture's size", {1360 + 40, 540}, false, {}},
           Case{"on its picture", {1360 + 20, 540}, false, {"Hit"}},
           Case{"in the right's area under a panel drawn over it", {1000, 540}, true, {}},
           Case{"in the left's area, the panel beside", {895, 540}, true, {"Hit"}},
       }) {
    SCOPED_TRACE(c.what);
    Sim sim;
    ASSERT_TRUE(sim.LoadJson(kSmallButtons));
    sim.Find("Canvas")->Children().back()->SetActive(c.panel);
    sim.TapScreen(c.point);
    EXPECT_EQ(Calls(sim, "Probe"), c.calls);
  }
}

}  // namespace
}  // namespace sw
