// A frame with 100 labels whose text is set every frame, as the translated labels are: set to the same
// text they cost no render (the kept texture is drawn); set to a new text each they render every frame.
// Counters: text renders per 1,000 frames, and draw calls per frame (the null backend).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Label.h"
#include "support/Sim.h"

namespace {

constexpr int kLabels = 100;

std::string HundredLabels() {
  std::string children;
  for (int i = 0; i < kLabels; ++i) {
    if (i) children += ",";
    children +=
        R"({"name": "L)" + std::to_string(i) +
        R"(", "rect": {"anchor": [0, 1], "pivot": [0, 1], "position": [)" +
        std::to_string(20 + (i % 10) * 190) + ", " + std::to_string(-20 - (i / 10) * 100) +
        R"(], "size": [180, 90]}, "components": [{"type": "Label", "text": "Solar station", "fontSize": 28}]})";
  }
  return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" + children +
         "]}]}";
}

void Run(benchmark::State& state, bool changeText) {
  sw::Sim sim;
  if (!sim.LoadJson(HundredLabels())) {
    state.SkipWithError("fixture did not load");
    return;
  }
  std::vector<sw::Label*> labels;
  for (int i = 0; i < kLabels; ++i)
    labels.push_back(sim.Find("Canvas/L" + std::to_string(i))->GetComponent<sw::Label>());
  auto& backend = dynamic_cast<sw::NullRenderBackend&>(sim->Get<sw::RenderSystem>().Backend());
  sim.Frames(2);  // first renders behind us
  const std::string same = "Solar station";
  std::vector<std::string> changing = {"Solar station", "Wind station"};
  int before = backend.GetCounts().textRenders;
  long callsBefore = backend.GetCounts().totalDrawCalls;
  int64_t frames = 0;
  for (auto _ : state) {
    for (sw::Label* l : labels) l->text = changeText ? changing[size_t(frames % 2)] : same;
    sim->Frame(sw::Sim::kFrameStep);
    ++frames;
  }
  double renders = backend.GetCounts().textRenders - before;
  state.counters["renders/1000 frames"] = renders * 1000.0 / double(frames);
  state.counters["draw calls/frame"] =
      double(backend.GetCounts().totalDrawCalls - callsBefore) / double(frames);
}

void BM_HundredLabelsSameTextEveryFrame(benchmark::State& state) { Run(state, false); }
void BM_HundredLabelsNewTextEveryFrame(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_HundredLabelsSameTextEveryFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HundredLabelsNewTextEveryFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
