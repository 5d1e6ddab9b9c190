// One frame of the language manager outside the title scene: the whole scene walked and every label
// re-translated, in a scene of 300 labels (a fifth of them rich) on 30 panels, with a 500-pair table.
// Steady state (every label already in the language) is what almost every frame costs; the switch
// (every label turned to the other language) is what one frame costs when the player changes it.
#include <benchmark/benchmark.h>

#include <string>

#include "game/language/LanguageManager.h"
#include "support/Sim.h"

namespace {

constexpr int kPairs = 500;
constexpr int kPanels = 30;
constexpr int kLabelsPerPanel = 10;

std::string English(int i) { return "Menu entry number " + std::to_string(i) + " of the game"; }
std::string Chinese(int i) { return "游戏的第" + std::to_string(i) + "个菜单项"; }

std::string PairFile() {
  std::string text;
  for (int i = 0; i < kPairs; ++i) text += English(i) + " : " + Chinese(i) + "\n";
  return text;
}

std::string LabelScene() {
  std::string panels;
  int label = 0;
  for (int p = 0; p < kPanels; ++p) {
    std::string children;
    for (int l = 0; l < kLabelsPerPanel; ++l, ++label) {
      const char* type = label % 5 == 0 ? "RichLabel" : "Label";
      // Spread over the table, with a few texts that are in no pair.
      std::string text = label % 25 == 0 ? "Score " + std::to_string(label) : English(label * 7 % kPairs);
      children += std::string(children.empty() ? "" : ",") + R"({"name": "L)" + std::to_string(label) +
                  R"(", "rect": {"size": [300, 60]}, "components": [{"type": ")" + type + R"(", "text": ")" +
                  text + R"("}]})";
    }
    panels += std::string(panels.empty() ? "" : ",") + R"({"name": "Panel)" + std::to_string(p) +
              R"(", "rect": {}, "children": [)" + children + "]}";
  }
  return R"({"objects": [
    {"name": "Managers", "components": [{"type": "LanguageManager"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
         panels + "]}]}";
}

sw::LanguageManager* Setup(sw::Sim& sim) {
  if (!sim.LoadJson(LabelScene(), "LevelOne")) return nullptr;
  auto* language = sw::LanguageManager::Instance();
  language->gameDictionary = sw::LanguagePairs::Parse(PairFile());
  return language;
}

void BM_LanguageFrameSteady(benchmark::State& state) {
  sw::Sim sim;
  sw::LanguageManager* language = Setup(sim);
  if (!language) return state.SkipWithError("the label scene did not load");
  language->CurrentLanguage = sw::LanguageOption::Chinese;
  language->OnFrame();
  language->OnFrame();
  for (auto _ : state) language->OnFrame();
  state.counters["labels"] = kPanels * kLabelsPerPanel;
}
BENCHMARK(BM_LanguageFrameSteady)->Unit(benchmark::kMicrosecond);

void BM_LanguageFrameSwitch(benchmark::State& state) {
  sw::Sim sim;
  sw::LanguageManager* language = Setup(sim);
  if (!language) return state.SkipWithError("the label scene did not load");
  bool chinese = false;
  for (auto _ : state) {
    chinese = !chinese;
    language->CurrentLanguage = chinese ? sw::LanguageOption::Chinese : sw::LanguageOption::English;
    language->OnFrame();
  }
  state.counters["labels"] = kPanels * kLabelsPerPanel;
}
BENCHMARK(BM_LanguageFrameSwitch)->Unit(benchmark::kMicrosecond);

}  // namespace
