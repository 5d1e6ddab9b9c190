// Fuzzes the scene and template loader: any bytes given as a scene file must either load or be
// refused with a logged error, never crash or leak objects.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static sw::World* world = [] {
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
