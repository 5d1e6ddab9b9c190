#include "engine/platform/Preferences.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace sw {
namespace {
struct PrefState {
  std::optional<nlohmann::ordered_json> values;
  std::string folder;
};
PrefState& State() {
  static PrefState s;
  return s;
}
nlohmann::ordered_json& Values() {
  auto& s = State();
  if (!s.values || s.folder != Files::DataFolder()) {
    s.folder = Files::DataFolder();
    s.values = nlohmann::ordered_json::object();
    if (auto text = Files::ReadText(Preferences::FilePath())) {
      auto parsed = nlohmann::ordered_json::parse(*text, nullptr, false);
      if (parsed.is_object())
        s.values = std::move(parsed);
      else
        Log::Error("The preferences file " + Preferences::FilePath() + " is damaged; starting from defaults");
    }
  }
  return *s.values;
}
void Store() {
  if (!Files::WriteTextAtomic(Preferences::FilePath(), Values().dump()))
    Log::Error("Cannot write the preferences file " + Preferences::FilePath());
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
