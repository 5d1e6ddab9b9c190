// The floor of scripts/startup-figures: an SDL window and renderer made the way the game makes them
// (full screen at the desktop's size, the same hints, vsync asked for, the renderer SDL_RENDER_DRIVER
// names), cleared and shown about 60 times a second with nothing drawn, until SIGTERM. Its resident
// memory under the same harness is what SDL, the window system and the GL driver cost before any code
// of ours runs: the part of the game's figure we cannot make smaller.
//
//   g++ -std=c++20 -O2 tools/startup_floor.cpp -o /tmp/startup_floor $(pkg-config --cflags --libs sdl2)
#include <SDL.h>

#include <csignal>
#include <cstdio>

namespace {
volatile std::sig_atomic_t stop = 0;
void Stop(int) { stop = 1; }
}  // namespace

int main() {
  std::signal(SIGTERM, Stop);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "startup_floor: SDL does not start: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0 || mode.w <= 0) mode.w = 1920, mode.h = 1080;
  SDL_Window* window =
      SDL_CreateWindow("startup floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, mode.w, mode.h,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::fprintf(stderr, "startup_floor: no window or renderer: %s\n", SDL_GetError());
    return 1;
  }
  SDL_RenderSetLogicalSize(renderer, 1920, 1080);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  std::fprintf(stderr, "startup_floor: SDL's %s renderer\n", info.name);
  bool waits = (info.flags & SDL_RENDERER_PRESENTVSYNC) && !(info.flags & SDL_RENDERER_SOFTWARE);
  while (!stop) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) stop = 1;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    if (!waits) SDL_Delay(16);
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
