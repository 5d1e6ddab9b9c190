// stormward: the game. See engine/platform/sdl/App.h for the command line.
#include "engine/platform/sdl/App.h"
#if __has_include("game/services/BootLoader.h")
#include "game/services/BootLoader.h"
#define STORMWARD_HAS_BOOTLOADER 1
#endif
#include "game/persistence/SaveStress.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STORMWARD_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(STORMWARD_ASAN)
// LeakSanitizer looks for leaks at exit, after SDL and the GL driver have closed the libraries they
// opened at run time. What those libraries still point at from their own globals then looks leaked, from
// an unknown module that no suppression can name. So the sanitizer build never unloads a library.
extern "C" int dlclose(void*) { return 0; }
#endif

int main(int argc, char* argv[]) {
#if defined(__GLIBC__)
  // A block of 256 KiB or more (a sprite's pixels, a song's mix) gets a mapping of its own, handed back
  // when freed. Left to glibc the threshold rises to the size of the first such block freed, and later
  // ones come from the heaps of the worker threads, which keep them: 2 to 5 MB at the title.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  return sw::App::Main(argc, argv, [](const sw::AppOptions& options) {
#ifdef STORMWARD_HAS_BOOTLOADER
    // The bootstrap scene moves on to the scene the command line chose.
    sw::BootLoader::firstScene = options.scene;
#endif
    sw::SaveStress::enabled = options.saveStress;
  });
}
