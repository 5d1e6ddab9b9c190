// Fuzzes the scene and template loader with the real game: any bytes given as a scene file, with the
// game's components and the real assets folder (its templates and data assets), must either load and
// run a frame or be refused with a logged error, never crash or leak objects. fuzz/run seeds it with
// assets/scenes/*.json and every template wrapped as a scene.
//
// Each input is a run of its own, with the game's managers made first (FuzzGameRun.h), as the scenes
// expect; whatever the game writes while it runs (saves, preferences) stays in memory.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzGameRun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sw::World& world = FuzzGameRun::Start();
  const size_t objects = world.ObjectCount();
  std::string text(reinterpret_cast<const char*>(data), size);
  if (world.LoadSceneFromJson(text, "fuzz")) {
    world.Frame(1.0f / 60.0f);
    FuzzGameRun::End();
  } else if (world.ObjectCount() != objects) {
    ::abort();  // a refused scene leaves the current one as it was
  }
  return 0;
}
