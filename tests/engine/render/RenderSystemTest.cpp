// The render system through the Sim and the counting null backend: draw order, enabling and disabling,
// the sprite cache (once per size, missing sprites, the sweep after a scene change), debug lines and the
// overlay, and faults in a Draw.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <future>

#include "engine/core/WorkerPool.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Label.h"
#include "support/Sim.h"

namespace sw {

// A screen drawable that overrides the enable hooks without calling the base: the world still draws it.
class ScreenProbe : public Drawable {
 public:
  bool throwInDraw = false;
  int enables = 0, draws = 0;
  std::function<void()> whileDrawn;  // what its Draw does besides
  DrawLayer Layer() const override { return DrawLayer::Screen; }
  void OnEnable() override { ++enables; }
  void OnDisable() override {}
  void Draw(DrawContext& context) override {
    ++draws;
    if (whileDrawn) whileDrawn();
    if (throwInDraw) throw std::runtime_error("paint ran out");
    context.backend.FillRect({0, 0, 10, 10}, Color::White());
  }
  static void Declare(Declaration<ScreenProbe>& d) {
    d.Field("order", &ScreenProbe::sortingOrder).Field("throwInDraw", &ScreenProbe::throwInDraw);
  }
};
SW_COMPONENT(ScreenProbe)

namespace {

RenderSystem& Render(Sim& sim) { return sim->Get<RenderSystem>(); }
NullRenderBackend& Null(Sim& sim) { return static_cast<NullRenderBackend&>(Render(sim).Backend()); }

std::vector<std::string> Names(const std::vector<Drawable*>& list) {
  std::vector<std::string> names;
  for (Drawable* d : list)
    if (d) names.push_back(d->Object().Name());
  return names;
}

std::string Sprite(const std::string& name, const std::string& sprite, int order,
                   std::string position = "[0, 0]") {
  return R"({ "name": ")" + name + R"(", "position": )" + position +
         R"(, "components": [ { "type": "SpriteRenderer", "sprite": ")" + sprite + R"(", "sortingOrder": )" +
         std::to_string(order) + " } ] }";
}

// The null backend with rasterising "off the drawing thread", as a window's backend has it: the reader
// only notes the file, and the texture is made on the drawing thread.
class OffThreadBackend : public NullRenderBackend {
 public:
  struct Noted : DecodedImage {
    std::string path;
    int width = 0, height = 0;
  };
  static std::unique_ptr<DecodedImage> Read(const std::string& path, int width, int height) {
    if (!std::ifstream(path).good()) return nullptr;
    auto image = std::make_unique<Noted>();
    image->path = path;
    image->width = width;
    image->height = height;
    return image;
  }
  ImageReader OffThreadReader() const override { return &Read; }
  TextureHandle MakeTexture(std::unique_ptr<DecodedImage> image) override {
    auto* noted = dynamic_cast<Noted*>(image.get());
    return noted ? LoadImage(noted->path, noted->width, noted->height) : TextureHandle{};
  }
};

}  // namespace

TEST(RenderSystem, DrawsWorldBySortingOrderThenCreationOrderThenTheScreen) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({ "objects": [
    { "name": "Hud", "components": [ { "type": "ScreenProbe", "order": 5 } ] },
    )" + Sprite("Enemy", "enemies/rat", 20) +
                           "," + Sprite("Ground", "backgrounds/level_one", -10) + "," +
                           Sprite("TurretA", "buildings/turret", 10) + "," +
                           Sprite("TurretB", "buildings/turret", 10) +
                           R"(,
    { "name": "Menu", "components": [ { "type": "ScreenProbe", "order": 1 } ] } ] })"));
  sim.Frames(1);
  EXPECT_EQ(Names(Render(sim).WorldDrawList()),
            (std::vector<std::string>{"Ground", "TurretA", "TurretB", "Enemy"}));
  EXPECT_EQ(Names(Render(sim).ScreenDrawList()), (std::vector<std::string>{"Menu", "Hud"}));

  // A change of order takes effect in the next frame; a disabled or inactive drawable is not drawn.
  sim.Find("TurretA")->GetComponent<SpriteRenderer>()->sortingOrder = 30;
  sim.Find("Ground")->SetActive(false);
  sim.Find("Hud")->GetComponent<ScreenProbe>()->SetEnabled(false);
  sim.Frames(1);
  EXPECT_EQ(Names(Render(sim).WorldDrawList()), (std::vector<std::string>{"TurretB", "Enemy", "TurretA"}));
  EXPECT_EQ(Names(Render(sim).ScreenDrawList()), (std::vector<std::string>{"Menu"}));

  sim->Destroy(sim.Find("Enemy"));
  sim.Find("Hud")->GetComponent<ScreenProbe>()->SetEnabled(true);
  sim.Frames(1);
  EXPECT_EQ(Names(Render(sim).WorldDrawList()), (std::vector<std::string>{"TurretB", "TurretA"}));
  EXPECT_EQ(Names(Render(sim).ScreenDrawList()), (std::vector<std::string>{"Menu", "Hud"}));
  EXPECT_EQ(sim.Find("Hud")->GetComponent<ScreenProbe>()->enables, 2);

  // Its hooks call no base, yet destroying it takes it out of the drawing.
  sim->Destroy(sim.Find("Hud"));
  sim.Frames(2);
  EXPECT_EQ(Names(Render(sim).ScreenDrawList()), (std::vector<std::string>{"Menu"}));
}

TEST(RenderSystem, RasterisesEachSpriteOncePerShownSize) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({ "objects": [ )" + Sprite("A", "buildings/turret", 0, "[-2, 0]") + "," +
                           Sprite("B", "buildings/turret", 0, "[2, 0]") + "," +
                           Sprite("C", "enemies/rat", 0, "[0, 2]") + " ] }"));
  sim.Frames(10);
  EXPECT_EQ(Null(sim).GetCounts().imagesLoaded, 2);
  EXPECT_EQ(Render(sim).LastDrawCalls(), 3);

  // Shown bigger: one more raster for that size only, kept from then on.
  sim.Find("B")->SetLocalScale({2, 2});
  sim.Frames(10);
  EXPECT_EQ(Null(sim).GetCounts().imagesLoaded, 3);
  EXPECT_EQ(Render(sim).Sprites().TextureCount(), 3u);
}

TEST(RenderSystem, AMissingSpriteIsLoggedOnceByFileAndTheRestIsDrawn) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({ "objects": [ )" + Sprite("Lost", "nowhere/ghost", 0) + "," +
                           Sprite("Lost2", "nowhere/ghost", 0, "[1, 1]") + "," +
                           Sprite("Here", "enemies/rat", 0, "[2, 0]") + " ] }"));
  sim.Frames(30);
  EXPECT_EQ(sim.Log().Count("nowhere/ghost.svg"), 1);
  EXPECT_TRUE(sim.Log().Has(LogLevel::Error, "Sprite \"nowhere/ghost\" is not drawn"));
  EXPECT_EQ(Render(sim).LastDrawCalls(), 1);
  EXPECT_TRUE(Render(sim).Sprites().IsMissing("nowhere/ghost"));
}

TEST(RenderSystem, ASpriteNameCannotLeaveTheSpritesFolder) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({ "objects": [ )" + Sprite("Sneaky", "../sprites/enemies/rat", 0) + " ] }"));
  sim.Frames(1);
  EXPECT_EQ(Null(sim).GetCounts().imagesLoaded, 0);
  EXPECT_EQ(sim.Log().Count("is not drawn"), 1);
}

TEST(RenderSystem, SpritesTheNewSceneDoesNotDrawAreReleasedAfterASceneChange) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({ "objects": [ )" + Sprite("Back", "backgrounds/level_one", 0) + "," +
                           Sprite("Rat", "enemies/rat", 1) + " ] }"));
  sim.Frames(2);
  ASSERT_EQ(Render(sim).Sprites().TextureCount(), 2u);
  ASSERT_TRUE(sim.LoadJson(R"({ "objects": [ )" + Sprite("Rat", "enemies/rat", 1) + " ] }"));
  sim.Frames(2);
  EXPECT_EQ(Render(sim).Sprites().TextureCount(), 1u);
  EXPECT_EQ(Null(sim).GetCounts().released, 1);
  EXPECT_EQ(Null(sim).GetCounts().imagesLoaded, 2);  // the rat was kept, not loaded again
}

// What scripts/startup-figures times as the first screen fully drawn: the last frame that made a picture
// with none still rasterising, once half a second went by without another.
TEST(RenderSystem, TheFirstCompleteFrameIsTheLastToMakeAPictureBeforeTheScreenSettles) {
  WorkerPool held(1);
  std::promise<void> go;
  held.Submit([ready = go.get_future().share()] { ready.wait(); });
  Sim sim;
  Render(sim).SetBackend(std::make_unique<OffThreadBackend>());
  Render(sim).Sprites().UseWorkers(held);
  ASSERT_TRUE(sim.LoadJson(R"({ "objects": [ )" + Sprite("Rat", "enemies/rat", 0) + "," +
                           Sprite("Lost", "nowhere/ghost", 0, "[1, 1]") + "," + R"(
    { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "name": "Caption", "rect": { "anchor": [0.5, 0.5], "size": [400, 80] },
        "components": [ { "type": "Label", "text": "Rain" } ] } ] } ] })"));
  sim.Frames(60);
  EXPECT_EQ(Render(sim).FirstCompleteFrame(), 0u) << "the rat and the lost sprite are still being made";
  EXPECT_EQ(Render(sim).LastDrawCalls(), 1) << "the frames went on, drawing what they had";

  go.set_value();
  held.WaitIdle();
  sim.Frames(1);
  const uint64_t ratDrawn = Render(sim).FramesDrawn();
  EXPECT_EQ(Render(sim).LastDrawCalls(), 2);
  EXPECT_EQ(sim.Log().Count("Sprite \"nowhere/ghost\" is not drawn"), 1) << "and not waited for";
  sim.Frames(5);
  EXPECT_EQ(Render(sim).FirstCompleteFrame(), 0u) << "not yet half a second without a new picture";

  // A text that changes before the screen settles is part of it.
  sim.Find("Caption")->GetComponent<Label>()->text = "Storm";
  sim.Frames(1);
  const uint64_t captionChanged = Render(sim).FramesDrawn();
  ASSERT_GT(captionChanged, ratDrawn);
  sim.Frames(int(RenderSystem::kSettledSeconds * 60) + 2);
  EXPECT_EQ(Render(sim).FirstCompleteFrame(), captionChanged);

  // What comes later (the rat shown bigger: rasterised again) does not move it.
  sim.Find("Rat")->SetLocalScale({2, 2});
  sim.Frames(40);
  EXPECT_EQ(Render(sim).FirstCompleteFrame(), captionChanged);
}

TEST(RenderSystem, OffScreenSpritesCostNoDrawCall) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({ "objects": [ )" + Sprite("Far", "enemies/rat", 0, "[40, 0]") + "," +
                           Sprite("Edge", "enemies/rat", 0, "[9.9, 0]") + " ] }"));
  sim.Frames(1);
  EXPECT_EQ(Render(sim).LastDrawCalls(), 1);
}

TEST(RenderSystem, ASpriteIsDrawnExactlyWhenSomeOfItCouldShowOnThePicture) {
  // The default view: 100 pixels a unit, the picture from -9.6 to 9.6 across. A sprite keeps room for
  // any rotation: half its width plus half its height about its centre (a unit for a 1 x 1 one).
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({ "objects": [ )" + Sprite("In", "enemies/rat", 0, "[10.55, 0]") + "," +
                           Sprite("Out", "enemies/rat", 0, "[10.65, 0]") + R"(,
    { "name": "WideIn", "position": [11.5, 0], "scale": [3, 1], "children": [ )" +
                           Sprite("Part", "enemies/rat", 0) + R"( ] },
    { "name": "WideOut", "position": [11.7, 0], "scale": [3, 1], "children": [ )" +
                           Sprite("Part", "enemies/rat", 0) + R"( ] },
    { "name": "TurnedIn", "rotation": 90, "children": [ )" +
                           Sprite("Part", "enemies/rat", 0, "[0, 10.55]") + R"( ] },
    { "name": "TurnedOut", "rotation": 90, "children": [ )" +
                           Sprite("Part", "enemies/rat", 0, "[0, 10.65]") + R"( ] },
    { "name": "PulsedIn", "position": [11.5, 0], "components": [
      { "type": "SpriteRenderer", "sprite": "enemies/rat" },
      { "type": "Animator", "play": "Pulse", "clips": { "Pulse": { "duration": 10, "scale": [[0, [3, 1]]] } } } ] },
    { "name": "PulsedOut", "position": [11.7, 0], "components": [
      { "type": "SpriteRenderer", "sprite": "enemies/rat" },
      { "type": "Animator", "play": "Pulse", "clips": { "Pulse": { "duration": 10, "scale": [[0, [3, 1]]] } } } ] },
    )" + Sprite("JustAbove", "enemies/rat", 0, "[0, 6.35]") +
                           "," + Sprite("FarAbove", "enemies/rat", 0, "[0, 6.5]") + " ] }"));
  struct Case {
    const char* name;
    bool drawn;
  };
  for (Case c : {Case{"In", true},
                 {"Out", false},
                 {"WideIn", true},
                 {"WideOut", false},
                 {"TurnedIn", true},
                 {"TurnedOut", false},
                 {"PulsedIn", true},
                 {"PulsedOut", false},
                 {"JustAbove", true},
                 {"FarAbove", false}}) {
    SCOPED_TRACE(c.name);
    for (SceneObject* root : sim->SceneRoots()) root->SetActive(root->Name() == c.name);
    sim.Frames(1);
    EXPECT_EQ(Render(sim).LastDrawCalls(), c.drawn ? 1 : 0);
  }
}

TEST(RenderSystem, DebugLinesShowOnlyWithTheOverlayAndExpireOnGameTime) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({ "objects": [] })"));
  DebugDraw::Line({0, 0}, {1, 1}, Color::Red(), 0.5f);
  DebugDraw::Line({0, 0}, {-1, 1}, Color::Red(), 0);
  sim.Frames(1);
  EXPECT_EQ(Render(sim).LastDrawCalls(), 0);    // overlay off: not drawn
  EXPECT_EQ(Render(sim).DebugLineCount(), 1u);  // the one-frame line has had its frame

  sim.Key(Key::F3);
  ASSERT_TRUE(Render(sim).DevelopmentOverlay());
  // The half-second line, the overlay's backdrop and its text.
  EXPECT_EQ(Render(sim).LastDrawCalls(), 3);
  sim.Seconds(0.5f);
  EXPECT_EQ(Render(sim).DebugLineCount(), 0u);
  EXPECT_EQ(Render(sim).LastDrawCalls(), 2);

  // Paused game time: a line waits.
  sim->time.timeScale = 0;
  DebugDraw::Line({0, 0}, {2, 0}, Color::Green(), 0.1f);
  sim.Frames(30);
  EXPECT_EQ(Render(sim).DebugLineCount(), 1u);
  sim.Key(Key::F3);
  EXPECT_FALSE(Render(sim).DevelopmentOverlay());
}

TEST(RenderSystem, TheOverlayTextIsRenderedAFewTimesASecondNotEveryFrame) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({ "objects": [] })"));
  Render(sim).SetDevelopmentOverlay(true);
  sim.Frames(120);  // two seconds
  int renders = Null(sim).GetCounts().textRenders;
  EXPECT_GE(renders, 1);
  EXPECT_LE(renders, 9);
  EXPECT_LE(Null(sim).LiveTextures(), 1);  // each new text released the old one
}

// Drawables switched off and on by another's Draw: one that leaves is not drawn from then on, one that
// joins is drawn from the next frame on, wherever they stand in the list.
TEST(RenderSystem, DrawablesThatLeaveOrJoinDuringTheDrawingAreDrawnFromThenOn) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({ "objects": [
    { "name": "A", "components": [ { "type": "ScreenProbe", "order": 0 } ] },
    { "name": "B", "components": [ { "type": "ScreenProbe", "order": 1 } ] },
    { "name": "C", "components": [ { "type": "ScreenProbe", "order": 2 } ] },
    { "name": "D", "components": [ { "type": "ScreenProbe", "order": 3 } ] } ] })"));
  auto probe = [&](const char* name) { return sim.Find(name)->GetComponent<ScreenProbe>(); };
  ScreenProbe *a = probe("A"), *b = probe("B"), *c = probe("C"), *d = probe("D");
  d->SetEnabled(false);
  sim.Frames(1);
  // A takes the next one out and brings the last one in; then C takes A, drawn before it, out.
  a->whileDrawn = [&] {
    if (a->draws > 2) return;
    b->SetEnabled(false);
    d->SetEnabled(true);
  };
  sim.Frames(1);
  EXPECT_EQ(Names(Render(sim).ScreenDrawList()), (std::vector<std::string>{"A", "C", "D"}));
  c->whileDrawn = [&] { a->SetEnabled(false); };
  sim.Frames(2);
  EXPECT_EQ(Names(Render(sim).ScreenDrawList()), (std::vector<std::string>{"C", "D"}));
  EXPECT_EQ(std::vector<int>({a->draws, b->draws, c->draws, d->draws}), (std::vector<int>{3, 1, 4, 2}));
  for (Drawable* drawn : Render(sim).ScreenDrawList()) ASSERT_NE(drawn, nullptr);
}

TEST(RenderSystem, AFaultInADrawIsLoggedAndTheFrameGoesOn) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({ "objects": [
    { "name": "Broken", "components": [ { "type": "ScreenProbe", "order": 0, "throwInDraw": true } ] },
    { "name": "Fine", "components": [ { "type": "ScreenProbe", "order": 1 } ] } ] })"));
  sim.Frames(2);
  EXPECT_TRUE(sim.Log().Has("Broken: ScreenProbe.Draw failed: paint ran out"));
  EXPECT_EQ(Render(sim).LastDrawCalls(), 1);
}

TEST(RenderSystem, ClearsWithTheMainCamerasBackground) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({ "objects": [
    { "name": "Main Camera", "components": [ { "type": "Camera", "backgroundColor": "#204060" } ] } ] })"));
  sim.Frames(1);
  EXPECT_NEAR(Null(sim).LastClear().b, 0x60 / 255.0f, 1e-4f);
}

TEST(SpriteRenderer, IsPlacedThroughTheCameraAtItsSizeAndScale) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({ "objects": [
    { "name": "Cam", "position": [2, 1, -10], "components": [ { "type": "Camera", "size": 2.7 } ] },
    { "name": "Base", "position": [3, 1], "scale": [-2, 1],
      "components": [ { "type": "SpriteRenderer", "sprite": "buildings/base", "size": [1.8, 0.9] } ] } ] })"));
  sim.Frames(1);
  auto* sprite = sim.Find("Base")->GetComponent<SpriteRenderer>();
  DrawContext context{Render(sim).Backend(), Render(sim), Camera::Main()};
  // Size 2.7: 200 pixels a unit; one unit right of the camera's centre.
  Rect r = sprite->ScreenRect(context);
  EXPECT_FLOAT_EQ(r.w, 1.8f * 2 * 200);
  EXPECT_FLOAT_EQ(r.h, 0.9f * 200);
  EXPECT_FLOAT_EQ(r.x + r.w / 2, 960 + 200);
  EXPECT_FLOAT_EQ(r.y + r.h / 2, 540);
}

TEST(RenderSystem, AChangeOfOrderAloneReordersTheNextFrameInBothLayers) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({ "objects": [
    { "name": "Low", "components": [ { "type": "ScreenProbe", "order": 1 } ] },
    { "name": "High", "components": [ { "type": "ScreenProbe", "order": 2 } ] },
    )" + Sprite("A", "enemies/rat", 1) +
                           "," + Sprite("B", "enemies/rat", 2) + "," + Sprite("C", "enemies/rat", 3) +
                           " ] }"));
  sim.Frames(3);
  ASSERT_EQ(Names(Render(sim).WorldDrawList()), (std::vector<std::string>{"A", "B", "C"}));
  // Nothing comes or goes: only the orders change, one frame apart, and back to the same value once.
  sim.Find("A")->GetComponent<SpriteRenderer>()->sortingOrder = 5;
  sim.Frames(1);
  EXPECT_EQ(Names(Render(sim).WorldDrawList()), (std::vector<std::string>{"B", "C", "A"}));
  sim.Find("C")->GetComponent<SpriteRenderer>()->sortingOrder = 0;
  sim.Find("B")->GetComponent<SpriteRenderer>()->sortingOrder = 2;
  sim.Frames(1);
  EXPECT_EQ(Names(Render(sim).WorldDrawList()), (std::vector<std::string>{"C", "B", "A"}));
  EXPECT_EQ(Names(Render(sim).ScreenDrawList()), (std::vector<std::string>{"Low", "High"}));
  sim.Find("Low")->GetComponent<ScreenProbe>()->sortingOrder = 3;
  sim.Frames(1);
  EXPECT_EQ(Names(Render(sim).ScreenDrawList()), (std::vector<std::string>{"High", "Low"}));
  // A copy of another drawable's order is a change like any other.
  sim.Find("High")->GetComponent<ScreenProbe>()->sortingOrder =
      sim.Find("A")->GetComponent<SpriteRenderer>()->sortingOrder;
  sim.Frames(1);
  EXPECT_EQ(Names(Render(sim).ScreenDrawList()), (std::vector<std::string>{"Low", "High"}));
}

TEST(RenderSystem, TheDrawingPlacesAPointWhereTheCameraDoes) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({ "objects": [
    { "name": "Cam", "position": [2.5, -1.25, -10], "components": [ { "type": "Camera", "size": 3.3 } ] } ] })"));
  sim.Frames(1);
  const Camera* camera = Camera::Main();
  ASSERT_NE(camera, nullptr);
  DrawContext withCamera{Render(sim).Backend(), Render(sim), camera};
  DrawContext withoutCamera{Render(sim).Backend(), Render(sim), nullptr};
  EXPECT_EQ(withCamera.PixelsPerUnit(), camera->PixelsPerUnit());
  EXPECT_EQ(withoutCamera.PixelsPerUnit(), Camera::DefaultPixelsPerUnit());
  for (Vec3 p : {Vec3{0, 0, 0}, Vec3{2.5f, -1.25f, 1}, Vec3{-7.3f, 4.1f, 0}, Vec3{123.456f, -0.001f, 2}}) {
    SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
    // To the bit: a sprite and a query about it must agree on the pixel.
    EXPECT_EQ(withCamera.WorldToScreen(p).x, camera->WorldToScreenPoint(p).x);
    EXPECT_EQ(withCamera.WorldToScreen(p).y, camera->WorldToScreenPoint(p).y);
    EXPECT_EQ(withoutCamera.WorldToScreen(p).x, Camera::DefaultWorldToScreen(p).x);
    EXPECT_EQ(withoutCamera.WorldToScreen(p).y, Camera::DefaultWorldToScreen(p).y);
  }
  EXPECT_NE(withCamera.WorldToScreen({1, 1, 0}).x, withoutCamera.WorldToScreen({1, 1, 0}).x);
}

}  // namespace sw
