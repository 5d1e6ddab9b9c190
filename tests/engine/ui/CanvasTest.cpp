// What canvases draw: their controls in hierarchy order, children after parents, inactive objects and
// disabled controls skipped, canvases by sorting order; images with fill amounts; text in the world.
#include <gtest/gtest.h>

#include <algorithm>

#include "UiRecordingBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/WorldText.h"
#include "support/Sim.h"

namespace sw {
namespace {

// Each image has its own red value, to tell the fills apart.
const char* kTree = R"({"objects": [
  {"name": "Top", "components": [{"type": "Canvas", "sortingOrder": 1}], "children": [
    {"name": "A", "components": [{"type": "Image", "color": [0.1, 0, 0, 1]}], "children": [
      {"name": "A1", "components": [{"type": "Image", "color": [0.2, 0, 0, 1]}]},
      {"name": "A2", "active": false, "components": [{"type": "Image", "color": [0.9, 0, 0, 1]}]} ]},
    {"name": "B", "components": [{"type": "Image", "color": [0.3, 0, 0, 1], "enabled": false},
                                {"type": "Image", "color": [0.4, 0, 0, 1]}], "children": [
      {"name": "B1", "components": [{"type": "Image", "color": [0.5, 0, 0, 1]}]} ]} ]},
  {"name": "Bottom", "components": [{"type": "Canvas", "sortingOrder": 0}], "children": [
    {"name": "C", "components": [{"type": "Image", "color": [0.6, 0, 0, 1]}]} ]} ]})";

std::vector<float> FillReds(const UiRecordingBackend& backend) {
  std::vector<float> reds;
  for (const auto& c : backend.calls)
    if (c.kind == UiRecordingBackend::Kind::Fill) reds.push_back(std::round(c.color.r * 10) / 10);
  return reds;
}

TEST(Canvas, DrawsItsTreeInHierarchyOrderAndCanvasesBySortingOrder) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(kTree));
  auto& backend = UiRecordingBackend::Install(sim);
  sim.Frames(1);
  EXPECT_EQ(FillReds(backend), (std::vector<float>{0.6f, 0.1f, 0.2f, 0.4f, 0.5f}));
  sim.Find("Top/B")->SetActive(false);
  sim.Find("Top")->FindChild("A/A2")->SetActive(true);
  sim.Frames(1);
  EXPECT_EQ(FillReds(backend), (std::vector<float>{0.6f, 0.1f, 0.2f, 0.9f}));
}

TEST(Canvas, ImageFillAmountShowsTheLeftPart) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Bar", "rect": {"anchor": [0, 1], "pivot": [0, 1], "size": [300, 20]},
       "components": [{"type": "Image", "fillAmount": 0.25}]},
      {"name": "Health", "rect": {"size": [200, 40]},
       "components": [{"type": "Image", "sprite": "ui/health_bar_fill", "fillAmount": 0.5}]} ]} ]})"));
  auto& backend = UiRecordingBackend::Install(sim);
  sim.Frames(1);
  ASSERT_EQ(backend.calls.size(), 2u);
  EXPECT_EQ(backend.calls[0].kind, UiRecordingBackend::Kind::Fill);
  EXPECT_FLOAT_EQ(backend.calls[0].rect.x, 0);
  EXPECT_FLOAT_EQ(backend.calls[0].rect.y, 0);
  EXPECT_FLOAT_EQ(backend.calls[0].rect.w, 75);
  EXPECT_FLOAT_EQ(backend.calls[0].rect.h, 20);
  EXPECT_EQ(backend.calls[1].kind, UiRecordingBackend::Kind::Part);
  EXPECT_FLOAT_EQ(backend.calls[1].fraction, 0.5f);
  EXPECT_FLOAT_EQ(backend.calls[1].rect.w, 200);  // the whole bar; the backend shows its left half
  sim.Find("Canvas/Bar")->GetComponent<Image>()->fillAmount = 0;
  sim.Find("Canvas/Health")->GetComponent<Image>()->fillAmount = 1;
  sim.Frames(1);
  ASSERT_EQ(backend.calls.size(), 1u);
  EXPECT_EQ(backend.calls[0].kind, UiRecordingBackend::Kind::Texture);
}

TEST(Canvas, AMissingSpriteIsLoggedAndTheRestIsDrawn) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Gone", "components": [{"type": "Image", "sprite": "ui/no_such_picture"}]},
      {"name": "Caption", "components": [{"type": "Label", "text": "still here"}]} ]} ]})"));
  auto& backend = UiRecordingBackend::Install(sim);
  sim.Frames(2);
  EXPECT_TRUE(sim.Log().Has("ui/no_such_picture"));
  ASSERT_EQ(backend.calls.size(), 1u);
  EXPECT_EQ(backend.calls[0].kind, UiRecordingBackend::Kind::Texture);
}

TEST(WorldText, FontSizeSixIsSixTenthsOfAUnitCentredOnItsPosition) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [
    {"name": "World_Text", "position": [0.7, 0.7, 0], "components": [
      {"type": "WorldText", "text": "0", "fontSize": 6, "anchor": "MiddleCenter", "alignment": "Left"}]} ]})"));
  auto& backend = UiRecordingBackend::Install(sim);
  auto* text = sim.Find("World_Text")->GetComponent<WorldText>();
  sim.Frames(3);
  ASSERT_EQ(backend.texts.size(), 1u);           // rendered once
  EXPECT_EQ(backend.texts[0].runs[0].size, 60);  // 0.6 units of the default view's 100 px each
  EXPECT_EQ(backend.texts[0].align, TextAlign::Left);
  ASSERT_EQ(backend.calls.size(), 1u);
  // (0.7, 0.7) is 70 px right of and 70 px above the screen's centre (960, 540).
  Rect r = backend.calls[0].rect;
  EXPECT_NEAR(r.x + r.w / 2, 1030, 0.5f);
  EXPECT_NEAR(r.y + r.h / 2, 470, 0.5f);
  EXPECT_EQ(backend.calls[0].color, Color::White());
  text->anchor = TextAnchor::UpperLeft;
  text->color = {1, 1, 0, 1};
  sim.Frames(1);
  EXPECT_EQ(backend.texts.size(), 1u);  // placement and colour cost no render
  EXPECT_FLOAT_EQ(backend.calls[0].rect.x, 1030);
  EXPECT_FLOAT_EQ(backend.calls[0].rect.y, 470);
  text->SetText("12");
  sim.Frames(1);
  EXPECT_EQ(backend.texts.size(), 2u);
}

TEST(WorldText, AnEmptyTextIsOutOfTheDrawingUntilSetTextGivesItOne) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [
    {"name": "Damage", "components": [{"type": "WorldText", "text": "", "fontSize": 3}]} ]})"));
  auto& backend = UiRecordingBackend::Install(sim);
  SceneObject* damage = sim.Find("Damage");
  auto* text = damage->GetComponent<WorldText>();
  auto drawn = [&] {
    auto& list = sim->Get<RenderSystem>().WorldDrawList();
    return std::count(list.begin(), list.end(), text);
  };
  sim.Frames(2);
  EXPECT_EQ(drawn(), 0);
  EXPECT_TRUE(backend.calls.empty());
  text->SetText("12");
  sim.Frames(1);
  EXPECT_EQ(drawn(), 1);
  ASSERT_EQ(backend.calls.size(), 1u);
  // Switched off and on while shown, it stays in; emptied, it leaves; given a text again, it is back.
  damage->SetActive(false);
  damage->SetActive(true);
  sim.Frames(1);
  EXPECT_EQ(drawn(), 1);
  text->SetText("");
  sim.Frames(1);
  EXPECT_EQ(drawn(), 0);
  EXPECT_TRUE(backend.calls.empty());
  damage->SetActive(false);
  damage->SetActive(true);
  sim.Frames(1);
  EXPECT_EQ(drawn(), 0);
  text->SetText("7");
  sim.Frames(1);
  EXPECT_EQ(drawn(), 1);
  EXPECT_EQ(backend.calls.size(), 1u);
  // Given a text to show while switched off: shown once it is on again, not before.
  text->SetText("");
  damage->SetActive(false);
  text->SetText("9");
  sim.Frames(1);
  EXPECT_EQ(drawn(), 0);
  damage->SetActive(true);
  sim.Frames(1);
  EXPECT_EQ(drawn(), 1);
}

TEST(WorldText, AMadeTextGivenItsTextBeforeItsFirstFrameIsDrawn) {
  // As the development grid makes its cell numbers: added empty, the text set at once.
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [ {"name": "Cell"} ]})"));
  auto& backend = UiRecordingBackend::Install(sim);
  auto* text = sim.Find("Cell")->AddComponent<WorldText>();
  text->text = "3";
  sim.Frames(1);
  EXPECT_EQ(backend.calls.size(), 1u);
}

}  // namespace
}  // namespace sw
