// Fuzzes the scene and template loader with the real game: any bytes given as a scene file, with the
// game's components and the real assets folder (its templates and data assets), must either load and
// run a frame or be refused with a logged error, never crash or leak objects. fuzz/run seeds it with
// assets/scenes/*.json and every template wrapped as a scene.
//
// Whatever the game writes while it runs (the save manager's files, preferences) goes to the process's
// own data folder (FuzzDataFolder.h), never the working directory.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzDataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static sw::World* world = [] {
    FuzzDataFolder::Path();
    sw::Log::SetEcho(false);
    return new sw::World();
  }();
  std::string text(reinterpret_cast<const char*>(data), size);
  world->LoadSceneFromJson(text, "fuzz");
  world->Frame(1.0f / 60.0f);
  world->LoadSceneFromJson(R"({"objects": []})", "empty");
  sw::Log::Captured().Clear();
  return 0;
}
