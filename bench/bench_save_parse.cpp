// A save file of many keys, damaged or crafted: how long the store takes to read it at the start.
//
// BM_ParseKeys_Store parses with the store's own parse (JsonSerialiser::Parse), BM_ParseKeys_OrderedJson
// with nlohmann's ordered parse, which the store used before: it searches the keys so far for every new
// key, so its time grows with the square of the keys (the complexity fits say so; 100,000 keys took
// 21 s there). BM_ParseKeys_PlainJson is the library's unordered parse, for scale. BM_LoadLevel_100000Keys is
// what the game does with such a file at the start and on every progress scene (a reader loads it, 18 keys
// are read); BM_LoadLevel_200000KeysRefused a file over the store's 1 MiB limit, refused before it is read.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Log.h"
#include "game/persistence/FileAccess.h"
#include "game/persistence/JsonSerialiser.h"
#include "game/persistence/SaveManager.h"
#include "game/persistence/SaveWriter.h"
#include "support/Sim.h"

namespace {

using Json = sw::JsonSerialiser::Json;

// Key i of a crafted file: three letters or digits, so 100,000 keys and their values fit in 1 MB.
std::string KeyName(int i) {
  static constexpr char kDigits[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string name(3, 'a');
  for (int k = 2; k >= 0; --k, i /= 62) name[size_t(k)] = kDigits[i % 62];
  return name;
}

// A compact object of `count` keys; `head` (pairs without braces) goes first when given.
std::string ManyKeys(int count, const std::string& head = {}) {
  std::string text = "{" + head;
  for (int i = 0; i < count; ++i) {
    if (i || !head.empty()) text += ',';
    text += '"' + KeyName(i) + "\":\"" + char('0' + i % 10) + '"';
  }
  return text + "}";
}

void BM_ParseKeys_Store(benchmark::State& state) {
  const std::string text = ManyKeys(int(state.range(0)));
  for (auto _ : state) {
    Json items = sw::JsonSerialiser::Parse(text, sw::SaveBase::maxNesting);
    benchmark::DoNotOptimize(items.size());
  }
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(std::int64_t(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseKeys_Store)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Arg(32000)
    ->Arg(100000)
    ->Arg(200000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void BM_ParseKeys_OrderedJson(benchmark::State& state) {
  const std::string text = ManyKeys(int(state.range(0)));
  for (auto _ : state) {
    Json items = Json::parse(text);
    benchmark::DoNotOptimize(items.size());
  }
  state.SetComplexityN(state.range(0));
}
// Stops at 32,000 keys: 100,000 would take each run half a minute.
BENCHMARK(BM_ParseKeys_OrderedJson)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Arg(32000)
    ->Complexity(benchmark::oNSquared)
    ->Unit(benchmark::kMillisecond);

// For scale: the library's parse into its unordered object (a std::map, so O(n log n)), which keeps no
// key order and so cannot serve the store.
void BM_ParseKeys_PlainJson(benchmark::State& state) {
  const std::string text = ManyKeys(int(state.range(0)));
  for (auto _ : state) {
    nlohmann::json items = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(items.size());
  }
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(std::int64_t(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseKeys_PlainJson)->Arg(1000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

constexpr const char* kManagers =
    R"({"objects": [{"name": "Managers", "components": [{"type": "SaveManager"}]}]})";

// The progress file of a first run, its 18 keys first, then the crafted ones.
std::string ProgressWithManyKeys(int count) {
  sw::SaveWriter defaults = sw::SaveWriter::Create("LevelSettings");
  std::string head = sw::JsonSerialiser::Serialize(defaults.Items());
  head = head.substr(1, head.size() - 2);
  return ManyKeys(count, head);
}

void PutProgress(const std::string& text) { sw::FileAccess::SaveString("LevelSettings", false, text); }

void BM_LoadLevel_100000Keys(benchmark::State& state) {
  sw::Sim sim;
  sim.LoadJson(kManagers);
  sw::Log::SetEcho(false);
  sw::SaveManager* save = sw::SaveManager::Instance();
  save->Init();  // the defaults, whose keys go first
  const std::string text = ProgressWithManyKeys(100000 - 18);
  if (text.size() > sw::SaveBase::maxFileBytes) state.SkipWithError("the crafted file is over the limit");
  PutProgress(text);
  sim.Log().Clear();
  for (auto _ : state) {
    save->LoadLevel();
    benchmark::DoNotOptimize(save->IsAngel);
  }
  if (!sim.Log().Entries().empty()) state.SkipWithError(sim.Log().Entries().front().message.c_str());
  state.SetBytesProcessed(std::int64_t(state.iterations() * text.size()));
  sw::Log::SetEcho(true);
}
BENCHMARK(BM_LoadLevel_100000Keys)->Unit(benchmark::kMillisecond);

void BM_LoadLevel_200000KeysRefused(benchmark::State& state) {
  sw::Sim sim;
  sim.LoadJson(kManagers);
  sw::Log::SetEcho(false);
  sw::SaveManager* save = sw::SaveManager::Instance();
  save->Init();
  PutProgress(ProgressWithManyKeys(200000 - 18));
  for (auto _ : state) {
    save->LoadLevel();  // refused by size: one error, then every key is missing
    sim.Log().Clear();
  }
  sw::Log::SetEcho(true);
}
BENCHMARK(BM_LoadLevel_200000KeysRefused)->Unit(benchmark::kMicrosecond);

}  // namespace
