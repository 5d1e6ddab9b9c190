// --size WxH: the screen's size from the command line, checked before anything runs, and a headless
// picture of exactly that size showing the game's picture as such a screen shows it (letterboxed today).
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Screen.h"
#include "engine/platform/sdl/App.h"
#include "support/TempDataFolder.h"

namespace sw {
namespace {

std::optional<AppOptions> Parse(std::vector<const char*> args, std::string& error) {
  args.insert(args.begin(), "stormward");
  return App::ParseCommandLine(int(args.size()), args.data(), error);
}

TEST(ScreenSize, TheOptionTakesTwoSidesWithinBoundsAndRefusesAnythingElseByName) {
  struct Good {
    const char* text;
    int width, height;
  } good[] = {{"2400x1080", 2400, 1080}, {"1080X2400", 1080, 2400}, {"320x8192", 320, 8192}};
  for (const Good& g : good) {
    std::string error;
    auto o = Parse({"--size", g.text}, error);
    ASSERT_TRUE(o) << g.text << ": " << error;
    EXPECT_EQ(o->width, g.width) << g.text;
    EXPECT_EQ(o->height, g.height) << g.text;
  }
  for (const char* bad : {"2400", "2400x", "x1080", "319x1080", "2400x8193", "-2400x1080", "2400x1080x2",
                          "wide x tall", "2400 x 1080", ""}) {
    std::string error;
    EXPECT_FALSE(Parse({"--size", bad}, error)) << bad;
    EXPECT_NE(error.find("--size needs WIDTHxHEIGHT in pixels, each from 320 to 8192"), std::string::npos)
        << bad << ": " << error;
  }
  std::string error;
  EXPECT_FALSE(Parse({"--size"}, error));
  EXPECT_EQ(error, "--size needs a value");
  const char* argv[] = {"stormward", "--size", "100x100", "--frames", "1"};
  Log::SetEcho(false);
  EXPECT_EQ(App::Main(5, argv), App::kExitUsage);
  Log::SetEcho(true);
  EXPECT_NE(std::string(App::Usage()).find("--size WxH"), std::string::npos);
}

TEST(ScreenSize, AHeadlessPictureHasTheScreensSizeAndTheGameFillsIt) {
  TempDataFolder folder;
  std::string assets = Files::Join(folder.Path(), "assets");
  std::filesystem::create_directories(assets + "/sprites/ui");
  std::filesystem::create_directories(assets + "/scenes");
  std::filesystem::copy_file(std::string(STORMWARD_ASSETS_DIR) + "/sprites/ui/white.svg",
                             assets + "/sprites/ui/white.svg");
  std::ofstream(assets + "/scenes/Probe.json") << R"({ "objects": [
    { "name": "Cam", "components": [ { "type": "Camera", "backgroundColor": "#2040ff" } ] },
    { "name": "Block", "components": [
      { "type": "SpriteRenderer", "sprite": "ui/white", "size": [4, 4], "color": "#ff8000" } ] } ] })";
  const char* oldAssets = std::getenv("STORMWARD_ASSETS_DIR");
  std::string keep = oldAssets ? oldAssets : "";
  setenv("STORMWARD_ASSETS_DIR", assets.c_str(), 1);

  struct Point {
    int x, y;
    std::array<int, 3> rgb;
  };
  struct Case {
    int width, height;
    std::vector<Point> points;
  } cases[] = {
      // A wide phone: the picture fills it (2400 × 1080 logical pixels), the camera's colour out to the sides.
      {2400, 1080, {{1200, 540, {255, 128, 0}}, {1200 + 210, 540, {32, 64, 255}}, {100, 540, {32, 64, 255}}}},
      // Held upright: 1920 logical pixels across, so the block is drawn at 0.5625 (225 px); no bars above
      // or below.
      {1080, 2400, {{540, 1200, {255, 128, 0}}, {540 + 150, 1200, {32, 64, 255}}, {540, 300, {32, 64, 255}}}},
  };
  for (const Case& c : cases) {
    AppOptions o;
    o.dataDir = Files::Join(folder.Path(), "data");
    o.scene = "Probe";
    o.frames = 2;
    o.width = c.width;
    o.height = c.height;
    o.screenshot = Files::Join(folder.Path(), "shot.png");
    Log::SetEcho(false);
    EXPECT_EQ(App::Run(o), 0);
    Log::SetEcho(true);
    EXPECT_EQ(Screen::DisplayWidth(), c.width);
    EXPECT_EQ(Screen::DisplayHeight(), c.height);
    SDL_Surface* shot = IMG_Load(o.screenshot.c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    EXPECT_EQ(shot->w, c.width);
    EXPECT_EQ(shot->h, c.height);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
    for (const Point& p : c.points) {
      Uint8 rgb[3], a;
      SDL_GetRGBA(static_cast<Uint32*>(argb->pixels)[p.y * argb->pitch / 4 + p.x], argb->format, &rgb[0],
                  &rgb[1], &rgb[2], &a);
      for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(rgb[k], p.rgb[size_t(k)], 2) << c.width << "x" << c.height << " at " << p.x << "," << p.y;
    }
    SDL_FreeSurface(argb);
    SDL_FreeSurface(shot);
  }
  if (oldAssets)
    setenv("STORMWARD_ASSETS_DIR", keep.c_str(), 1);
  else
    unsetenv("STORMWARD_ASSETS_DIR");
}

}  // namespace
}  // namespace sw
