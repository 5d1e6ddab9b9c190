#include "game/persistence/SaveStress.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/StoredJson.h"
#include "game/cards/PlayerCards.h"
#include "game/persistence/PlayerCardFile.h"
#include "game/persistence/SaveBase.h"
#include "game/persistence/SaveManager.h"

namespace sw {
namespace {

// Takes only text that is entirely one decimal int: "12" gives 12, while "12x", " 12", an empty
// text or a value too large for int gives nothing.
std::optional<int> Number(std::string_view text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// Generation g's cards: ids 1 .. g % 5 + 1, each at level g, in the library.
std::string CardText(int generation) {
  // The number of lines changes with the generation: 9 gives 9 % 5 + 1 = 5 cards and 10 gives one,
  // so the tail of a longer, older text would show up in Check's comparison.
  std::string text;
  for (int id = 1; id <= generation % 5 + 1; ++id)
    text += PlayerCards::CardLine(id, std::to_string(generation), CardState::Library);
  return text;
}

// A store file as the game reads it: the store's own parse, an object of text values holding `keys`.
// (A missing file is no fault here: a first run killed early has not made it yet.)
std::optional<JsonSerialiser::Json> Store(const std::string& path, std::initializer_list<const char*> keys,
                                          std::vector<std::string>& faults) {
  auto text = Files::ReadText(path);
  if (!text) return std::nullopt;
  // A parse error and an absent or non-text key end in the same handler, so a bad file adds one
  // fault and the caller gets no items to read.
  try {
    auto items = JsonSerialiser::Parse(*text, SaveBase::maxNesting);
    for (const char* key : keys)
      if (!items.is_object() || !items.contains(key) || !items[key].is_string())
        throw std::invalid_argument(std::string("no text under \"") + key + "\"");
    return items;
  } catch (const std::exception& e) {
    faults.push_back(path + " does not load (" + e.what() + "): " + text->substr(0, 200));
    return std::nullopt;
  }
}

}  // namespace

void SaveStress::Save(int generation) {
  SaveManager* save = SaveManager::Instance();
  // Only the last digit reaches the volume: generation 13 gives 3 / 10, stored as "0.3".
  const std::string volume = SaveManager::VolumeText(float(generation % 10) / 10);
  save->SaveSettingsTwo({generation % 2 ? "lowReso" : "highReso", volume, volume, "engLang"});
  // Set before SaveLevel, which writes the progress from the properties in memory.
  save->LevelOneStar = generation;
  save->SaveLevel();
  Preferences::SetInt(SaveManager::starsKey, generation);
  PlayerCards::Write(PlayerCardFile::Path(), CardText(generation));
}

std::vector<std::string> SaveStress::Check(const std::string& dataFolder, int* newest) {
  std::vector<std::string> faults;
  std::vector<int> generations;
  const std::string store = Files::Join(dataFolder, "KTR");

  if (auto settings = Store(Files::Join(store, "Settings.json"),
                            {"ResoOpt", "SFXvalue", "BGMvalue", "LangOpt"}, faults)) {
    try {
      SaveManager::ParseVolume((*settings)["SFXvalue"].get<std::string>());
    } catch (const std::exception& e) {
      faults.push_back("Settings.json: " + std::string(e.what()));
    }
  }
  if (auto level = Store(Files::Join(store, "LevelSettings.json"),
                         {"Intro", "Open", "LevelOne", "LevelOneStar", "isLevelSixEnd"}, faults)) {
    if (auto g = Number((*level)["LevelOneStar"].get<std::string>()))
      generations.push_back(*g);
    else
      faults.push_back("LevelSettings.json: LevelOneStar is no number");
  }

  const std::string prefsPath = Files::Join(dataFolder, "preferences.json");
  if (auto text = Files::ReadText(prefsPath)) {
    std::string why;
    auto parsed = StoredJson::Parse<nlohmann::json>(*text, why);
    nlohmann::json prefs = parsed ? std::move(*parsed) : nlohmann::json();
    if (!prefs.is_object())
      faults.push_back(prefsPath + " does not load: " + text->substr(0, 200));
    else if (prefs.contains(SaveManager::starsKey) && prefs[SaveManager::starsKey].is_number_integer())
      generations.push_back(prefs[SaveManager::starsKey].get<int>());
  }

  const std::string cardsPath = Files::Join(dataFolder, PlayerCardFile::fileName);
  if (auto text = Files::ReadText(cardsPath)) {
    // The game's own reader; then the whole text must be what one generation wrote.
    std::vector<PlayerCardLine> lines = PlayerCards::Parse(*text, cardsPath);
    std::optional<int> level;
    if (!lines.empty()) level = lines.front().level;
    if (!level || *text != CardText(*level))
      faults.push_back(cardsPath + " holds no whole generation: \"" + text->substr(0, 200) + "\"");
    else
      generations.push_back(*level);
  }

  // Once the second generation is under way, the first was written whole: no file may be gone.
  const bool written = std::any_of(generations.begin(), generations.end(), [](int g) { return g > 1; });
  for (const std::string& path :
       {Files::Join(store, "Settings.json"), Files::Join(store, "LevelSettings.json"), prefsPath, cardsPath})
    if (written && !Files::IsFile(path)) faults.push_back(path + " is missing");

  if (!generations.empty()) {
    auto [low, high] = std::minmax_element(generations.begin(), generations.end());
    if (*high - *low > 1)
      faults.push_back("the files hold generations " + std::to_string(*low) + " to " + std::to_string(*high) +
                       ": more than one apart, so some write was lost");
    if (newest) *newest = *high;
  } else if (newest) {
    *newest = 0;
  }
  return faults;
}

void SaveStress::FrameEnd(World& world) {
  if (!enabled || !SaveManager::Instance() || world.ActiveSceneName() == "Bootstrap") return;
  // Empty until the first eligible frame, so the check runs once per process and before this
  // process's first Save could overwrite the evidence.
  if (!next_) {
    int newest = 0;
    for (const std::string& fault : Check(Files::DataFolder(), &newest)) Log::Error("Save stress: " + fault);
    Log::Info("Save stress: going on from generation " + std::to_string(newest));
    // With nothing found newest is 0, so a first run starts at generation 1.
    next_ = newest + 1;
  }
  Save((*next_)++);
}

// Just before drawing: the frame's game work is done.
SW_SYSTEM(SaveStress, 999)

}  // namespace sw
