// Sliders: pressing and dragging set the value from the pointer's place along the slider, the value is
// kept in range (and whole when asked), the fill and the knob follow, and the bound operation gets it.
#include <gtest/gtest.h>

#include "UiTestProbe.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "support/Sim.h"

namespace sw {
namespace {

// The slider is 400 px wide, from x = 760 to 1160, at the screen's middle height.
const char* kSlider = R"({"objects": [
  {"name": "Probe", "components": [{"type": "UiTestProbe"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Volume", "rect": {"size": [400, 40]}, "components": [
      {"type": "Image"},
      {"type": "Slider", "value": 5, "minValue": 0, "maxValue": 1,
       "fill": "Canvas/Volume/Fill", "knob": "Canvas/Volume/Area/Knob",
       "onValueChanged": [{"object": "Probe", "call": "UiTestProbe.Take"}]}],
     "children": [
      {"name": "Fill", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
       "components": [{"type": "Image", "raycastTarget": false}]},
      {"name": "Area", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}, "children": [
        {"name": "Knob", "rect": {"size": [40, 40]}, "components": [{"type": "Image"}]} ]} ]} ]} ]})";

struct SliderScene {
  Sim sim;
  Slider* slider;
  UiTestProbe* probe;
  SliderScene() {
    EXPECT_TRUE(sim.LoadJson(kSlider));
    slider = sim.Find("Canvas/Volume")->GetComponent<Slider>();
    probe = sim.Find("Probe")->GetComponent<UiTestProbe>();
  }
  float Fill() { return sim.Find("Canvas/Volume/Fill")->GetComponent<Image>()->fillAmount; }
  float KnobAnchor() { return sim.Find("Canvas/Volume/Area/Knob")->GetComponent<UiRect>()->anchorMin.x; }
};

TEST(Slider, ValueFromDataIsKeptInRangeWithoutACall) {
  SliderScene s;
  EXPECT_EQ(s.slider->Value(), 1);
  EXPECT_EQ(s.Fill(), 1);
  EXPECT_EQ(s.KnobAnchor(), 1);
  EXPECT_TRUE(s.probe->values.empty());
}

TEST(Slider, PressAndDragSetTheValueAndCallTheBinding) {
  SliderScene s;
  auto& input = s.sim.GetInput();
  input.MoveMouse({760 + 100, 540});
  input.PressMouse(0);
  s.sim.Frames(1);
  EXPECT_FLOAT_EQ(s.slider->Value(), 0.25f);
  EXPECT_FLOAT_EQ(s.Fill(), 0.25f);
  EXPECT_FLOAT_EQ(s.KnobAnchor(), 0.25f);
  // Dragging on, even past the end and off the slider, follows the pointer within the range.
  input.MoveMouse({760 + 300, 600});
  s.sim.Frames(1);
  input.MoveMouse({2000, 900});
  s.sim.Frames(1);
  input.ReleaseMouse(0);
  s.sim.Frames(1);
  input.MoveMouse({760 + 200, 540});  // no button: a move alone changes nothing
  s.sim.Frames(1);
  EXPECT_EQ(s.probe->values, (std::vector<float>{0.25f, 0.75f, 1.0f}));
  EXPECT_EQ(s.slider->Value(), 1);
}

TEST(Slider, ThePressOnTheKnobGoesToTheSlider) {
  SliderScene s;
  s.slider->SetValueWithoutNotify(0.5f);
  s.sim.Click("Canvas/Volume/Area/Knob");
  EXPECT_EQ(s.probe->values.size(), 0u);  // pressed right where the value is: no change, no call
  s.slider->SetValue(0.25f);
  EXPECT_EQ(s.probe->values, std::vector<float>{0.25f});
  s.sim.Click("Canvas/Volume/Area/Knob");  // the knob moved with the value
  EXPECT_FLOAT_EQ(s.slider->Value(), 0.25f);
}

TEST(Slider, WholeNumbersAndRangeLimits) {
  SliderScene s;
  s.slider->maxValue = 10;
  s.slider->wholeNumbers = true;
  struct Case {
    float set;
    float expected;
  };
  const Case cases[] = {{3.4f, 3}, {3.6f, 4}, {-2, 0}, {12, 10}, {std::nanf(""), 0}};
  for (const auto& c : cases) {
    s.slider->SetValue(c.set);
    EXPECT_EQ(s.slider->Value(), c.expected) << c.set;
  }
  s.sim.TapScreen({760 + 130, 540});  // 32.5 % of 0..10
  EXPECT_EQ(s.slider->Value(), 3);
  EXPECT_FLOAT_EQ(s.Fill(), 0.3f);
}

TEST(Slider, NotInteractableIgnoresThePointer) {
  SliderScene s;
  s.slider->SetInteractable(false);
  s.sim.TapScreen({760 + 100, 540});
  EXPECT_EQ(s.slider->Value(), 1);
  EXPECT_TRUE(s.probe->values.empty());
}

}  // namespace
}  // namespace sw
