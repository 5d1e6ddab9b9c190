// BarRenderer: a bar's back and its fill in one drawable, placed like a child at its offset, the fill
// shrinking towards the left end, and passed over like a sprite where none of it could show.
#include <gtest/gtest.h>

#include "engine/render/BarRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiRecordingBackend.h"
#include "support/Sim.h"

namespace sw {
namespace {

RenderSystem& Render(Sim& sim) { return sim->Get<RenderSystem>(); }

std::string Bar(const std::string& name, const std::string& position, const std::string& scale,
                const std::string& size, const std::string& offset) {
  return R"({ "name": ")" + name + R"(", "position": )" + position + R"(, "scale": )" + scale +
         R"(, "components": [ { "type": "BarRenderer", "back": "ui/health_bar_back",
           "fillSprite": "ui/health_bar_fill", "size": )" +
         size + R"(, "offset": )" + offset + R"(, "sortingOrder": 21 } ] })";
}

TEST(BarRenderer, DrawsItsBackThenItsFillFromTheLeftEndAtItsOffsetAboveTheBody) {
  Sim sim;
  UiRecordingBackend& backend = UiRecordingBackend::Install(sim);
  ASSERT_TRUE(sim.LoadJson(R"({ "objects": [ )" +
                           Bar("Rat", "[1, 2]", "[2, 1]", "[0.48, 0.07]", "[0.1, 0.372]") + R"( ] })"));
  SceneObject* rat = sim.Find("Rat");
  rat->AddComponent<SpriteRenderer>()->sprite = "enemies/rat";
  rat->GetComponent<SpriteRenderer>()->sortingOrder = 20;
  auto* bar = rat->GetComponent<BarRenderer>();
  bar->fill = 0.25f;
  sim.Frames(1);
  ASSERT_EQ(Render(sim).WorldDrawList().size(), 2u) << "the body and the whole bar";

  // Scaled as a child would be: twice as wide, its offset twice as far right; 100 pixels a unit.
  DrawContext context{Render(sim).Backend(), Render(sim), Camera::Main()};
  const Vec2 centre = context.WorldToScreen({1 + 2 * 0.1f, 2 + 0.372f, 0});
  const int wide = 96, high = 7;  // 0.48 × 2 and 0.07 units
  const float w = float(wide), h = float(high);
  const uint32_t back = Render(sim).Sprites().Get("ui/health_bar_back", wide, high).id;
  const uint32_t fill = Render(sim).Sprites().Get("ui/health_bar_fill", wide, high).id;
  ASSERT_NE(back, fill);
  auto expectCall = [&](size_t i, uint32_t texture, float width) {
    SCOPED_TRACE(i);
    ASSERT_LT(i, backend.calls.size());
    const UiRecordingBackend::Call& c = backend.calls[i];
    EXPECT_EQ(c.texture, texture);
    EXPECT_NEAR(c.rect.x, centre.x - w / 2, 1e-3f) << "from the bar's left end";
    EXPECT_NEAR(c.rect.y, centre.y - h / 2, 1e-3f);
    EXPECT_NEAR(c.rect.w, width, 1e-3f);
    EXPECT_NEAR(c.rect.h, h, 1e-3f);
  };
  ASSERT_EQ(backend.calls.size(), 3u);
  EXPECT_NE(backend.calls[0].texture, back) << "the body first";
  expectCall(1, back, w);
  expectCall(2, fill, w / 4);

  bar->fill = 1.5f;
  sim.Frames(1);
  ASSERT_EQ(backend.calls.size(), 3u);
  expectCall(2, fill, w);

  bar->fill = 0;
  sim.Frames(1);
  ASSERT_EQ(backend.calls.size(), 2u) << "an empty bar shows only its back";
  expectCall(1, back, w);
}

TEST(BarRenderer, IsDrawnExactlyWhenSomeOfItCouldShowOnThePicture) {
  // As a sprite (the default view: the picture from -9.6 to 9.6 across): room for any rotation, half
  // its width plus half its height about its centre, which is the object's place plus the offset.
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({ "objects": [ )" + Bar("In", "[10.55, 0]", "[1, 1]", "[1, 1]", "[0, 0]") +
                           "," + Bar("Out", "[10.65, 0]", "[1, 1]", "[1, 1]", "[0, 0]") + "," +
                           Bar("OffsetIn", "[0, 0]", "[1, 1]", "[1, 1]", "[10.55, 0]") + "," +
                           Bar("OffsetOut", "[0, 0]", "[1, 1]", "[1, 1]", "[10.65, 0]") + "," +
                           Bar("WideIn", "[11.5, 0]", "[3, 1]", "[1, 1]", "[0, 0]") + "," +
                           Bar("WideOut", "[11.7, 0]", "[3, 1]", "[1, 1]", "[0, 0]") + "," +
                           Bar("JustAbove", "[0, 6]", "[1, 1]", "[1, 1]", "[0, 0.35]") + "," +
                           Bar("FarAbove", "[0, 6]", "[1, 1]", "[1, 1]", "[0, 0.5]") + " ] }"));
  struct Case {
    const char* name;
    bool drawn;
  };
  for (Case c : {Case{"In", true},
                 {"Out", false},
                 {"OffsetIn", true},
                 {"OffsetOut", false},
                 {"WideIn", true},
                 {"WideOut", false},
                 {"JustAbove", true},
                 {"FarAbove", false}}) {
    SCOPED_TRACE(c.name);
    for (SceneObject* root : sim->SceneRoots()) root->SetActive(root->Name() == c.name);
    sim.Frames(1);
    EXPECT_EQ(Render(sim).LastDrawCalls(), c.drawn ? 2 : 0) << "back and fill, or nothing";
  }
}

}  // namespace
}  // namespace sw
