// The game fills every screen shape: the logical picture keeps the reference height on wide screens and
// the reference width on tall ones, controls pinned to an edge sit at that edge (inside the safe margin),
// the camera shows at least the 16:9 view, pointers land where they are drawn, and a backdrop sprite
// covers the whole picture.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/platform/Screen.h"
#include "engine/platform/sdl/SdlEvents.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "support/Sim.h"

namespace sw {
namespace {

struct Shape {
  const char* name;
  int width, height;                   // the screen's pixels
  float logicalWidth, logicalHeight;  // the picture it gets
};

// 4:3 tablet, 16:9, 20:9 and 21:9 phones, and a dense 20:9 phone with the same picture as a plain one.
const Shape kShapes[] = {{"4x3", 2048, 1536, 1920, 1440},
                         {"16x9", 1920, 1080, 1920, 1080},
                         {"20x9", 2400, 1080, 2400, 1080},
                         {"21x9", 2520, 1080, 2520, 1080},
                         {"dense20x9", 3200, 1440, 2400, 1080}};

const char* kFixture = R"({"objects": [
  {"name": "Main Camera", "position": [1, -2, -10], "components": [{"type": "Camera", "size": 5.4}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Backdrop", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
     "components": [{"type": "Image", "raycastTarget": false}]},
    {"name": "Hud", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}, "children": [
      {"name": "Pause", "rect": {"anchor": [1, 1], "position": [-20, -20], "size": [120, 120], "pivot": [1, 1]},
       "components": [{"type": "Button"}]},
      {"name": "Build", "rect": {"anchor": [0, 0], "position": [10, 10], "size": [120, 120], "pivot": [0, 0]},
       "components": [{"type": "Button"}]},
      {"name": "Middle", "rect": {"anchor": [0.5, 0.5], "size": [200, 100]},
       "components": [{"type": "Button"}]}
    ]}
  ]}
]})";

class ScreenShape : public testing::TestWithParam<Shape> {};

TEST_P(ScreenShape, EdgeControlsSitAtTheEdgesInsideTheSafeMargin) {
  const Shape& shape = GetParam();
  Sim sim;
  sim.SetScreenSize(shape.width, shape.height);
  ASSERT_TRUE(sim.LoadJson(kFixture));
  sim.Frames(1);
  EXPECT_FLOAT_EQ(Screen::LogicalWidth(), shape.logicalWidth);
  EXPECT_FLOAT_EQ(Screen::LogicalHeight(), shape.logicalHeight);
  EXPECT_NEAR(Screen::PixelScale(), float(shape.height) / shape.logicalHeight, 1e-4f);

  const float w = shape.logicalWidth, h = shape.logicalHeight;
  // 2.5 % of the width on phones wider than 16:9; none on 16:9 and taller screens.
  const float inset = w > 1920 ? std::round(w * 0.025f) : 0;
  auto screen = [&](const char* path) { return UiRect::ScreenRectOf(*sim.Find(path)); };
  // A backdrop fills the picture, margins and all.
  Rect back = screen("Canvas/Backdrop");
  EXPECT_FLOAT_EQ(back.x, 0);
  EXPECT_FLOAT_EQ(back.w, w);
  EXPECT_FLOAT_EQ(back.h, h);
  // Pinned to the top right and bottom left: at the real corners, clear of the margin at the side.
  Rect pause = screen("Canvas/Hud/Pause");
  EXPECT_FLOAT_EQ(pause.x + pause.w, w - inset - 20);
  EXPECT_FLOAT_EQ(pause.y, 20);
  Rect build = screen("Canvas/Hud/Build");
  EXPECT_FLOAT_EQ(build.x, inset + 10);
  EXPECT_FLOAT_EQ(build.y + build.h, h - 10);
  Rect middle = screen("Canvas/Hud/Middle");
  EXPECT_FLOAT_EQ(middle.x + middle.w / 2, w / 2);
  EXPECT_FLOAT_EQ(middle.y + middle.h / 2, h / 2);

  // A pointer at each control's centre hits that control.
  UiSystem& ui = sim->Get<UiSystem>();
  for (const char* path : {"Canvas/Hud/Pause", "Canvas/Hud/Build", "Canvas/Hud/Middle"}) {
    Rect r = screen(path);
    EXPECT_EQ(ui.HitTest(sim.GetWorld(), {r.x + r.w / 2, r.y + r.h / 2}), sim.Find(path)) << path;
  }
}

TEST_P(ScreenShape, TheCameraShowsAtLeastTheWideViewAndMapsBothWays) {
  const Shape& shape = GetParam();
  Sim sim;
  sim.SetScreenSize(shape.width, shape.height);
  ASSERT_TRUE(sim.LoadJson(kFixture));
  const Camera* camera = Camera::Main();
  ASSERT_NE(camera, nullptr);
  // A world unit is 100 logical pixels on every shape; the view grows with the picture.
  EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), 100);
  EXPECT_FLOAT_EQ(camera->HalfWidth(), shape.logicalWidth / 200);
  EXPECT_FLOAT_EQ(camera->HalfHeight(), shape.logicalHeight / 200);
  EXPECT_GE(camera->HalfWidth(), 9.6f);
  EXPECT_GE(camera->HalfHeight(), 5.4f);
  // The picture's corners are the view's corners about the camera at (1, -2).
  Vec3 topLeft = camera->ScreenToWorldPoint({0, 0, 0});
  EXPECT_NEAR(topLeft.x, 1 - camera->HalfWidth(), 1e-4f);
  EXPECT_NEAR(topLeft.y, -2 + camera->HalfHeight(), 1e-4f);
  Vec3 centre = camera->WorldToScreenPoint({1, -2, 0});
  EXPECT_NEAR(centre.x, shape.logicalWidth / 2, 1e-3f);
  EXPECT_NEAR(centre.y, shape.logicalHeight / 2, 1e-3f);
  Vec3 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint({-7.5f, 3.25f, 0}));
  EXPECT_NEAR(back.x, -7.5f, 1e-4f);
  EXPECT_NEAR(back.y, 3.25f, 1e-4f);
}

TEST_P(ScreenShape, AFingerAtTheScreensFarCornerIsAtThePicturesFarCorner) {
  const Shape& shape = GetParam();
  Sim sim;
  sim.SetScreenSize(shape.width, shape.height);
  Input& input = sim.GetInput();
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.touchId = 3;
  e.tfinger.fingerId = 1;
  e.tfinger.x = 0.75f;
  e.tfinger.y = 1;
  SdlEvents::Feed(e, input);
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_FLOAT_EQ(input.GetTouch(0).position.x, 0.75f * shape.logicalWidth);
  EXPECT_FLOAT_EQ(input.GetTouch(0).position.y, shape.logicalHeight);
}

INSTANTIATE_TEST_SUITE_P(EveryShape, ScreenShape, testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

// A backdrop sprite of the 16:9 view drawn on 21:9 and 4:3 screens: its mirrored copies cover the sides
// (or top and bottom) the wider view shows, so no pixel keeps the clear colour.
TEST(ScreenShapeBackdrop, CoversThePictureBeyondItsArt) {
  for (auto [width, height] : {std::pair{504, 216}, std::pair{400, 300}}) {
    Sim sim;
    sim.SetScreenSize(width, height);
    SdlRenderBackend* backend = sim.DrawOffscreen();
    ASSERT_NE(backend, nullptr);
    ASSERT_TRUE(sim.LoadJson(R"({"objects": [
      {"name": "Main Camera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "size": 5.4, "backgroundColor": [1, 0, 1, 1]}]},
      {"name": "Back", "components": [{"type": "SpriteRenderer", "sprite": "backgrounds/level_one",
        "size": [19.2, 10.8], "coverView": true}]}
    ]})"));
    sim.Frames(2);
    SDL_Surface* s = backend->Surface();
    ASSERT_EQ(s->w, width);
    int magenta = 0;
    for (int y = 0; y < s->h; y += 3)
      for (int x = 0; x < s->w; x += 3) {
        Uint8 r, g, b;
        SDL_GetRGB(static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x], s->format, &r, &g, &b);
        if (r > 240 && g < 15 && b > 240) ++magenta;
      }
    EXPECT_EQ(magenta, 0) << width << " x " << height << ": the clear colour shows";
  }
}

// Sprites are rasterised for the display's pixels: a 120-logical-pixel icon is 160 pixels on a dense
// 3200 × 1440 phone and 80 on a 1600 × 720 one, and a change of screen rasterises it again at once.
TEST(ScreenDensity, SpritesAreRasterisedForTheDisplaysPixels) {
  Sim sim;
  SpriteCache& sprites = sim->Get<RenderSystem>().Sprites();
  struct Case {
    int width, height, side;
  } cases[] = {{3200, 1440, 160}, {1600, 720, 80}, {1920, 1080, 120}, {2048, 1536, 128}};
  for (const Case& c : cases) {
    sim.SetScreenSize(c.width, c.height);
    TextureHandle t = sprites.Get("ui/pause", 120, 120);
    ASSERT_TRUE(t) << c.width << " x " << c.height;
    EXPECT_EQ(std::max(t.width, t.height), c.side) << c.width << " x " << c.height;
  }
}

}  // namespace
}  // namespace sw
