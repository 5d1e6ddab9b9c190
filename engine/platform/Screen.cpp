#include "engine/platform/Screen.h"

#include <cmath>

namespace sw {
namespace {
struct ScreenState {
  int width = 1920, height = 1080;
  bool fullScreen = true;
  int calls = 0;
  int displayWidth = int(Screen::kReferenceWidth), displayHeight = int(Screen::kReferenceHeight);
  float logicalWidth = Screen::kReferenceWidth, logicalHeight = Screen::kReferenceHeight;
  bool quit = false;
  std::function<void(int, int, bool)> handler;
};
ScreenState& State() {
  static ScreenState s;
  return s;
}
}  // namespace

void Screen::SetResolution(int width, int height, bool fullScreen) {
  auto& s = State();
  s.width = width;
  s.height = height;
  s.fullScreen = fullScreen;
  ++s.calls;
  // Called after the fields are set, so a handler reading Width() gets the new size.
  if (s.handler) s.handler(width, height, fullScreen);
}

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }
bool Screen::FullScreen() { return State().fullScreen; }
int Screen::ResolutionCalls() { return State().calls; }
void Screen::SetResolutionHandler(std::function<void(int, int, bool)> handler) {
  State().handler = std::move(handler);
}
void Screen::SetDisplaySize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  auto& s = State();
  s.displayWidth = width;
  s.displayHeight = height;
  // Whole logical pixels, so the renderer's logical size has the screen's shape to a fraction of a pixel.
  if (float(width) * kReferenceHeight >= float(height) * kReferenceWidth) {
    s.logicalHeight = kReferenceHeight;
    s.logicalWidth = std::round(kReferenceHeight * float(width) / float(height));
  } else {
    s.logicalWidth = kReferenceWidth;
    s.logicalHeight = std::round(kReferenceWidth * float(height) / float(width));
  }
}
int Screen::DisplayWidth() { return State().displayWidth; }
int Screen::DisplayHeight() { return State().displayHeight; }
float Screen::LogicalWidth() { return State().logicalWidth; }
float Screen::LogicalHeight() { return State().logicalHeight; }
float Screen::PixelScale() { return float(State().displayHeight) / State().logicalHeight; }
void Screen::Quit() { State().quit = true; }
bool Screen::QuitRequested() { return State().quit; }
void Screen::ResetForNewRun() {
  auto handler = std::move(State().handler);
  State() = ScreenState{};
  State().handler = std::move(handler);
}

}  // namespace sw
