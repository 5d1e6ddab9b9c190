#include "game/persistence/SaveOnLeave.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "game/cards/PlayerCards.h"
#include "game/persistence/PlayerCardFile.h"
#include "game/persistence/SaveManager.h"
#include "game/persistence/SaveReader.h"

namespace sw {
namespace {

// The store's text value under `key`, else `fallback`.
std::string Stored(const SaveReader& store, const char* key, std::string fallback) {
  const auto& items = store.Items();
  auto it = items.find(key);
  return it != items.end() && it->is_string() ? it->get<std::string>() : fallback;
}

bool Damaged(const char* root) {
  if (!SaveReader::Create(root).LoadedDamagedFile()) return false;
  Log::Warning(std::string("Saving on leaving: ") + root + ".json is damaged and left as it is");
  return true;
}

}  // namespace

SaveOnLeave::SaveOnLeave(World& world) : world_(world) {
  world.lifecycle.OnAppEvent.Add(this, &SaveOnLeave::AppEventRaised);
}

SaveOnLeave::~SaveOnLeave() { world_.lifecycle.OnAppEvent.Remove(this, &SaveOnLeave::AppEventRaised); }

void SaveOnLeave::AppEventRaised(AppEvent event) {
  if (event == AppEvent::EnterBackground || event == AppEvent::Terminating) SaveAll();
}

int SaveOnLeave::SaveAll() {
  SaveManager* save = SaveManager::Instance();
  if (!save || !save->Started()) {
    Log::Info("Saving on leaving: the save system has not started; nothing is written");
    return 0;
  }
  int written = 0;
  if (!Damaged("LevelSettings")) {
    save->SaveLevel();
    ++written;
  }
  if (Preferences::HasKey(SaveManager::starsKey)) {
    Preferences::SetInt(SaveManager::starsKey, Preferences::GetInt(SaveManager::starsKey));
    ++written;
  }
  if (!Damaged("Settings")) {
    SaveReader stored = SaveReader::Create("Settings");
    save->SaveSettingsTwo({Stored(stored, "ResoOpt", save->IsLowResolution ? "lowReso" : "highReso"),
                           SaveManager::VolumeText(save->SFXvalue), SaveManager::VolumeText(save->BGMvalue),
                           Stored(stored, "LangOpt", save->IsChineseLanguage ? "chnLang" : "engLang")});
    ++written;
  }
  const std::string cards = PlayerCardFile::Path();
  // Byte for byte: even a damaged collection loses nothing by it.
  if (auto text = Files::ReadText(cards); text && PlayerCards::Write(cards, *text)) ++written;
  Log::Info("Saving on leaving: " + std::to_string(written) + " files written");
  return written;
}

// After the engine's own systems: the device falls silent before the files are written.
SW_SYSTEM(SaveOnLeave, 990)

}  // namespace sw
