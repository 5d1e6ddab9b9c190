// One frame of a busy scene: 2,000 sprites (buildings, enemies, projectiles at their shown sizes, spread
// over the view) and 100 labels on a canvas, drawn into SDL's software renderer at 1920 × 1080 in memory
// (what a headless screenshot costs), and the same frame with the null backend (the engine's own cost:
// draw list, sorting, culling, sprite cache lookups). Counters: draw calls per frame, textures made.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "support/Sim.h"

namespace {

constexpr int kSprites = 2000;
constexpr int kLabels = 100;

std::string BusyScene() {
  struct Kind {
    const char* sprite;
    float size;
  } kinds[] = {{"buildings/turret", 1.2f},  {"buildings/solar_station", 1.2f}, {"enemies/rat", 0.6f},
               {"enemies/alien_big", 1.0f}, {"projectiles/bolt", 0.3f},        {"world/sewage", 2.0f}};
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(-9.2f, 9.2f), y(-5.0f, 5.0f), turn(0, 360);
  std::string s = R"({ "objects": [ { "name": "Cam", "components": [ { "type": "Camera" } ] })";
  for (int i = 0; i < kSprites; ++i) {
    const Kind& k = kinds[size_t(i) % std::size(kinds)];
    s += R"(, { "name": "S)" + std::to_string(i) + R"(", "position": [)" + std::to_string(x(random)) + ", " +
         std::to_string(y(random)) + R"(], "rotation": )" + std::to_string(i % 3 == 0 ? turn(random) : 0.0f) +
         R"(, "components": [ { "type": "SpriteRenderer", "sprite": ")" + k.sprite + R"(", "size": [)" +
         std::to_string(k.size) + ", " + std::to_string(k.size) + R"(], "sortingOrder": )" +
         std::to_string(i % 5) + " } ] }";
  }
  s += R"(, { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [)";
  for (int i = 0; i < kLabels; ++i) {
    s += std::string(i ? "," : "") + R"({ "name": "L)" + std::to_string(i) +
         R"(", "rect": { "anchor": [0, 1], "position": [)" + std::to_string(120 + (i % 10) * 180) + ", " +
         std::to_string(-60 - (i / 10) * 100) +
         R"(], "size": [170, 60] }, "components": [ { "type": "Label", "text": ")" +
         (i % 2 ? std::string("Wave ") + std::to_string(i) : std::string("风暴 ") + std::to_string(i)) +
         R"(", "fontSize": 28 } ] })";
  }
  return s + "] } ] }";
}

void Run(benchmark::State& state, bool software) {
  sw::Sim sim;
  auto& render = sim->Get<sw::RenderSystem>();
  if (software) {
    auto backend = sw::SdlRenderBackend::CreateOffscreen(1920, 1080);
    if (!backend) {
      state.SkipWithError("no software renderer");
      return;
    }
    render.SetBackend(std::move(backend));
  }
  if (!sim.LoadJson(BusyScene())) {
    state.SkipWithError("the scene did not load");
    return;
  }
  sim.Frames(2);  // sprites rasterised and labels rendered once, before timing
  for (auto _ : state) sim.Frames(1);
  state.counters["draw calls"] = render.LastDrawCalls();
  state.counters["sprite textures"] = double(render.Sprites().TextureCount());
}

void BM_FrameSoftwareRenderer(benchmark::State& state) { Run(state, true); }
void BM_FrameNullBackend(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_FrameSoftwareRenderer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameNullBackend)->Unit(benchmark::kMicrosecond);

}  // namespace
