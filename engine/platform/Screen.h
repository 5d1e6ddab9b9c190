// The screen as the game sees it: the resolution call of the settings, and quitting. The application
// installs a handler that resizes its window; headless runs only remember the last request.
#pragma once
#include <functional>

#include "engine/core/Math.h"

namespace sw {

class Screen {
 public:
  // The 16:9 picture the game is made for. The logical picture fills the screen's shape: it keeps the
  // reference height on shapes wider than 16:9 and the reference width on narrower ones, so a logical
  // pixel is the same size on every shape and the window shows no bars.
  static constexpr float kReferenceWidth = 1920;
  static constexpr float kReferenceHeight = 1080;
  // Interactive controls keep this much of the logical width clear at each side (camera cut-outs and
  // rounded corners of phones) on screens wider than 16:9; UiRect applies it.
  static constexpr float kSafeInsetFraction = 0.025f;

  static void SetResolution(int width, int height, bool fullScreen);
  static int Width();
  static int Height();
  static bool FullScreen();
  // How many resolution calls were made (tests ask whether a setting was applied).
  static int ResolutionCalls();
  static void SetResolutionHandler(std::function<void(int, int, bool)> handler);

  // The size in pixels of what shows the picture: the window's drawing area, or the headless picture
  // (the reference size unless given). It sets the logical picture's size.
  static void SetDisplaySize(int width, int height);
  static int DisplayWidth();
  static int DisplayHeight();
  // The logical picture in logical pixels (whole numbers), and display pixels per logical pixel.
  static float LogicalWidth();
  static float LogicalHeight();
  static float PixelScale();

  static void Quit();
  static bool QuitRequested();
  // Back to the start-up state (a new run in the same process: a test, or Android restarting the game).
  static void ResetForNewRun();
};

}  // namespace sw
