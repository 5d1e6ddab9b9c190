// The screen as the game sees it: the resolution call of the settings, and quitting. The application
// installs a handler that resizes its window; headless runs only remember the last request.
#pragma once
#include <functional>

#include "engine/core/Math.h"

namespace sw {

class Screen {
 public:
  // The logical picture everything is laid out in; the window shows it letterboxed.
  static constexpr float kReferenceWidth = 1920;
  static constexpr float kReferenceHeight = 1080;

  static void SetResolution(int width, int height, bool fullScreen);
  static int Width();
  static int Height();
  static bool FullScreen();
  // How many resolution calls were made (tests ask whether a setting was applied).
  static int ResolutionCalls();
  static void SetResolutionHandler(std::function<void(int, int, bool)> handler);

  // The size in pixels of what shows the picture: the window's drawing area, or the headless picture
  // (--size, else the reference size). Today the picture is letterboxed into it.
  static void SetDisplaySize(int width, int height);
  static int DisplayWidth();
  static int DisplayHeight();

  static void Quit();
  static bool QuitRequested();
  // Back to the start-up state (a new run in the same process: a test, or Android restarting the game).
  static void ResetForNewRun();
};

}  // namespace sw
