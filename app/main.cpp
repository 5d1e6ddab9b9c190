// stormward: the game. See engine/platform/sdl/App.h for the command line.
#include <cstdio>

#include "engine/platform/sdl/App.h"
#if __has_include("game/services/BootLoader.h")
#include "game/services/BootLoader.h"
#define STORMWARD_HAS_BOOTLOADER 1
#endif

int main(int argc, char* argv[]) {
  std::string error;
  auto options = sw::App::ParseCommandLine(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "stormward: %s\n\n%s", error.c_str(), sw::App::Usage());
    return sw::App::kExitUsage;
  }
  if (options->help) {
    std::fputs(sw::App::Usage(), stdout);
    return 0;
  }
#ifdef STORMWARD_HAS_BOOTLOADER
  // The bootstrap scene moves on to the scene the command line chose.
  sw::BootLoader::firstScene = options->scene;
#endif
  return sw::App::Run(*options);
}
