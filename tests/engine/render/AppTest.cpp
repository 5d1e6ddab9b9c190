// The application layer headlessly: the command line and what a wrong one ends with, the data folder,
// SDL events into the input snapshot (through a letterboxed renderer on SDL's dummy video driver), whole
// headless runs with a screenshot in each format, and unpacking assets from a package.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Component.h"
#include "engine/data/Declaration.h"
#include "engine/platform/Files.h"
#include "engine/platform/Screen.h"
#include "engine/platform/sdl/App.h"
#include "engine/platform/sdl/AssetUnpacker.h"
#include "engine/platform/sdl/SdlEvents.h"
#include "support/Sim.h"
#include "support/TempDataFolder.h"

namespace sw {
namespace {

std::optional<AppOptions> Parse(std::vector<const char*> args, std::string* error = nullptr) {
  args.insert(args.begin(), "stormward");
  std::string e;
  auto o = App::ParseCommandLine(int(args.size()), args.data(), e);
  if (error) *error = e;
  return o;
}

void WriteFile(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Sets (or, with nothing, unsets) an environment variable and restores it when it goes.
struct EnvScope {
  std::string name;
  std::optional<std::string> old;
  EnvScope(std::string n, const std::optional<std::string>& value) : name(std::move(n)) {
    if (const char* v = std::getenv(name.c_str())) old = v;
    if (value)
      setenv(name.c_str(), value->c_str(), 1);
    else
      unsetenv(name.c_str());
  }
  ~EnvScope() {
    if (old)
      setenv(name.c_str(), old->c_str(), 1);
    else
      unsetenv(name.c_str());
  }
};

// Ends the run after its first frame: a windowed run that should have been refused ends instead of
// playing on.
class QuitAtOnce : public Component {
 public:
  void OnFrame() override { Screen::Quit(); }
};
SW_COMPONENT(QuitAtOnce)

}  // namespace

TEST(App, ReadsTheCommandLine) {
  auto o = Parse({"--windowed", "--data-dir", "/tmp/x", "--scene", "LevelOne", "--seed", "42", "--mute",
                  "--frames", "120", "--screenshot", "out.png", "--dev"});
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->windowed);
  EXPECT_EQ(o->dataDir, "/tmp/x");
  EXPECT_EQ(o->scene, "LevelOne");
  EXPECT_EQ(o->seed, 42u);
  EXPECT_TRUE(o->mute);
  EXPECT_EQ(o->frames, 120);
  EXPECT_EQ(o->screenshot, "out.png");
  EXPECT_TRUE(o->dev);

  auto defaults = Parse({});
  ASSERT_TRUE(defaults);
  EXPECT_FALSE(defaults->windowed);
  EXPECT_EQ(defaults->scene, "TitleScene");
  EXPECT_FALSE(defaults->seed);
  EXPECT_EQ(defaults->frames, 0);
}

TEST(App, RefusesWhatItDoesNotKnow) {
  struct Case {
    std::vector<const char*> args;
    const char* error;
  } cases[] = {
      {{"--fullscreen"}, "unknown option \"--fullscreen\""},
      {{"--scene"}, "--scene needs a value"},
      {{"--scene", ""}, "--scene needs a value"},
      {{"--seed", "-3"}, "--seed needs a whole number"},
      {{"--seed", "99999999999"}, "--seed needs a whole number"},
      {{"--frames", "0"}, "--frames needs a whole number above 0"},
      {{"--frames", "12x"}, "--frames needs a whole number above 0"},
      {{"--screenshot", "a.png"}, "--screenshot needs --frames"},
      {{"--frames", "1", "--screenshot", "a.bmp"}, "--screenshot writes .png or .jpg"},
      {{"--frames", "1", "--screenshot", "png"}, "--screenshot writes .png or .jpg"},
  };
  for (auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Parse(c.args, &error)) << c.args[0];
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(App, AcceptsScreenshotsByExtensionInAnyCase) {
  for (const char* name : {"a.png", "dir.d/a.PNG", "a.jpg", "a.JPEG", "/tmp/a.jpeg"})
    EXPECT_TRUE(Parse({"--frames", "1", "--screenshot", name})) << name;
}

// What the executable does with a command line it cannot follow: a wrong one ends with kExitUsage
// before anything runs, a run with no display to show it with 1; each says why.
TEST(App, AWrongCommandLineOrNoDisplayEndsAtOnceWithItsReason) {
  TempDataFolder folder;
  const std::string file = Files::Join(folder.Path(), "a-file"), data = Files::Join(folder.Path(), "data");
  WriteFile(file, "not a folder");
  const std::string assets = Files::Join(folder.Path(), "assets");
  WriteFile(assets + "/scenes/Quits.json",
            R"({"objects": [{"name": "Q", "components": [{"type": "QuitAtOnce"}]}]})");
  EnvScope assetsEnv("STORMWARD_ASSETS_DIR", assets);
  const std::string missingFolder = Files::Join(folder.Path(), "missing/shot.png");
  const std::string noWindow = "No window could be opened";
  const std::string headlessHint = "--frames N --screenshot FILE";
  struct Case {
    std::vector<std::string> args;
    std::vector<std::pair<const char*, std::optional<std::string>>> env;
    int exitCode;
    std::vector<std::string> messages;
  } cases[] = {
      {{"--bogus"}, {}, App::kExitUsage, {"unknown option \"--bogus\"", "--help"}},
      {{"--frames", "1", "--screenshot", "shot.gif"}, {}, App::kExitUsage, {"writes .png or .jpg"}},
      {{"--data-dir", data, "--scene", "NoSuchScene", "--frames", "1"},
       {},
       App::kExitUsage,
       {"--scene NoSuchScene: there is no such scene", "(there are: Quits)"}},
      {{"--data-dir", file, "--frames", "1"},
       {},
       App::kExitUsage,
       {"data folder " + file, "is a file, not a folder"}},
      {{"--frames", "1"},
       {{"STORMWARD_DATA_DIR", file}},
       App::kExitUsage,
       {"(STORMWARD_DATA_DIR) is a file"}},
      {{"--data-dir", Files::Join(file, "below"), "--frames", "1"},
       {},
       App::kExitUsage,
       {"could not be made"}},
      {{"--data-dir", data, "--frames", "1", "--screenshot", missingFolder},
       {},
       App::kExitUsage,
       {"there is no folder " + Files::Join(folder.Path(), "missing")}},
      // SDL falls back to a driver that shows nothing: the game must not play to nobody.
      {{"--data-dir", data, "--scene", "Quits", "--mute"},
       {{"SDL_VIDEODRIVER", "dummy"}},
       1,
       {noWindow, "\"dummy\"", headlessHint}},
      // No X display for the X driver: SDL does not start its video at all.
      {{"--data-dir", data, "--scene", "Quits", "--mute", "--windowed"},
       {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", std::nullopt}},
       1,
       {noWindow, headlessHint}},
  };
  Log::SetEcho(false);
  for (auto& c : cases) {
    std::vector<std::unique_ptr<EnvScope>> env;
    for (auto& [name, value] : c.env) env.push_back(std::make_unique<EnvScope>(name, value));
    std::vector<const char*> argv{"stormward"};
    for (auto& a : c.args) argv.push_back(a.c_str());
    std::string line;
    for (auto& a : c.args) line += a + " ";
    Log::Captured().Clear();
    EXPECT_EQ(App::Main(int(argv.size()), argv.data()), c.exitCode) << line;
    for (auto& m : c.messages) EXPECT_TRUE(Log::Captured().Has(LogLevel::Error, m)) << line << "lacks: " << m;
  }
  Log::SetEcho(true);
}

TEST(App, TheDataFolderComesFromTheOptionThenTheEnvironmentThenSdl) {
  AppOptions o;
  {
    EnvScope env("STORMWARD_DATA_DIR", "/tmp/from-env");
    EXPECT_EQ(App::ChooseDataFolder(o), "/tmp/from-env");
    o.dataDir = "/tmp/from-option";
    EXPECT_EQ(App::ChooseDataFolder(o), "/tmp/from-option");
  }
  o.dataDir.clear();
  EnvScope noEnv("STORMWARD_DATA_DIR", "");
  EXPECT_NE(App::ChooseDataFolder(o).find("Stormward"), std::string::npos);
}

TEST(SdlEvents, MapsKeysAndTheBackButtonToEscape) {
  struct Case {
    SDL_Keycode sdl;
    Key key;
  } cases[] = {{SDLK_AC_BACK, Key::Escape},
               {SDLK_ESCAPE, Key::Escape},
               {SDLK_F3, Key::F3},
               {SDLK_a, Key::A},
               {SDLK_z, Key::Z},
               {SDLK_9, Key::Num9},
               {SDLK_RETURN, Key::Enter},
               {SDLK_CAPSLOCK, Key::Unknown}};
  for (auto c : cases) EXPECT_EQ(SdlEvents::KeyOf(c.sdl), c.key) << c.sdl;
}

TEST(SdlEvents, EachPressReachesTheGameOnce) {
  Sim sim;
  Input& input = sim.GetInput();
  SDL_Event e{};
  // A tap: SDL reports the finger, then a mouse motion and press it made from it.
  e.type = SDL_FINGERDOWN;
  e.tfinger.touchId = 3;
  e.tfinger.fingerId = 1;
  e.tfinger.x = 0.25f;
  e.tfinger.y = 0.5f;
  SdlEvents::Feed(e, input);
  e = {};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = SDL_TOUCH_MOUSEID;
  e.motion.x = 480;
  e.motion.y = 540;
  SdlEvents::Feed(e, input);
  e = {};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.which = SDL_TOUCH_MOUSEID;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 480;
  e.button.y = 540;
  SdlEvents::Feed(e, input);
  EXPECT_EQ(input.TouchCount(), 1);
  EXPECT_FALSE(input.GetMouseButtonDown(0));
  EXPECT_EQ(input.MousePosition(), (Vec2{480, 540}));  // the pointer follows the finger

  // A click of a real mouse, and the touch SDL made from it.
  sim.Frames(1);
  e = {};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.which = 0;
  e.button.button = SDL_BUTTON_RIGHT;
  SdlEvents::Feed(e, input);
  e = {};
  e.type = SDL_FINGERDOWN;
  e.tfinger.touchId = SDL_MOUSE_TOUCHID;
  e.tfinger.fingerId = 9;
  SdlEvents::Feed(e, input);
  EXPECT_TRUE(input.GetMouseButtonDown(1));
  EXPECT_EQ(input.TouchCount(), 1);  // still only the first finger
}

TEST(SdlEvents, PointersArriveInLogicalPixelsThroughTheLetterbox) {
  ASSERT_EQ(SDL_VideoInit("dummy"), 0) << SDL_GetError();
  // A square window: the 16:9 picture fills its width, with bars above and below.
  SDL_Window* window = SDL_CreateWindow("t", 0, 0, 1000, 1000, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  SDL_RenderSetLogicalSize(renderer, 1920, 1080);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

  const float top = (1000 - 562.5f) / 2 / 1000;  // the bar's share of the window's height
  auto finger = [&](Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 7;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.windowID = SDL_GetWindowID(window);
    SDL_PushEvent(&e);
  };
  finger(SDL_FINGERDOWN, 0.5f, top + 0.5625f / 4);  // a quarter down the picture
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  click.button.state = SDL_PRESSED;
  click.button.windowID = SDL_GetWindowID(window);
  click.button.x = 250;
  click.button.y = 500;
  SDL_PushEvent(&click);

  Sim sim;
  Input& input = sim.GetInput();
  SDL_Event e;
  while (SDL_PollEvent(&e)) EXPECT_FALSE(SdlEvents::Feed(e, input));
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_NEAR(input.GetTouch(0).position.x, 960, 2);
  EXPECT_NEAR(input.GetTouch(0).position.y, 270, 2);
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_NEAR(input.MousePosition().x, 480, 2);
  EXPECT_NEAR(input.MousePosition().y, 540, 2);

  // A touch on the bar lands on the picture's edge.
  finger(SDL_FINGERMOTION, 0.5f, 0.05f);
  while (SDL_PollEvent(&e)) SdlEvents::Feed(e, input);
  EXPECT_NEAR(input.GetTouch(0).position.y, 0, 1);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_TRUE(SdlEvents::Feed(quit, input));
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_VideoQuit();
}

TEST(App, AHeadlessRunWritesTheLastFrameInTheFormatOfItsNameAndLogsInTheDataFolder) {
  TempDataFolder folder;
  std::string assets = Files::Join(folder.Path(), "assets");
  std::filesystem::create_directories(assets + "/sprites/ui");
  std::filesystem::copy_file(std::string(STORMWARD_ASSETS_DIR) + "/sprites/ui/white.svg",
                             assets + "/sprites/ui/white.svg");
  // No bootstrap in this assets folder: the first scene loads directly.
  WriteFile(assets + "/scenes/Probe.json", R"({ "objects": [
    { "name": "Cam", "components": [ { "type": "Camera", "backgroundColor": "#000000" } ] },
    { "name": "Block", "components": [
      { "type": "SpriteRenderer", "sprite": "ui/white", "size": [4, 4], "color": "#ff8000" } ] } ] })");
  EnvScope env("STORMWARD_ASSETS_DIR", assets);

  struct Case {
    const char* file;
    std::string magic;  // the format's first bytes: SDL_image would load either format under any name
    int tolerance;      // JPEG is lossy
  } cases[] = {{"shot.png", "\x89PNG", 0}, {"shot.JPG", "\xFF\xD8\xFF", 6}};
  for (const auto& c : cases) {
    AppOptions o;
    o.dataDir = Files::Join(folder.Path(), "data");
    o.scene = "Probe";
    o.frames = 3;
    o.screenshot = Files::Join(folder.Path(), c.file);
    Log::SetEcho(false);
    EXPECT_EQ(App::Run(o), 0) << c.file;
    Log::SetEcho(true);

    auto bytes = Files::ReadText(o.screenshot);
    ASSERT_TRUE(bytes) << c.file;
    EXPECT_EQ(bytes->substr(0, c.magic.size()), c.magic) << c.file;
    SDL_Surface* shot = IMG_Load(o.screenshot.c_str());
    ASSERT_NE(shot, nullptr) << c.file << ": " << IMG_GetError();
    EXPECT_EQ(shot->w, 1920);
    EXPECT_EQ(shot->h, 1080);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
    auto near = [&](int x, int y, std::array<int, 3> expected) {
      Uint8 rgb[3], a;
      SDL_GetRGBA(static_cast<Uint32*>(argb->pixels)[y * argb->pitch / 4 + x], argb->format, &rgb[0], &rgb[1],
                  &rgb[2], &a);
      for (int k = 0; k < 3; ++k)
        if (std::abs(rgb[k] - expected[k]) > c.tolerance) return false;
      return true;
    };
    EXPECT_TRUE(near(960, 540, {255, 128, 0})) << c.file;  // the block, 400 px square in the middle
    EXPECT_TRUE(near(960 + 210, 540, {0, 0, 0})) << c.file;
    SDL_FreeSurface(argb);
    SDL_FreeSurface(shot);
  }

  auto log = Files::ReadText(Files::Join(folder.Path(), "data/stormward.log"));
  ASSERT_TRUE(log);
  EXPECT_NE(log->find("No bootstrap scene yet: loading \"Probe\" directly"), std::string::npos);
  EXPECT_EQ(App::FirstScene(), "Probe");
}

TEST(AssetUnpacker, CopiesTheListedFilesOnceUntilTheManifestChanges) {
  TempDataFolder folder;
  std::string package = Files::Join(folder.Path(), "apk"), target = Files::Join(folder.Path(), "unpacked");
  WriteFile(package + "/scenes/A.json", "{\"objects\": []}");
  WriteFile(package + "/sprites/ui/b.svg", "<svg/>");
  WriteFile(package + "/manifest.txt",
            "# made by cmake\n111 scenes/A.json\n222 sprites/ui/b.svg\n333 ../escape.txt\n");
  Log::SetEcho(false);
  ASSERT_TRUE(AssetUnpacker::Unpack(package, "manifest.txt", target));
  EXPECT_EQ(Files::ReadText(target + "/scenes/A.json"), "{\"objects\": []}");
  EXPECT_EQ(Files::ReadText(target + "/sprites/ui/b.svg"), "<svg/>");
  EXPECT_TRUE(Log::Captured().Has("outside the assets: ../escape.txt"));

  // The same manifest: nothing is copied again.
  WriteFile(target + "/scenes/A.json", "changed here");
  ASSERT_TRUE(AssetUnpacker::Unpack(package, "manifest.txt", target));
  EXPECT_EQ(Files::ReadText(target + "/scenes/A.json"), "changed here");
  // A new manifest (an update of the game): copied again.
  WriteFile(package + "/manifest.txt", "112 scenes/A.json\n222 sprites/ui/b.svg\n");
  ASSERT_TRUE(AssetUnpacker::Unpack(package, "manifest.txt", target));
  EXPECT_EQ(Files::ReadText(target + "/scenes/A.json"), "{\"objects\": []}");

  // A package that lacks a listed file fails and copies again next time.
  WriteFile(package + "/manifest.txt", "113 scenes/Missing.json\n");
  EXPECT_FALSE(AssetUnpacker::Unpack(package, "manifest.txt", target));
  EXPECT_FALSE(AssetUnpacker::Unpack(Files::Join(folder.Path(), "nothing"), "manifest.txt", target));
  Log::SetEcho(true);
}

}  // namespace sw
