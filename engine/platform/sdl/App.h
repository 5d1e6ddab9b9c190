// The application: reads the command line, picks the data folder and opens the log there, opens the
// window (or draws into memory), and runs frames until the game quits.
//
//   stormward [--windowed] [--size WxH] [--data-dir DIR] [--scene NAME] [--seed N] [--mute]
//             [--frames N [--screenshot FILE]] [--dev] [--save-stress]
//
// With --frames N no window opens: N frames of 1/60 s run, drawn by the software renderer into memory
// when a screenshot is asked for (the last frame is written as PNG or JPEG, by the file's extension), or
// not drawn at all otherwise. --size gives the screen's size in pixels: a window of exactly that size,
// or a headless picture of it, the game's picture shown in it as on such a phone. Without --frames a run needs a display: where SDL finds none it says so and
// ends rather than play to nobody.
// The first scene is "Bootstrap", which makes the long-lived managers and moves on to FirstScene().
//
// Exit codes: 0; 1 when the game could not run (no window, no screenshot written, the per-user folder
// not made); kExitUsage for a wrong command line (an unknown option or bad value, a scene that is not a
// shipped scene's name, a data folder that is a file or cannot be made, a screenshot of an unknown format
// or into a missing folder), found before anything is made, and for a data folder another game is using
// (one game per data folder: a lock on stormward.lock in it while the game runs).
#pragma once
#include <SDL.h>  // on Android this turns main() into the SDL_main the Java side calls

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace sw {

class World;

struct AppOptions {
  bool windowed = false;
  // --size: the screen's width and height in pixels; 0: the desktop's (a window) or the picture's.
  int width = 0, height = 0;
  std::string dataDir;
  std::string scene = "TitleScene";
  std::optional<uint32_t> seed;
  bool mute = false;
  int frames = 0;  // 0: run with a window until quit
  std::string screenshot;
  bool dev = false;
  bool saveStress = false;  // test-only: the game saves everything every frame (scripts/kill-test)
  bool help = false;
};

class App {
 public:
  static constexpr int kExitUsage = 2;
  // The sides --size accepts.
  static constexpr int kMinSide = 320, kMaxSide = 8192;

  // The executable: reads the command line (a wrong one is logged and gives kExitUsage), prints --help,
  // and runs. `beforeRun` sees the options first: the game points its bootstrap at the first scene there.
  static int Main(int argc, const char* const* argv,
                  const std::function<void(const AppOptions&)>& beforeRun = {});

  // Nothing, with the reason in `error`, for an unknown option or a bad value.
  static std::optional<AppOptions> ParseCommandLine(int argc, const char* const* argv, std::string& error);
  static const char* Usage();
  // --data-dir, else $STORMWARD_DATA_DIR, else SDL's per-user folder for the game.
  static std::string ChooseDataFolder(const AppOptions& options);

  // The scene the bootstrap moves on to: --scene, or "TitleScene".
  static const std::string& FirstScene();
  static const AppOptions& Options();

  // Runs the game; the result is the process's exit code.
  static int Run(const AppOptions& options);
  // Loads "Bootstrap", or FirstScene() directly while there is no bootstrap scene (logged).
  static bool LoadFirstScene(World& world);
};

}  // namespace sw
