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
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzGameRun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  // Most inputs are no JSON, and the loader's parse refuses them before it looks at the world: those
  // go to a world of no run (its scene stays as it was), and only JSON gets a run of the game.
  if (!nlohmann::json::accept(text, /*ignore_comments=*/true)) {
    static sw::World* bare = new sw::World();
    if (bare->LoadSceneFromJson(text, "fuzz") || bare->ObjectCount() != 0) ::abort();
    sw::Log::Captured().Clear();
    return 0;
  }
  sw::World& world = FuzzGameRun::Start();
  if (world.LoadSceneFromJson(text, "fuzz")) world.Frame(1.0f / 60.0f);
  FuzzGameRun::End();
  return 0;
}
