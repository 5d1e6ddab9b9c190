// The start-up probe of scripts/startup-figures: a small library put in front of SDL with LD_PRELOAD, so
// the same measurement runs on any build of the game, old or new, with no code of its own in the game.
//
// It watches the drawing calls of each frame and, at each SDL_RenderPresent, writes one line to
// $STARTUP_PROBE_OUT:
//
//   <ms since launch> <draw calls> <new pictures>
//
// where launch is $STARTUP_PROBE_T0 (CLOCK_MONOTONIC nanoseconds, taken by the script just before it
// started the game) and <new pictures> counts the textures this frame drew that no earlier frame drew (a
// texture destroyed and made again counts again). The game draws a sprite only once its picture is
// rasterised and a text once it is rendered, so the last frame with a new picture is when the screen's
// last picture arrived: the script's measure of "fully drawn" for a build that does not say so itself,
// and a check on the game's own word for a build that does. Counting pointers costs the frame
// microseconds on any renderer (reading the pixels back from a software GL would cost tens of
// milliseconds, and would be measured).
//
//   g++ -std=c++20 -O2 -shared -fPIC tools/startup_probe.cpp -o /tmp/startup_probe.so \
//       $(pkg-config --cflags --libs sdl2) -ldl
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

namespace {

int64_t NowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

struct Probe {
  int fd = -1;
  int64_t t0 = 0;
  int calls = 0;
  int fresh = 0;  // textures drawn for the first time this frame
  std::unordered_set<const SDL_Texture*> seen;
  Probe() {
    const char* out = std::getenv("STARTUP_PROBE_OUT");
    const char* t0Text = std::getenv("STARTUP_PROBE_T0");
    if (out) fd = open(out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    t0 = t0Text ? std::strtoll(t0Text, nullptr, 10) : NowNs();
  }
  void Drew(const SDL_Texture* t) {
    ++calls;
    if (t && seen.insert(t).second) ++fresh;
  }
};

Probe& State() {
  static Probe probe;
  return probe;
}

template <class F>
F Real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int SDL_RenderCopyF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst) {
  static auto real =
      Real<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*)>("SDL_RenderCopyF");
  State().Drew(t);
  return real(r, t, src, dst);
}

int SDL_RenderCopyExF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst,
                      double angle, const SDL_FPoint* center, SDL_RendererFlip flip) {
  static auto real = Real<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*, double,
                                  const SDL_FPoint*, SDL_RendererFlip)>("SDL_RenderCopyExF");
  State().Drew(t);
  return real(r, t, src, dst, angle, center, flip);
}

int SDL_RenderFillRectF(SDL_Renderer* r, const SDL_FRect* rect) {
  static auto real = Real<int (*)(SDL_Renderer*, const SDL_FRect*)>("SDL_RenderFillRectF");
  State().Drew(nullptr);
  return real(r, rect);
}

int SDL_RenderFillRect(SDL_Renderer* r, const SDL_Rect* rect) {
  static auto real = Real<int (*)(SDL_Renderer*, const SDL_Rect*)>("SDL_RenderFillRect");
  State().Drew(nullptr);
  return real(r, rect);
}

int SDL_RenderDrawLineF(SDL_Renderer* r, float x1, float y1, float x2, float y2) {
  static auto real = Real<int (*)(SDL_Renderer*, float, float, float, float)>("SDL_RenderDrawLineF");
  State().Drew(nullptr);
  return real(r, x1, y1, x2, y2);
}

// A texture gone may leave its address to the next one made: that one is new.
void SDL_DestroyTexture(SDL_Texture* t) {
  static auto real = Real<void (*)(SDL_Texture*)>("SDL_DestroyTexture");
  State().seen.erase(t);
  real(t);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
  static auto real = Real<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
  Probe& p = State();
  if (p.fd >= 0) {
    char line[96];
    int n = std::snprintf(line, sizeof line, "%.3f %d %d\n", double(NowNs() - p.t0) / 1e6, p.calls, p.fresh);
    if (write(p.fd, line, size_t(n)) != n) p.fd = -1;
  }
  p.calls = 0;
  p.fresh = 0;
  real(renderer);
}

}  // extern "C"
