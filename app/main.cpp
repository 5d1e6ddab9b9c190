// stormward: the game. See engine/platform/sdl/App.h for the command line.
#include "engine/platform/sdl/App.h"
#if __has_include("game/services/BootLoader.h")
#include "game/services/BootLoader.h"
#define STORMWARD_HAS_BOOTLOADER 1
#endif

int main(int argc, char* argv[]) {
  return sw::App::Main(argc, argv, [](const sw::AppOptions& options) {
#ifdef STORMWARD_HAS_BOOTLOADER
    // The bootstrap scene moves on to the scene the command line chose.
    sw::BootLoader::firstScene = options.scene;
#else
    (void)options;
#endif
  });
}
