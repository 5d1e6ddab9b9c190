// Labels render their text to a texture only when what the texture shows changes; drawing places it by
// alignment and tints it with the colour.
#include <gtest/gtest.h>

#include <functional>

#include "UiRecordingBackend.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/UiRect.h"
#include "support/Sim.h"

namespace sw {
namespace {

// Checks when labels render their text, what they send to the backend and where the result is
// drawn. Both labels are centred on one canvas with rects of 400 by 100. The render tests apply
// changes one after another and compare RenderCount before and after; the drawing tests install a
// UiRecordingBackend before the first frame and read its draw calls and text requests. Most setups
// need a frame to run before a texture, a count or a call can be read.
const char* kLabels = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Plain", "rect": {"size": [400, 100]}, "components": [{"type": "Label", "text": "Hello"}]},
    {"name": "Rich", "rect": {"size": [400, 100]},
     "components": [{"type": "RichLabel", "text": "Hello <b>rain</b>", "color": "#ffffff"}]} ]} ]})";

// Counts text renders for the whole backend, so Rich's are included. The cast is to a reference
// and throws if the backend is not a NullRenderBackend.
int TextRenders(Sim& sim) {
  return dynamic_cast<NullRenderBackend&>(sim->Get<RenderSystem>().Backend()).GetCounts().textRenders;
}

TEST(Label, SettingTheSameTextEveryFrameRendersOnce) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(kLabels));
  auto* label = sim.Find("Canvas/Plain")->GetComponent<Label>();
  sim.Frames(1);
  // Taken after the first frame, when the labels have rendered once, so a later rise means a
  // needless render.
  int first = TextRenders(sim);
  EXPECT_EQ(label->RenderCount(), 1);
  for (int i = 0; i < 120; ++i) {
    label->SetText("Hello");
    sim.Frames(1);
  }
  EXPECT_EQ(TextRenders(sim), first);
  EXPECT_EQ(label->RenderCount(), 1);
  EXPECT_TRUE(label->Texture());
}

// One step of a scenario. The flag renders means exactly one new render when true and none when
// false.
struct Change {
  const char* what;
  std::function<void(SceneObject&)> apply;
  bool renders;
};

// Applies the changes in order to one object without resetting it, so each step starts from what
// the earlier ones left and reordering the list can change what is expected. The Label lookup also
// serves Canvas/Rich, where it has to find the RichLabel.
void ExpectRenders(const char* object, const std::vector<Change>& changes) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(kLabels));
  SceneObject& o = *sim.Find(object);
  auto* label = o.GetComponent<Label>();
  sim.Frames(1);
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    int before = label->RenderCount();
    c.apply(o);
    // Three frames rather than one, so a change that wrongly rendered again in each frame would
    // raise the count by more than 1.
    sim.Frames(3);
    EXPECT_EQ(label->RenderCount(), before + (c.renders ? 1 : 0));
  }
}

TEST(Label, RendersOnlyWhenWhatTheTextureShowsChanges) {
  // The steps build on each other. LowerCenter keeps the horizontal part of UpperCenter, so the
  // lines inside the texture stay as they are. After the empty text, "Bye" returns without a
  // render because the texture still shows it. A text set while inactive is rendered once the
  // object is active again.
  ExpectRenders(
      "Canvas/Plain",
      {
          {"new text", [](SceneObject& o) { o.GetComponent<Label>()->text = "Bye"; }, true},
          {"colour (a tint)", [](SceneObject& o) { o.GetComponent<Label>()->color = Color::Red(); }, false},
          {"font size", [](SceneObject& o) { o.GetComponent<Label>()->fontSize = 50; }, true},
          {"bold", [](SceneObject& o) { o.GetComponent<Label>()->bold = true; }, true},
          {"line alignment",
           [](SceneObject& o) { o.GetComponent<Label>()->alignment = TextAnchor::UpperCenter; }, true},
          {"vertical placement only",
           [](SceneObject& o) { o.GetComponent<Label>()->alignment = TextAnchor::LowerCenter; }, false},
          {"rect moved",
           [](SceneObject& o) {
             // Moving the rect changes where the finished texture is drawn, not what is in it.
             o.GetComponent<UiRect>()->anchoredPosition = {50, 50};
           },
           false},
          {"rect narrower (wrap width)",
           [](SceneObject& o) {
             // The wrap width goes from 400 to 300, and that alone calls for a render, even with a
             // text as short as "Bye".
             o.GetComponent<UiRect>()->sizeDelta = {300, 100};
           },
           true},
          {"wrap off", [](SceneObject& o) { o.GetComponent<Label>()->wrap = false; }, true},
          {"rect wider, not wrapping",
           [](SceneObject& o) {
             // The width goes from 300 to 500, but the step before turned wrapping off, so it no
             // longer matters to the texture.
             o.GetComponent<UiRect>()->sizeDelta = {500, 100};
           },
           false},
          {"empty text draws nothing", [](SceneObject& o) { o.GetComponent<Label>()->text = ""; }, false},
          {"the old text again", [](SceneObject& o) { o.GetComponent<Label>()->text = "Bye"; }, false},
          {"inactive", [](SceneObject& o) { o.SetActive(false); }, false},
          {"changed while inactive", [](SceneObject& o) { o.GetComponent<Label>()->text = "Later"; }, false},
          {"active again", [](SceneObject& o) { o.SetActive(true); }, true},
      });
}

TEST(Label, RichLabelRendersOnColourAndVisibleCountButNotOnAlpha) {
  // In the last step the three visible letters stay "Hel", but the hidden rest loses its bold, and
  // that still needs a render.
  ExpectRenders(
      "Canvas/Rich",
      {
          {"same text", [](SceneObject& o) { o.GetComponent<RichLabel>()->text = "Hello <b>rain</b>"; },
           false},
          {"alpha",
           [](SceneObject& o) {
             // Red, green and blue stay white and alpha alone changes.
             o.GetComponent<RichLabel>()->color = {1, 1, 1, 0.5f};
           },
           false},
          {"colour",
           [](SceneObject& o) {
             // Alpha keeps the 0.5 of the earlier step, so the render is owed to the new red,
             // green and blue.
             o.GetComponent<RichLabel>()->color = {1, 0, 0, 0.5f};
           },
           true},
          {"visible count", [](SceneObject& o) { o.GetComponent<RichLabel>()->visibleCharacters = 3; }, true},
          {"same count", [](SceneObject& o) { o.GetComponent<RichLabel>()->visibleCharacters = 3; }, false},
          {"markup", [](SceneObject& o) { o.GetComponent<RichLabel>()->text = "Hello rain"; }, true},
      });
}

TEST(Label, DrawnAtItsAlignmentAndTinted) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(kLabels));
  auto& backend = UiRecordingBackend::Install(sim);
  // Leaves Plain as the one thing drawn, so calls[0] is its texture.
  sim.Find("Canvas/Rich")->SetActive(false);
  auto* label = sim.Find("Canvas/Plain")->GetComponent<Label>();
  label->color = {1, 0, 0, 0.5f};
  struct Case {
    TextAnchor alignment;
    float fx, fy;  // where the text box sits in the rect (fractions of the free room)
  };
  // MiddleLeft has to stay last: the check of the line alignment after the loop looks at the
  // latest request and expects Left.
  const Case cases[] = {{TextAnchor::UpperLeft, 0, 0},
                        {TextAnchor::MiddleCenter, 0.5f, 0.5f},
                        {TextAnchor::LowerRight, 1, 1},
                        {TextAnchor::MiddleLeft, 0, 0.5f}};
  const Rect rect{760, 490, 400, 100};  // the label's rect in screen pixels
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.alignment));
    label->alignment = c.alignment;
    sim.Frames(1);
    ASSERT_EQ(backend.calls.size(), 1u);
    const auto& call = backend.calls[0];
    // Read after the frame, since a new line alignment can replace the texture.
    TextureHandle t = label->Texture();
    EXPECT_EQ(call.texture, t.id);
    // The free room is the rect's width less the texture's. A texture 100 wide leaves 300, so a
    // fraction of 0.5 puts it at 760 + 150 = 910. Positions are rounded to whole pixels.
    EXPECT_FLOAT_EQ(call.rect.x, std::round(rect.x + (rect.w - float(t.width)) * c.fx));
    EXPECT_FLOAT_EQ(call.rect.y, std::round(rect.y + (rect.h - float(t.height)) * c.fy));
    EXPECT_EQ(call.color, (Color{1, 0, 0, 0.5f}));
  }
  // The text went out white (the colour is the tint), wrapped to the rect, with the label's line alignment.
  ASSERT_FALSE(backend.texts.empty());
  const TextRequest& last = backend.texts.back();
  ASSERT_EQ(last.runs.size(), 1u);
  EXPECT_EQ(last.runs[0].text, "Hello");
  EXPECT_EQ(last.runs[0].color, Color::White());
  EXPECT_EQ(last.wrapWidth, 400);
  EXPECT_EQ(last.align, TextAlign::Left);
}

TEST(Label, ATextLargerThanItsRectIsDrawnSmallerInProportionOnlyWhenAskedTo) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(kLabels));
  auto& backend = UiRecordingBackend::Install(sim);
  sim.Find("Canvas/Rich")->SetActive(false);
  auto* label = sim.Find("Canvas/Plain")->GetComponent<Label>();
  label->text = "A quest line far too long to stand in a rect four hundred pixels wide";
  // With wrapping on, the text would break into lines to suit the rect instead of running past it.
  label->wrap = false;
  label->alignment = TextAnchor::MiddleLeft;
  const Rect rect{760, 490, 400, 100};
  for (bool shrink : {false, true}) {
    SCOPED_TRACE(shrink);
    label->shrinkToFit = shrink;
    sim.Frames(1);
    ASSERT_EQ(backend.calls.size(), 1u);
    const Rect drawn = backend.calls[0].rect;
    const TextureHandle t = label->Texture();
    // Guards the fixture: a text that already fitted would pass the checks below without any
    // shrinking.
    ASSERT_GT(float(t.width), rect.w) << "the fixture's text is wider than its rect";
    if (!shrink) {
      EXPECT_EQ(drawn.w, float(t.width));
      continue;
    }
    EXPECT_FLOAT_EQ(drawn.w, rect.w);
    EXPECT_FLOAT_EQ(drawn.h / drawn.w, float(t.height) / float(t.width)) << "in proportion";
    EXPECT_FLOAT_EQ(drawn.x, rect.x);
    // A texture of 800 by 40 would be drawn at 400 by 20, which puts its top at 490 + (100 - 20) /
    // 2 = 530.
    EXPECT_FLOAT_EQ(drawn.y, std::round(rect.y + (rect.h - drawn.h) / 2));
  }
  // shrinkToFit is still on from the last pass, so this also shows that a small text is not
  // enlarged.
  label->text = "Short";  // a text that fits is drawn as it is
  sim.Frames(1);
  EXPECT_EQ(backend.calls[0].rect.w, float(label->Texture().width));
}

TEST(Label, RichLabelSendsItsRunsWithHiddenCharactersTransparent) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(kLabels));
  auto& backend = UiRecordingBackend::Install(sim);
  auto* rich = sim.Find("Canvas/Rich")->GetComponent<RichLabel>();
  rich->visibleCharacters = 7;  // "Hello r"
  sim.Frames(1);
  // Plain is active too; Rich comes after it in the canvas, so the last request is Rich's.
  const TextRequest& r = backend.texts.back();
  ASSERT_EQ(r.runs.size(), 3u);
  EXPECT_EQ(r.runs[0].text, "Hello ");
  EXPECT_EQ(r.runs[1].text, "r");
  EXPECT_TRUE(r.runs[1].bold);
  EXPECT_EQ(r.runs[1].color.a, 1);
  // The limit of 7 takes the 6 characters of "Hello " and one of "rain", so the bold run is split.
  // The hidden part is still sent, which keeps the layout the same as more letters appear.
  EXPECT_EQ(r.runs[2].text, "ain");
  EXPECT_EQ(r.runs[2].color.a, 0);
}

TEST(Label, ReleasesItsTextureWhenDestroyed) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(kLabels));
  sim.Frames(1);
  auto& backend = dynamic_cast<NullRenderBackend&>(sim->Get<RenderSystem>().Backend());
  int live = backend.LiveTextures();
  sim->Destroy(sim.Find("Canvas/Plain"));
  // The texture count is read after a frame has run, so the destruction has been carried out by
  // then.
  sim.Frames(1);
  EXPECT_EQ(backend.LiveTextures(), live - 1);
}

}  // namespace
}  // namespace sw
