// The cards: GetCard as a deck screen or a level's start-up calls it (the catalogue of twelve cards is
// kept, the player card file of twelve lines is read again every time), the same with the catalogue and
// the building texts loaded again (the first call of a run), and one frame of the deck editor with five
// card views while the pointer rests on one; and the card file's parse alone.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/data/Assets.h"
#include "engine/platform/Files.h"
#include "engine/ui/UiRect.h"
#include "game/cards/CardStorePref.h"
#include "game/cards/DeckManager.h"
#include "game/cards/PlayerCards.h"
#include "game/persistence/PlayerCardFile.h"
#include "game/persistence/SaveManager.h"
#include "support/Sim.h"

namespace {

void StartRun(sw::Sim& sim, const std::string& cardFile) {
  for (const char* name : {"managers/AudioManager", "managers/SaveManager", "managers/LanguageManager",
                           "managers/TransManager", "managers/CardStorePref"})
    sim->KeepAcrossLoads(sim->Instantiate(sim->GetAssets().LoadTemplate(name)));
  sw::SaveManager::Instance()->Init();
  sw::Files::WriteTextAtomic(sw::PlayerCardFile::Path(), cardFile);
  sim.Frames(1);
}

std::string TwelveCards() {
  std::string text = "coins,0\n";
  for (int id = 1; id <= 12; ++id)
    text += "card," + std::to_string(id) + ",1," + (id <= 3 ? "2" : "1") + "\n";
  return text;
}

void BM_GetCard(benchmark::State& state) {
  sw::Sim sim;
  StartRun(sim, TwelveCards());
  sw::CardStorePref& store = *sw::CardStorePref::Instance();
  store.GetCard();
  for (auto _ : state) {
    store.GetCard();
    benchmark::DoNotOptimize(store.loadPlayerCards.data());
  }
}
BENCHMARK(BM_GetCard)->Unit(benchmark::kMicrosecond);

// The parse alone, without the file read: what of GetCard is the file system's.
void BM_ParsePlayerCardFile(benchmark::State& state) {
  std::string text = TwelveCards();
  for (auto _ : state) benchmark::DoNotOptimize(sw::PlayerCards::Parse(text, "bench").size());
}
BENCHMARK(BM_ParsePlayerCardFile)->Unit(benchmark::kMicrosecond);

void BM_GetCardFirstOfTheRun(benchmark::State& state) {
  sw::Sim sim;
  StartRun(sim, TwelveCards());
  sw::CardStorePref& store = *sw::CardStorePref::Instance();
  for (auto _ : state) {
    store.CardLibrary.clear();
    store.loadNameBuildings.clear();
    store.GetCard();
    benchmark::DoNotOptimize(store.CardLibrary.size());
  }
}
BENCHMARK(BM_GetCardFirstOfTheRun)->Unit(benchmark::kMicrosecond);

constexpr const char* kEditor = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Deck", "rect": {"anchorMin": [0, 0.5], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     "components": [{"type": "CardRow"}]},
    {"name": "Library", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0.5], "sizeDelta": [0, 0]},
     "components": [{"type": "CardRow"}]},
    {"name": "Confirm", "rect": {"anchor": [1, 0.5], "position": [-50, 0], "size": [100, 40]},
     "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "Recheck", "rect": {"anchor": [0.5, 0.5], "size": [600, 300]}, "components": [{"type": "Image"}]}]},
  {"name": "Editor", "components": [{"type": "DeckManager", "deckPanel": "Canvas/Deck",
    "libraryPanel": "Canvas/Library", "cardTemplate": "cards/CardView", "recheck": "Canvas/Recheck",
    "confirmBtn": "Canvas/Confirm"}]}]})";

void BM_DeckEditorFrame(benchmark::State& state) {
  sw::Sim sim;
  StartRun(sim, "coins,0\ncard,3,1,1\ncard,8,1,1\ncard,1,1,1\ncard,10,1,1\ncard,6,1,1\n");
  sim.LoadJson(kEditor, "BELevelTwo");
  sim.Frames(2);
  sw::SceneObject* library = sim.Find("Canvas/Library");
  sw::Rect r = sw::UiRect::ScreenRectOf(*library->Child(2));
  sim.GetInput().MoveMouse({r.x + r.w / 2, r.y + r.h / 2});
  sim.Frames(30);
  for (auto _ : state) sim.Frames(1);
}
BENCHMARK(BM_DeckEditorFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
