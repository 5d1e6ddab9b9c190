#include "engine/platform/Preferences.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/StoredJson.h"

namespace sw {
namespace {
// A plain (key-sorted) object: each key is found in logarithmic time, where the ordered one searched
// its keys one by one. The file stays one JSON object of the stored integers.
struct PrefState {
  std::optional<nlohmann::json> values;
  std::string folder;
  bool damaged = false;  // the file did not load whole and has not been written over yet
};
PrefState& State() {
  static PrefState s;
  return s;
}
// Reads the file the way every stored file is read: there but not readable, over the stored-file cap,
// not JSON, nested deeper than any preference file, or not an object is damage, never taken for a
// missing file. The defaults then run in memory and the file waits, untouched, for the first write,
// which keeps it aside.
void LoadValues(PrefState& s) {
  const std::string path = Preferences::FilePath();
  s.values = nlohmann::json::object();
  s.damaged = false;
  Files::StoredFile file = Files::ReadStored(path);
  if (file.status == Files::ReadStatus::Missing) return;
  std::string reason = file.reason;
  std::optional<nlohmann::json> parsed;
  if (!file.Damaged()) {
    parsed = StoredJson::Parse<nlohmann::json>(file.bytes, reason);
    if (parsed && !parsed->is_object()) {
      reason = std::string("a JSON ") + parsed->type_name() + ", not an object";
      parsed.reset();
    }
  }
  if (!parsed) {
    s.damaged = true;
    Log::Error("The preferences file " + path + " is damaged (" + reason + "); starting from defaults");
    return;
  }
  s.values = std::move(*parsed);
  // Every preference is an integer; another value is one GetInt cannot give back. It is said, and kept
  // as it is while other keys are written (a write puts the whole document back); a write that replaces
  // or deletes it keeps the file aside first (DropsUnreadValue).
  for (const auto& [key, value] : s.values->items()) {
    if (value.is_number_integer()) continue;
    Log::Warning("The preferences file " + path + " holds a " + value.type_name() + " under \"" + key +
                 "\" where a whole number goes; it is not used");
  }
}
nlohmann::json& Values() {
  auto& s = State();
  if (!s.values || s.folder != Files::DataFolder()) {
    s.folder = Files::DataFolder();
    LoadValues(s);
  }
  return *s.values;
}
// A damaged file is kept aside (as <file>.damaged, .damaged.2, ...) before the first write replaces it,
// by the same means as the save store and the card file: what it held may still be got back from there.
void Store() {
  auto& s = State();
  const std::string path = Preferences::FilePath();
  std::string text;
  // The values came from a file limited to StoredJson::maxNesting or from SetInt; checked all the
  // same, since the writer recurses.
  if (StoredJson::Depth(Values()) <= StoredJson::maxNesting) text = Values().dump();
  if (text.empty()) {
    Log::Error("Cannot write the preferences file " + path + ": " + StoredJson::TooDeep(StoredJson::maxNesting));
    return;
  }
  Files::Replaced written = Files::WriteOver(path, text, s.damaged);
  if (written.keptAsideFailed) {
    Log::Error("Cannot keep the damaged preferences file " + path + " aside, so it is not overwritten");
    return;
  }
  if (!written.written) {
    Log::Error("Cannot write the preferences file " + path);
    return;
  }
  if (written.keptPath)
    Log::Warning("Kept the damaged preferences file as " + *written.keptPath + " before overwriting it");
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

// A stored value of another type under `key` is about to go: the file is kept aside before that write.
static void DropsUnreadValue(const std::string& key) {
  auto& v = Values();
  if (auto it = v.find(key); it != v.end() && !it->is_number_integer()) State().damaged = true;
}

void Preferences::SetInt(const std::string& key, int value) {
  DropsUnreadValue(key);
  Values()[key] = value;
  Store();
}

bool Preferences::HasKey(const std::string& key) { return Values().contains(key); }

void Preferences::DeleteKey(const std::string& key) {
  DropsUnreadValue(key);
  if (Values().erase(key)) Store();
}

void Preferences::Reload() { State().values.reset(); }

}  // namespace sw
