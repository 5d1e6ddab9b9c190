// The start-up probe of scripts/startup-figures: a small library put in front of SDL with LD_PRELOAD, so
// the same measurement runs on any build of the game, old or new, with no code of its own in the game.
//
// It watches the drawing calls of each frame (which texture size, where, in what colour) and folds them
// into a hash of the frame; at each SDL_RenderPresent it writes one line to $STARTUP_PROBE_OUT:
//
//   <ms since launch> <draw calls> <hash>
//
// where launch is $STARTUP_PROBE_T0 (CLOCK_MONOTONIC nanoseconds, taken by the script just before it
// started the game). Two frames with the same hash drew the same pictures at the same places: the script
// finds the first frame from which the hash no longer changes (the screen fully drawn) and the longest
// gap between frames. Hashing the calls rather than reading the pixels back costs the frame microseconds
// on any renderer (reading back from a software GL costs it tens of milliseconds and would be measured).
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

namespace {

int64_t NowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

struct Probe {
  int fd = -1;
  int64_t t0 = 0;
  uint64_t hash = 1469598103934665603ull;
  int calls = 0;
  Probe() {
    const char* out = std::getenv("STARTUP_PROBE_OUT");
    const char* t0Text = std::getenv("STARTUP_PROBE_T0");
    if (out) fd = open(out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    t0 = t0Text ? std::strtoll(t0Text, nullptr, 10) : NowNs();
  }
  void Add(const void* data, size_t size) {
    auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  }
  template <class T>
  void Add(const T& value) {
    Add(&value, sizeof value);
  }
  // A rectangle rounded to whole pixels, so float noise in a layout does not count as a change.
  void AddRect(const SDL_FRect* r) {
    if (!r) return Add(-1);
    int v[4] = {int(r->x + 0.5f), int(r->y + 0.5f), int(r->w + 0.5f), int(r->h + 0.5f)};
    Add(v);
  }
  void AddTexture(SDL_Texture* t) {
    int w = 0, h = 0;
    Uint8 rgba[4] = {};
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    SDL_GetTextureColorMod(t, &rgba[0], &rgba[1], &rgba[2]);
    SDL_GetTextureAlphaMod(t, &rgba[3]);
    Add(w);
    Add(h);
    Add(rgba);
  }
  void AddDrawColor(SDL_Renderer* r) {
    Uint8 rgba[4] = {};
    SDL_GetRenderDrawColor(r, &rgba[0], &rgba[1], &rgba[2], &rgba[3]);
    Add(rgba);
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
  Probe& p = State();
  p.Add('c');
  p.AddTexture(t);
  if (src) p.Add(*src);
  p.AddRect(dst);
  ++p.calls;
  return real(r, t, src, dst);
}

int SDL_RenderCopyExF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst,
                      double angle, const SDL_FPoint* center, SDL_RendererFlip flip) {
  static auto real = Real<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*, double,
                                  const SDL_FPoint*, SDL_RendererFlip)>("SDL_RenderCopyExF");
  Probe& p = State();
  p.Add('e');
  p.AddTexture(t);
  if (src) p.Add(*src);
  p.AddRect(dst);
  p.Add(int(angle * 10));
  p.Add(int(flip));
  ++p.calls;
  return real(r, t, src, dst, angle, center, flip);
}

int SDL_RenderFillRectF(SDL_Renderer* r, const SDL_FRect* rect) {
  static auto real = Real<int (*)(SDL_Renderer*, const SDL_FRect*)>("SDL_RenderFillRectF");
  Probe& p = State();
  p.Add('f');
  p.AddDrawColor(r);
  p.AddRect(rect);
  ++p.calls;
  return real(r, rect);
}

int SDL_RenderFillRect(SDL_Renderer* r, const SDL_Rect* rect) {
  static auto real = Real<int (*)(SDL_Renderer*, const SDL_Rect*)>("SDL_RenderFillRect");
  Probe& p = State();
  p.Add('F');
  p.AddDrawColor(r);
  if (rect) p.Add(*rect);
  ++p.calls;
  return real(r, rect);
}

int SDL_RenderDrawLineF(SDL_Renderer* r, float x1, float y1, float x2, float y2) {
  static auto real = Real<int (*)(SDL_Renderer*, float, float, float, float)>("SDL_RenderDrawLineF");
  Probe& p = State();
  p.Add('l');
  p.AddDrawColor(r);
  int v[4] = {int(x1), int(y1), int(x2), int(y2)};
  p.Add(v);
  ++p.calls;
  return real(r, x1, y1, x2, y2);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
  static auto real = Real<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
  Probe& p = State();
  if (p.fd >= 0) {
    char line[96];
    int n = std::snprintf(line, sizeof line, "%.3f %d %016llx\n", double(NowNs() - p.t0) / 1e6, p.calls,
                          static_cast<unsigned long long>(p.hash));
    if (write(p.fd, line, size_t(n)) != n) p.fd = -1;
  }
  p.hash = 1469598103934665603ull;
  p.calls = 0;
  real(renderer);
}

}  // extern "C"
