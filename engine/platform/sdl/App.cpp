#include "engine/platform/sdl/App.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <random>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/sdl/SdlMixerAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/RunStatics.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/platform/Screen.h"
#include "engine/platform/sdl/AssetUnpacker.h"
#include "engine/platform/sdl/SdlEvents.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sdl/SdlRenderBackend.h"

namespace sw {
namespace {

AppOptions& CurrentOptions() {
  static AppOptions options;
  return options;
}

template <class N>
bool ParseNumber(const char* text, N& out) {
  const char* end = text + std::char_traits<char>::length(text);
  auto [ptr, ec] = std::from_chars(text, end, out);
  return ec == std::errc() && ptr == end && ptr != text;
}

// The window and its renderer; the world (and the backend that draws with the renderer) goes first.
struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool vsync = false;
  ~Window() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
  }
};

struct Size {
  int width, height;
};

// The picture's own size: a window starts at it (the default resolution setting asks for it too).
constexpr Size kPictureSize{int(Screen::kReferenceWidth), int(Screen::kReferenceHeight)};

// Full screen starts at the desktop's size: where no window manager makes the window full screen (a bare
// X server), it is then still as big as SDL believes it is.
Size DesktopSize() {
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0 || mode.w <= 0 || mode.h <= 0) return kPictureSize;
  return {mode.w, mode.h};
}

// A window no bigger than the desktop's usable area, keeping its shape (1920 × 1080 on a smaller screen).
Size FitOnDesktop(Size asked) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0 || asked.width <= 0 ||
      asked.height <= 0)
    return asked;
  float scale = std::min({1.0f, float(usable.w) / float(asked.width), float(usable.h) / float(asked.height)});
  return {int(float(asked.width) * scale), int(float(asked.height) * scale)};
}

// Why nothing can be seen, and what to do instead.
void NoWindow(const std::string& why) {
  Log::Error("No window could be opened (" + why +
             "). Without a display, run headless: --frames N --screenshot FILE (.png or .jpg)");
}

// SDL falls back to these where it finds no display: they open "windows" that nobody sees.
bool ShowsNothing(const char* videoDriver) {
  std::string name = videoDriver ? videoDriver : "";
  return name == "offscreen" || name == "dummy" || name == "evdev";
}

enum class ImageFormat { Png, Jpeg };

// By the file's extension, in any case; nothing for an extension we do not write.
std::optional<ImageFormat> FormatOf(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  if (ext == ".png") return ImageFormat::Png;
  if (ext == ".jpg" || ext == ".jpeg") return ImageFormat::Jpeg;
  return std::nullopt;
}

bool SaveScreenshot(const SdlRenderBackend& picture, const std::string& path) {
  if (FormatOf(path) != ImageFormat::Jpeg) return picture.SavePng(path);
  // High quality: the screenshot is for looking at the picture, and it is written once.
  if (!picture.Surface() || IMG_SaveJPG(picture.Surface(), path.c_str(), 95) != 0) {
    Log::Error("No screenshot written to " + path + ": " + IMG_GetError());
    return false;
  }
  return true;
}

constexpr const char* kPerUserFolder = "the per-user folder";

// Where the data folder came from, for a message about it.
std::string DataFolderSource(const AppOptions& options) {
  if (!options.dataDir.empty()) return "--data-dir";
  if (const char* env = std::getenv("STORMWARD_DATA_DIR"); env && *env) return "STORMWARD_DATA_DIR";
  return kPerUserFolder;
}

// The scene names of the assets folder, for the message about one that is not there.
std::string SceneNames(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folder, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
    if (it->path().extension() == ".json") names.push_back(it->path().stem().string());
  std::sort(names.begin(), names.end());
  std::string list;
  for (const auto& n : names) list += (list.empty() ? "" : ", ") + n;
  return list.empty() ? "none" : list;
}

// A scene is named, never reached by a path: letters, digits, '_' and '-'.
bool IsSceneName(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '-';
  });
}

// Why `path` cannot be the data folder, or nothing when it is a folder (or, unless `make`, could be
// one: with `make`, a missing one is made). Asked with error codes: a name part too long or a folder on
// the way that may not be read is a reason to give, not an exception.
std::optional<std::string> DataFolderProblem(const std::string& path, bool make) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::file_status status = fs::status(path, ec);
  if (status.type() == fs::file_type::none) return "could not be made: " + ec.message();
  if (fs::exists(status)) {
    if (fs::is_directory(status)) return std::nullopt;
    return std::string("is a file, not a folder");
  }
  if (!make) {
    // It could be made when the nearest folder that is there on the way is one.
    for (fs::path up = fs::path(path).parent_path(); !up.empty() && up != up.root_path();
         up = up.parent_path()) {
      fs::file_status above = fs::status(up, ec);
      if (above.type() == fs::file_type::none) return "could not be made: " + ec.message();
      if (!fs::exists(above)) continue;
      if (fs::is_directory(above)) break;
      return "could not be made: " + std::make_error_code(std::errc::not_a_directory).message();
    }
    return std::nullopt;
  }
  fs::create_directories(path, ec);
  if (ec || !Files::IsFolder(path)) return "could not be made: " + (ec ? ec.message() : "it is not there");
  return std::nullopt;
}

// One game per data folder: an exclusive lock on `stormward.lock` in it while the game runs, which the
// system lets go of when the process ends, however it ends. A second game on the folder would sweep the
// first one's temporary files in the middle of its writes.
class DataFolderLock {
 public:
  enum class State { Taken, Busy, Failed };
  DataFolderLock() = default;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  // `note` gets the reason for Failed, or for a file system that has no locks (Taken, unlocked).
  State Take(const std::string& folder, std::string& note) {
    fd_ = ::open(Files::Join(folder, "stormward.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
      note = std::strerror(errno);
      return State::Failed;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return State::Taken;
    if (errno == EWOULDBLOCK) return State::Busy;
    note = std::string("the data folder cannot be locked (") + std::strerror(errno) +
           "): nothing keeps a second game from using it";
    return State::Taken;
  }

 private:
  int fd_ = -1;
};

// Wayland's client library prints an error of its own when SDL tries it without XDG_RUNTIME_DIR, where
// it cannot connect anyway (a run with no display at all, say): leave it out of SDL's video drivers
// then. SDL_VIDEODRIVER, when set, still decides.
void SkipWaylandWhereItCannotConnect() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const char* display = std::getenv("WAYLAND_DISPLAY");
  if ((runtime && runtime[0] == '/') || (display && display[0] == '/') || std::getenv("WAYLAND_SOCKET"))
    return;
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
    if (std::string name = SDL_GetVideoDriver(i); name != "wayland")
      drivers += (drivers.empty() ? "" : ",") + name;
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_DEFAULT);
}

// `given`: --size, a window of exactly that size (0 × 0: none given).
bool OpenWindow(Window& w, bool windowed, Size given) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // SDL's software renderer would otherwise show its picture through a GL texture, loading a whole GL
  // driver (some 85 MB with a software GL) to copy one image a frame; the window system's own path will do.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  const bool sized = given.width > 0 && given.height > 0;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                 (windowed || sized ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  Size size = sized ? given : windowed ? FitOnDesktop(kPictureSize) : DesktopSize();
  w.window = SDL_CreateWindow("Stormward", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                              size.height, flags);
  if (!w.window) {
    NoWindow(SDL_GetError());
    return false;
  }
  w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!w.renderer) w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
  if (!w.renderer) {
    Log::Error(std::string("No renderer for the window: ") + SDL_GetError());
    return false;
  }
  SdlRenderBackend::FitPicture(w.renderer);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(w.renderer, &info);
  // The software renderer says vsync when asked, but its present (without a GL texture) does not wait.
  w.vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
  Log::Info(std::string("Drawing with SDL's ") + info.name + " renderer" + (w.vsync ? ", vsync" : ""));
  return true;
}

// The folder the world reads its assets from: the build's, or $STORMWARD_ASSETS_DIR (as World picks
// it); on Android the copy UnpackAssets makes in the internal storage.
std::string AssetsFolder() {
#ifdef __ANDROID__
  const char* internal = SDL_AndroidGetInternalStoragePath();
  if (!internal) {
    Log::Error(std::string("No internal storage for the assets: ") + SDL_GetError());
    return "";
  }
  return Files::Join(internal, "assets");
#else
  if (const char* env = std::getenv("STORMWARD_ASSETS_DIR"); env && *env) return env;
  return STORMWARD_ASSETS_DIR;
#endif
}

// Android: scenes and text are read as plain files, which an APK's assets are not: copy them out once.
void UnpackAssets([[maybe_unused]] const std::string& target) {
#ifdef __ANDROID__
  if (!target.empty() && !AssetUnpacker::Unpack("", "asset-manifest.txt", target))
    Log::Error("The game's assets could not be unpacked; it starts without them");
#endif
}

// The one place the sound device is chosen: SDL_mixer for a real run; --mute and runs without a window
// keep the audio system's recording device, which plays nothing.
void ChooseAudioDevice(World& world, const AppOptions& options) {
  auto* audio = world.TryGet<AudioSystem>();
  if (!audio || options.mute || options.frames > 0) return;
  audio->SetDevice(std::make_unique<SdlMixerAudioDevice>());
}

}  // namespace

const char* App::Usage() {
  return "Usage: stormward [options]\n"
         "Full screen at the desktop's size, the picture filling it at any shape, unless --windowed.\n"
         "  --windowed          a window instead of full screen, of the game's resolution setting\n"
         "                      (1920 x 1080, or 1280 x 720 for low), made smaller to fit the desktop\n"
         "  --size WxH          the screen's size in pixels, each side 320 to 8192 (2400x1080: a\n"
         "                      phone): a window of exactly that size, or with --frames the picture's\n"
         "  --data-dir DIR      the folder for saves, preferences and the log\n"
         "                      (default: $STORMWARD_DATA_DIR, else the per-user folder)\n"
         "  --scene NAME        the first scene after the bootstrap (default: TitleScene)\n"
         "  --seed N            seed of the random numbers, to repeat a run\n"
         "  --mute              no sound\n"
         "  --frames N          run N frames of 1/60 s without a window (no display needed), then quit\n"
         "  --screenshot FILE   with --frames: write the last frame, 1920 x 1080 or --size, as FILE\n"
         "                      (PNG for .png, JPEG for .jpg or .jpeg)\n"
         "  --dev               start with the development overlay on (F3 toggles it)\n"
         "  --save-stress       for tests only: save settings, progress, stars and cards every\n"
         "                      frame, checking first what the last run left (scripts/kill-test)\n"
         "  --help              this text\n";
}

std::optional<AppOptions> App::ParseCommandLine(int argc, const char* const* argv, std::string& error) {
  AppOptions o;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&](const char*& out) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    const char* v = nullptr;
    if (arg == "--windowed") {
      o.windowed = true;
    } else if (arg == "--mute") {
      o.mute = true;
    } else if (arg == "--dev") {
      o.dev = true;
    } else if (arg == "--save-stress") {
      o.saveStress = true;
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--data-dir" || arg == "--scene" || arg == "--screenshot") {
      if (!value(v)) return std::nullopt;
      if (*v == '\0') {
        error = arg + " needs a value";
        return std::nullopt;
      }
      (arg == "--data-dir" ? o.dataDir : arg == "--scene" ? o.scene : o.screenshot) = v;
      if (arg == "--scene" && !IsSceneName(o.scene)) {
        error = "--scene " + o.scene +
                ": a scene is named with letters, digits, '_' and '-' (LevelOne), not a path";
        return std::nullopt;
      }
    } else if (arg == "--seed") {
      uint32_t seed = 0;
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, seed)) {
        error = std::string("--seed needs a whole number from 0 to 4294967295, not \"") + v + "\"";
        return std::nullopt;
      }
      o.seed = seed;
    } else if (arg == "--size") {
      if (!value(v)) return std::nullopt;
      std::string text = v;
      size_t x = text.find_first_of("xX");
      int w = 0, h = 0;
      if (x == std::string::npos || !ParseNumber(text.substr(0, x).c_str(), w) ||
          !ParseNumber(text.substr(x + 1).c_str(), h) || w < kMinSide || w > kMaxSide || h < kMinSide ||
          h > kMaxSide) {
        error = "--size needs WIDTHxHEIGHT in pixels, each from " + std::to_string(kMinSide) + " to " +
                std::to_string(kMaxSide) + " (such as 2400x1080), not \"" + text + "\"";
        return std::nullopt;
      }
      o.width = w;
      o.height = h;
    } else if (arg == "--frames") {
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, o.frames) || o.frames <= 0) {
        error = std::string("--frames needs a whole number above 0, not \"") + v + "\"";
        return std::nullopt;
      }
    } else {
      error = "unknown option \"" + arg + "\"";
      return std::nullopt;
    }
  }
  if (!o.screenshot.empty() && o.frames == 0) {
    error = "--screenshot needs --frames N (the frame to write)";
    return std::nullopt;
  }
  if (!o.screenshot.empty() && !FormatOf(o.screenshot)) {
    error = "--screenshot writes .png or .jpg (.jpeg) files, not \"" + o.screenshot + "\"";
    return std::nullopt;
  }
  return o;
}

int App::Main(int argc, const char* const* argv, const std::function<void(const AppOptions&)>& beforeRun) {
  std::string error;
  auto options = ParseCommandLine(argc, argv, error);
  if (!options) {
    Log::Error(error + " (stormward --help lists the options)");
    return kExitUsage;
  }
  if (options->help) {
    std::fputs(Usage(), stdout);
    return 0;
  }
  if (beforeRun) beforeRun(*options);
  try {
    return Run(*options);
  } catch (const std::exception& e) {
    // What the frames throw is caught around each hook; this is the application's own code failing.
    Log::Error(std::string("Stormward cannot go on: ") + e.what());
    Log::OpenFile("");
    return 1;
  }
}

std::string App::ChooseDataFolder(const AppOptions& options) {
  if (!options.dataDir.empty()) return options.dataDir;
  if (const char* env = std::getenv("STORMWARD_DATA_DIR"); env && *env) return env;
  if (char* pref = SDL_GetPrefPath("Stormward", "Stormward")) {
    std::string folder = pref;
    SDL_free(pref);
    return folder;
  }
  Log::Warning(std::string("No per-user folder (") + SDL_GetError() + "); saving in ./stormward-data");
  return "stormward-data";
}

const std::string& App::FirstScene() { return CurrentOptions().scene; }
const AppOptions& App::Options() { return CurrentOptions(); }

bool App::LoadFirstScene(World& world) {
  if (world.GetAssets().ReadFile("scenes/Bootstrap.json")) {
    if (world.LoadScene("Bootstrap")) return true;
    Log::Error("The bootstrap scene did not load: starting \"" + FirstScene() + "\" without the managers");
  } else {
    Log::Info("No bootstrap scene yet: loading \"" + FirstScene() + "\" directly");
  }
  return world.LoadScene(FirstScene());
}

int App::Run(const AppOptions& options) {
  // A fresh run, even when Android starts the game again in a process that still holds the last one.
  RunStatics::ResetAll();
  Screen::ResetForNewRun();
  CurrentOptions() = options;
  const bool headless = options.frames > 0;

  // What the command line names is checked before anything is made: a wrong one ends at once, with
  // nothing created and one line that says why.
  if (!options.screenshot.empty()) {
    std::string folder = std::filesystem::path(options.screenshot).parent_path().string();
    if (!folder.empty() && !Files::IsFolder(folder)) {
      Log::Error("--screenshot " + options.screenshot + ": there is no folder " + folder);
      return kExitUsage;
    }
  }
  std::string data = ChooseDataFolder(options);
  const std::string source = DataFolderSource(options);
  const int folderFault = source == kPerUserFolder ? 1 : kExitUsage;
  if (auto why = DataFolderProblem(data, false)) {
    Log::Error("The data folder " + data + " (" + source + ") " + *why);
    return folderFault;
  }
  const std::string assetsFolder = AssetsFolder();
  UnpackAssets(assetsFolder);  // Android, which has no command line
  WorldOptions worldOptions;
  worldOptions.assets = std::make_shared<Assets>(assetsFolder);
  const std::string scenes = worldOptions.assets->PathOf("scenes");
  if (FirstScene() == "Bootstrap") {
    Log::Error("--scene Bootstrap: that is the scene every run starts with; name the one to go on to");
    return kExitUsage;
  }
  if (!Files::IsFile(Files::Join(scenes, FirstScene() + ".json"))) {
    Log::Error("--scene " + FirstScene() + ": there is no such scene in " + scenes +
               " (there are: " + SceneNames(scenes) + ")");
    return kExitUsage;
  }
  if (auto why = DataFolderProblem(data, true)) {
    Log::Error("The data folder " + data + " (" + source + ") " + *why);
    return folderFault;
  }
  // Before the folder is touched: another game's writes in flight are left alone.
  DataFolderLock lock;
  std::string lockNote;
  switch (lock.Take(data, lockNote)) {
    case DataFolderLock::State::Busy:
      Log::Error("Another Stormward is already using the data folder " + data + " (" + source +
                 "); close it first, or give this one another --data-dir");
      return kExitUsage;
    case DataFolderLock::State::Failed:
      Log::Error("The data folder " + data + " (" + source + ") cannot be written: " + lockNote);
      return folderFault;
    case DataFolderLock::State::Taken:
      break;
  }
  // The log first: setting the data folder sweeps what killed writes left there, and logs each file.
  Log::OpenFile(Files::Join(data, "stormward.log"));
  if (!lockNote.empty()) Log::Warning(lockNote);
  Files::SetDataFolder(data);
  Log::Info("Data folder: " + data);

#ifdef __ANDROID__
  // The back button is Escape for the game, not the end of the activity; the picture is landscape.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
#endif
  // The video subsystem only for a window, once the command line has been checked: the software
  // renderer draws headless screenshots into memory without it.
  SkipWaylandWhereItCannotConnect();
  if (SDL_Init(0) != 0) {
    Log::Error(std::string("SDL does not start: ") + SDL_GetError());
    Log::OpenFile("");
    return 1;
  }
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);

  worldOptions.seed = options.seed ? *options.seed : std::random_device{}();

  int exitCode = 0;
  {
    Window window;
    auto world = std::make_unique<World>(worldOptions);
    Log::Info("Random seed " + std::to_string(worldOptions.seed) + " (--seed repeats it)");
    RenderSystem& render = world->Get<RenderSystem>();
    render.SetDevelopmentOverlay(options.dev);
    bool started = false;  // the first scene loaded, its first frame run
    if (exitCode == 0 && !headless) {
      // Opening the window takes a good part of a second with a GL driver (and a tenth with SDL's
      // software renderer), and it needs none of the game: meanwhile the fonts are found and opened on a
      // thread of their own, and the first frame runs before it, drawing nothing, only to start the
      // rasterising of the first screen's sprites on the workers. The window's first frame then finds
      // them made, or nearly.
      SdlRenderBackend::PrepareFonts(world->GetAssets().PathOf("fonts"));
      if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        NoWindow(SDL_GetError());
        exitCode = 1;
      } else if (ShowsNothing(SDL_GetCurrentVideoDriver())) {
        NoWindow(std::string("no display; SDL has only its \"") + SDL_GetCurrentVideoDriver() +
                 "\" video driver, which shows nothing");
        exitCode = 1;
      } else {
        render.Sprites().RasteriseAhead(SdlRenderBackend::FileReader());
        ChooseAudioDevice(*world, options);
        LoadFirstScene(*world);
        world->Frame(1.0f / 60.0f);
        started = true;
        if (!OpenWindow(window, options.windowed, {options.width, options.height})) exitCode = 1;
      }
    }
    SdlRenderBackend* offscreen = nullptr;
    if (exitCode == 0 && !headless) {
      auto backend = std::make_unique<SdlRenderBackend>(window.renderer);
      backend->LookForFontsIn(world->GetAssets().PathOf("fonts"));
      render.SetBackend(std::move(backend));
      SDL_Window* sdlWindow = window.window;
      // Full screen is the desktop's own mode, the picture filling it; a window takes the size.
      // With --windowed the game's stored full-screen setting gives a window of its size instead.
      bool keepWindowed = options.windowed;
      bool keepSize = options.width > 0;  // --size is the screen, as a phone's: no setting changes it
      Screen::SetResolutionHandler([sdlWindow, keepWindowed, keepSize](int width, int height, bool fullScreen) {
        if (keepSize) return;
        fullScreen = fullScreen && !keepWindowed;
        // Nothing to do when the window is so already (the stored setting, applied as the title starts):
        // leaving full screen and entering it again would hold that frame up for a quarter of a second.
        Uint32 fullFlags = SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        bool isFull = fullFlags == SDL_WINDOW_FULLSCREEN_DESKTOP;
        Size size = fullScreen ? DesktopSize() : FitOnDesktop({width, height});
        int nowWidth = 0, nowHeight = 0;
        SDL_GetWindowSize(sdlWindow, &nowWidth, &nowHeight);
        if (fullScreen ? isFull : (!isFull && nowWidth == size.width && nowHeight == size.height)) return;
        SDL_SetWindowFullscreen(sdlWindow, 0);
        SDL_SetWindowSize(sdlWindow, size.width, size.height);
        SDL_SetWindowPosition(sdlWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        if (fullScreen) SDL_SetWindowFullscreen(sdlWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
      });
    } else if (exitCode == 0 && !options.screenshot.empty()) {
      Size size = options.width > 0 ? Size{options.width, options.height} : kPictureSize;
      auto backend = SdlRenderBackend::CreateOffscreen(size.width, size.height);
      if (!backend) exitCode = 1;
      if (backend) SdlRenderBackend::FitPicture(backend->Renderer());
      if (backend) backend->LookForFontsIn(world->GetAssets().PathOf("fonts"));
      offscreen = backend.get();
      render.SetBackend(std::move(backend));
    }
    if (exitCode == 0 && !started) {
      ChooseAudioDevice(*world, options);
      LoadFirstScene(*world);
    }

    if (exitCode == 0) {
      // Said once, for scripts/startup-figures (which times the frame by its number) and for whoever
      // reads the log: the first frame that drew the first screen whole.
      bool toldFullyDrawn = false;
      auto tellFullyDrawn = [&] {
        if (toldFullyDrawn || !render.FirstCompleteFrame()) return;
        toldFullyDrawn = true;
        Log::Info("First screen fully drawn in frame " + std::to_string(render.FirstCompleteFrame()) + ", " +
                  std::to_string(SDL_GetTicks64()) + " ms after SDL started");
      };
      if (headless) {
        for (int i = 0; i < options.frames && !Screen::QuitRequested(); ++i) {
          world->Frame(1.0f / 60.0f);
          tellFullyDrawn();
        }
        if (offscreen && !SaveScreenshot(*offscreen, options.screenshot)) exitCode = 1;
        if (offscreen && exitCode == 0) Log::Info("Screenshot written to " + options.screenshot);
      } else {
        const double frequency = double(SDL_GetPerformanceFrequency());
        Uint64 last = SDL_GetPerformanceCounter();
        bool quit = false;
        while (!quit && !Screen::QuitRequested()) {
          SDL_Event event;
          while (SDL_PollEvent(&event)) {
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
              SdlRenderBackend::FitPicture(window.renderer);
            if (SdlEvents::Feed(event, *world)) quit = true;
          }
          if (quit) break;
          if (world->lifecycle.InBackground()) {
            // Nothing is seen and the clock stands still: wait for the way back, drawing nothing.
            SDL_WaitEventTimeout(nullptr, 500);
            continue;
          }
          Uint64 now = SDL_GetPerformanceCounter();
          world->Frame(float(double(now - last) / frequency));  // the world cuts over-long frames
          last = now;
          tellFullyDrawn();
          if (!window.vsync) {
            // Without vsync (a software renderer) keep to about 60 frames a second.
            double spent = double(SDL_GetPerformanceCounter() - now) / frequency;
            if (spent < 1.0 / 60.0) SDL_Delay(Uint32((1.0 / 60.0 - spent) * 1000.0));
          }
        }
      }
    }
    Screen::SetResolutionHandler(nullptr);
    world.reset();                             // before the window: the backend draws with its renderer
    SdlRenderBackend::DiscardPreparedFonts();  // when no backend took them
  }
  IMG_Quit();
  SDL_Quit();
  Log::Info("Stormward ends");
  Log::OpenFile("");
  return exitCode;
}

}  // namespace sw
