// Layout numbers of UiRect: anchors, pivots, stretching, nesting, and the "rect" shorthand of scene data.
#include <gtest/gtest.h>

#include "engine/ui/UiRect.h"
#include "support/Sim.h"

namespace sw {
namespace {

void ExpectRect(Rect r, Rect expected) {
  EXPECT_FLOAT_EQ(r.x, expected.x);
  EXPECT_FLOAT_EQ(r.y, expected.y);
  EXPECT_FLOAT_EQ(r.w, expected.w);
  EXPECT_FLOAT_EQ(r.h, expected.h);
}

struct LayoutCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
  Rect expected;  // canvas space, y up, inside a parent of (100, 50, 400, 200)
};

TEST(UiRect, LayoutInsideItsParent) {
  const Rect parent{100, 50, 400, 200};
  const LayoutCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, {250, 130, 100, 40}},
      {"centre moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 40}, {260, 110, 100, 40}},
      {"top right, pivot centre", {1, 1}, {1, 1}, {0.5f, 0.5f}, {-80, -80}, {120, 120}, {360, 110, 120, 120}},
      {"top right, pivot top right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 30}, {440, 210, 50, 30}},
      {"bottom left, pivot bottom left", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {50, 30}, {105, 55, 50, 30}},
      {"stretched, 20 px inside", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {120, 70, 360, 160}},
      {"stretched wide, fixed height at the top",
       {0, 1},
       {1, 1},
       {0.5f, 1},
       {0, 0},
       {0, 60},
       {100, 190, 400, 60}},
      {"left half", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}, {100, 50, 200, 200}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UiRect r;
    r.anchorMin = c.anchorMin;
    r.anchorMax = c.anchorMax;
    r.pivot = c.pivot;
    r.anchoredPosition = c.position;
    r.sizeDelta = c.sizeDelta;
    ExpectRect(r.Layout(parent), c.expected);
  }
}

TEST(UiRect, ShorthandNestingAndScreenPixels) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Pause", "rect": {"anchor": [1, 1], "position": [-80, -80], "size": [120, 120]}},
      {"name": "Panel", "rect": {"anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [-40, -40]}, "children": [
        {"name": "Plain", "children": [
          {"name": "Corner", "rect": {"anchor": [0, 1], "pivot": [0, 1], "size": [100, 50]}} ]} ]} ]} ]})"));
  // y up in the data: the top-right anchor puts the pause button near the top of the screen.
  ExpectRect(UiRect::CanvasRectOf(*sim.Find("Canvas/Pause")), {1780, 940, 120, 120});
  ExpectRect(UiRect::ScreenRectOf(*sim.Find("Canvas/Pause")), {1780, 20, 120, 120});
  // An object without a UiRect has its parent's rect; its children lay out in it.
  ExpectRect(UiRect::CanvasRectOf(*sim.Find("Canvas/Panel/Plain")), {20, 20, 920, 1040});
  ExpectRect(UiRect::ScreenRectOf(*sim.Find("Canvas/Panel/Plain/Corner")), {20, 20, 100, 50});
  // The canvas fills the screen.
  ExpectRect(UiRect::ScreenRectOf(*sim.Find("Canvas")), {0, 0, 1920, 1080});
}

TEST(UiRect, UnknownRectFieldIsALoadErrorNamingTheObject) {
  Sim sim;
  EXPECT_FALSE(sim.LoadJson(R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Bad", "rect": {"anchors": [1, 1]}} ]} ]})"));
  EXPECT_TRUE(sim.Log().Has("Canvas/Bad"));
  EXPECT_TRUE(sim.Log().Has("anchors"));
}

}  // namespace
}  // namespace sw
