#include "engine/platform/Screen.h"

namespace sw {
namespace {
struct ScreenState {
  int width = 1920, height = 1080;
  bool fullScreen = true;
  int calls = 0;
  int displayWidth = int(Screen::kReferenceWidth), displayHeight = int(Screen::kReferenceHeight);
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
  State().displayWidth = width;
  State().displayHeight = height;
}
int Screen::DisplayWidth() { return State().displayWidth; }
int Screen::DisplayHeight() { return State().displayHeight; }
void Screen::Quit() { State().quit = true; }
bool Screen::QuitRequested() { return State().quit; }
void Screen::ResetForNewRun() {
  auto handler = std::move(State().handler);
  State() = ScreenState{};
  State().handler = std::move(handler);
}

}  // namespace sw
