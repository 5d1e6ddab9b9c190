#include "engine/platform/Preferences.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace sw {
namespace {
// A plain (key-sorted) object: each key is found in logarithmic time, where the ordered one searched
// its keys one by one. The file stays one JSON object of the stored integers.
struct PrefState {
  std::optional<nlohmann::json> values;
  std::string folder;
  bool damaged = false;  // the file did not load and has not been written over yet
};
PrefState& State() {
  static PrefState s;
  return s;
}
nlohmann::json& Values() {
  auto& s = State();
  if (!s.values || s.folder != Files::DataFolder()) {
    s.folder = Files::DataFolder();
    s.values = nlohmann::json::object();
    s.damaged = false;
    if (auto text = Files::ReadText(Preferences::FilePath())) {
      auto parsed = nlohmann::json::parse(*text, nullptr, false);
      if (parsed.is_object()) {
        s.values = std::move(parsed);
      } else {
        s.damaged = true;
        Log::Error("The preferences file " + Preferences::FilePath() + " is damaged; starting from defaults");
      }
    }
  }
  return *s.values;
}
// A damaged file is kept aside (as <file>.damaged, .damaged.2, ...) before the first write replaces it,
// as the save store does: what it held may still be got back from there.
bool KeepDamagedAside() {
  const std::string path = Preferences::FilePath();
  for (int n = 1; n <= 100; ++n) {
    std::string kept = path + ".damaged" + (n == 1 ? std::string() : "." + std::to_string(n));
    if (Files::IsFile(kept)) continue;
    if (!Files::KeepCopy(path, kept)) break;
    Log::Warning("Kept the damaged preferences file as " + kept + " before overwriting it");
    return true;
  }
  Log::Error("Cannot keep the damaged preferences file " + path + " aside, so it is not overwritten");
  return false;
}
void Store() {
  auto& s = State();
  if (s.damaged && Files::IsFile(Preferences::FilePath()) && !KeepDamagedAside()) return;
  if (!Files::WriteTextAtomic(Preferences::FilePath(), Values().dump()))
    Log::Error("Cannot write the preferences file " + Preferences::FilePath());
  else
    s.damaged = false;
}
}  // namespace

std::string Preferences::FilePath() { return Files::Join(Files::DataFolder(), "preferences.json"); }

int Preferences::GetInt(const std::string& key, int fallback) {
  auto& v = Values();
  auto it = v.find(key);
  if (it == v.end() || !it->is_number_integer()) return fallback;
  return it->get<int>();
}

void Preferences::SetInt(const std::string& key, int value) {
  Values()[key] = value;
  Store();
}

bool Preferences::HasKey(const std::string& key) { return Values().contains(key); }

void Preferences::DeleteKey(const std::string& key) {
  if (Values().erase(key)) Store();
}

void Preferences::Reload() { State().values.reset(); }

}  // namespace sw
