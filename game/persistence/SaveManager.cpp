#include "game/persistence/SaveManager.h"

#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "game/language/LanguageManager.h"
#include "game/persistence/FileAccess.h"
#include "game/persistence/PlayerCardFile.h"
#include "game/persistence/SaveReader.h"
#include "game/persistence/SaveWriter.h"
#include "game/services/AudioManager.h"

namespace sw {
namespace {

// Store names go without an extension to SaveReader::Create and SaveWriter::Create; Init appends
// ".json" itself for its check with SaveWriter::LoadString.
constexpr const char* kSettings = "Settings";
constexpr const char* kLevelSettings = "LevelSettings";

// The result is a view into the caller's characters, so it must not outlive them. Text made only
// of blanks comes back empty, which the parsers below then refuse.
std::string_view TrimBlanks(std::string_view s) {
  auto blank = [](char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
  };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// Folds only the ASCII letters, independent of the locale: "TRUE" equals "true", and bytes outside
// A to Z must match exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// The whole of `t` as a decimal float, as std::from_chars reads one in its general format: an optional
// '-', digits with at most one point among them, an optional exponent; correctly rounded. Nothing when
// `t` is anything else or its value lies beyond a float (too big, or not zero but rounding to zero).
// from_chars itself has no float overload in the libc++ of the Android NDK, so the text is checked here
// and converted by strtof, which rounds the same, with the point of the C locale in force.
std::optional<float> ParseDecimalFloat(std::string_view t) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  size_t i = 0, digits = 0;
  bool nonZero = false;
  if (i < t.size() && t[i] == '-') ++i;
  auto mantissaDigits = [&] {
    for (; i < t.size() && digit(t[i]); ++i, ++digits) nonZero |= t[i] != '0';
  };
  mantissaDigits();
  const size_t point = i;
  if (i < t.size() && t[i] == '.') {
    ++i;
    mantissaDigits();
  }
  if (digits == 0) return std::nullopt;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    const size_t exponent = j;
    while (j < t.size() && digit(t[j])) ++j;
    if (j > exponent) i = j;  // "1e" is the number 1 and a stray letter
  }
  if (i != t.size()) return std::nullopt;

  std::string c(t);
  if (point < c.size() && c[point] == '.') c.replace(point, 1, std::localeconv()->decimal_point);
  char* end = nullptr;
  const float value = std::strtof(c.c_str(), &end);
  if (end != c.c_str() + c.size() || !std::isfinite(value) || (value == 0 && nonZero)) return std::nullopt;
  return value;
}

// Never returns, which is why the parsers can end in a call to it without a return value. They
// pass the text as it was before trimming, so the message shows any blanks too, as in: not a
// boolean: " yes".
[[noreturn]] void Refuse(const char* what, std::string_view text) {
  throw std::invalid_argument(std::string("not ") + what + ": \"" + std::string(text) + "\"");
}

// The progress keys in the order the default writers put them in the file.
struct ProgressDefault {
  const char* key;
  const char* value;
};
// The array size is written out, so it has to change with the rows: too many rows do not compile,
// while too few leave null pointers at the end that WriteLevelDefaults would turn into strings.
constexpr std::array<ProgressDefault, 18> kProgressDefaults{{
    {"Intro", "false"},
    {"Open", "false"},
    {"LevelOne", "false"},
    {"LevelOneStar", "0"},
    {"Angel", "0"},
    {"Pool", "false"},
    {"LevelTwo", "false"},
    {"LevelTwoStar", "0"},
    {"isBuffOne", "false"},
    {"isBuffTwo", "false"},
    {"isBuffThree", "false"},
    {"isBuffFour", "false"},
    {"isBuffFive", "false"},
    {"isBuffSix", "false"},
    {"isLevelThreeEnd", "false"},
    {"isLevelFourEnd", "false"},
    {"isLevelFiveEnd", "false"},
    {"isLevelSixEnd", "false"},
}};

// Reads `key` as text and hands it to `apply` once it parses; a refusal is logged by the reader.
template <class Parse, class Apply>
void ReadValue(SaveReader& reader, const char* key, Parse parse, Apply apply) {
  // Parsing comes first, so a text that makes `parse` throw never reaches `apply` and the target
  // keeps its earlier value.
  reader.Read<std::string>(key, [&](const std::string& text) { apply(parse(text)); });
}

void ReadBoolean(SaveReader& reader, const char* key, bool& target) {
  ReadValue(reader, key, SaveManager::ParseBoolean, [&](bool v) { target = v; });
}

void ReadInteger(SaveReader& reader, const char* key, std::int32_t& target) {
  ReadValue(reader, key, SaveManager::ParseInteger, [&](std::int32_t v) { target = v; });
}

// The audio service may be missing (a test scene, a faulty bootstrap); the setting still loads.
void ChangeVolume(bool effects, float value) {
  AudioManager* audio = AudioManager::Instance();
  if (!audio) return;
  if (effects)
    audio->ChangeSFXVolume(value);
  else
    audio->ChangeBGMVolume(value);
}

// Steps 2 and 3 of loading the settings: each volume goes to the audio service and is kept.
void ReadVolumes(SaveReader& reader, SaveManager& save) {
  // Both effects sit in one callback after the parse, so a refused text changes neither the audio
  // service nor the kept field.
  ReadValue(reader, "SFXvalue", SaveManager::ParseVolume, [&](float v) {
    ChangeVolume(true, v);
    save.SFXvalue = v;
  });
  ReadValue(reader, "BGMvalue", SaveManager::ParseVolume, [&](float v) {
    ChangeVolume(false, v);
    save.BGMvalue = v;
  });
}

}  // namespace

bool SaveManager::ParseBoolean(std::string_view text) {
  std::string_view t = TrimBlanks(text);
  if (EqualsIgnoringCase(t, "true")) return true;
  if (EqualsIgnoringCase(t, "false")) return false;
  Refuse("a boolean", text);
}

// Blanks around the number are allowed, but the rest must be used up completely: " 12 " gives 12,
// while "12x" and "2147483648" (one past the largest value) are refused.
std::int32_t SaveManager::ParseInteger(std::string_view text) {
  std::string_view t = TrimBlanks(text);
  // std::from_chars takes no leading plus, so it is dropped here. The check on the next character
  // keeps "+-5" whole, so that it is refused instead of being read as -5.
  if (t.starts_with('+') && t.size() > 1 && t[1] != '-') t.remove_prefix(1);
  std::int32_t value = 0;
  auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
  if (t.empty() || error != std::errc() || end != t.data() + t.size()) Refuse("a 32-bit integer", text);
  return value;
}

float SaveManager::ParseVolume(std::string_view text) {
  std::string_view t = TrimBlanks(text);
  if (t.starts_with('+') && t.size() > 1 && t[1] != '-') t.remove_prefix(1);
  // NaN and infinity are not decimal numbers, so they are refused too: they would poison every gain
  // they reached.
  std::optional<float> value = ParseDecimalFloat(t);
  if (!value) Refuse("a volume", text);
  return *value;
}

// Writes at most seven significant digits without trailing zeros, so 0.5 becomes "0.5". The
// longest such text, with sign and exponent, fits well within the 32 characters, so the result's
// error code is not looked at.
std::string SaveManager::VolumeText(float value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
  return std::string(buffer, result.ptr);
}

// Defaults go only where nothing is: a file that is there but does not read (no permission, a FIFO or a
// folder in its place) is damaged, and its reader says so; the game runs on what it has in memory and
// the first save keeps the file aside.
void SaveManager::Init() {
  if (!FileAccess::AnythingAt(kSettings, false)) {
    SaveWriter::Create(kSettings)
        .Write("ResoOpt", std::string("highReso"))
        .Write("SFXvalue", std::string("0.5"))
        .Write("BGMvalue", std::string("0.5"))
        .Write("LangOpt", std::string("engLang"))
        .Save();
    IsHighResolution = true;
    IsEnglishLanguage = true;
  }
  LoadSettings();
  if (!FileAccess::AnythingAt(kLevelSettings, false)) {
    Preferences::SetInt(starsKey, 0);
    WriteLevelDefaults();
  }
  LoadLevel();
  started_ = true;
}

void SaveManager::LoadSettings() {
  SaveReader reader = SaveReader::Create(kSettings);
  // An option other than these two leaves both the resolution and the flags as they are.
  reader.Read<std::string>("ResoOpt", [&](const std::string& option) {
    if (option == "highReso") {
      Screen::SetResolution(1920, 1080, true);
      IsHighResolution = true;
      IsLowResolution = false;
    } else if (option == "lowReso") {
      Screen::SetResolution(1280, 720, true);
      IsLowResolution = true;
      IsHighResolution = false;
    }
  });
  ReadVolumes(reader, *this);
  reader.Read<std::string>("LangOpt", [&](const std::string& option) {
    bool english = option == "engLang";
    // An unknown language is dropped before anything changes. Past this point the text is one of
    // the two, so `english` alone decides between them.
    if (!english && option != "chnLang") return;
    // Without a language service the flags below are still set, so the stored choice is not lost
    // to the rest of the game.
    if (auto* language = LanguageManager::Instance()) {
      language->SwitchLanguage(english ? LanguageOption::English : LanguageOption::Chinese);
      language->hasLanguageChanged = true;
    }
    IsEnglishLanguage = english;
    IsChineseLanguage = !english;
  });
}

// Applies the volumes only, so calling it does not set the resolution or switch the language
// again.
void SaveManager::LoadSettingsTwo() {
  SaveReader reader = SaveReader::Create(kSettings);
  ReadVolumes(reader, *this);
}

// The order of the texts is fixed: resolution, effects volume, music volume, language; entries
// past the fourth are ignored. They are stored unparsed, and a volume that does not parse is
// refused by the read at the end. The resolution and language written here are applied by the next
// LoadSettings.
void SaveManager::SaveSettingsTwo(const std::vector<std::string>& settingsPref) {
  if (settingsPref.size() < 4) {
    Log::Error("SaveSettingsTwo needs four settings (resolution, effects, music, language), got " +
               std::to_string(settingsPref.size()) + "; nothing is saved");
    return;
  }
  SaveWriter::Create(kSettings)
      .Write("ResoOpt", settingsPref[0])
      .Write("SFXvalue", settingsPref[1])
      .Write("BGMvalue", settingsPref[2])
      .Write("LangOpt", settingsPref[3])
      .Save();
  LoadSettingsTwo();
}

// Each key is read on its own and fills its own field. "Angel" and the two star keys are integers,
// IsAngel included despite its name; the others are booleans.
void SaveManager::LoadLevel() {
  SaveReader reader = SaveReader::Create(kLevelSettings);
  ReadBoolean(reader, "Intro", IsIntroEnd);
  ReadBoolean(reader, "Open", IsOpenEnd);
  ReadBoolean(reader, "LevelOne", IsLevelOneEnd);
  ReadInteger(reader, "Angel", IsAngel);
  ReadInteger(reader, "LevelOneStar", LevelOneStar);
  ReadBoolean(reader, "LevelTwo", IsLevelTwoEnd);
  ReadInteger(reader, "LevelTwoStar", LevelTwoStar);
  ReadBoolean(reader, "isBuffOne", isBuffOne);
  ReadBoolean(reader, "isBuffTwo", isBuffTwo);
  ReadBoolean(reader, "isBuffThree", isBuffThree);
  ReadBoolean(reader, "isBuffFour", isBuffFour);
  ReadBoolean(reader, "isBuffFive", isBuffFive);
  ReadBoolean(reader, "isBuffSix", isBuffSix);
  ReadBoolean(reader, "isLevelThreeEnd", isLevelThreeEnd);
  ReadBoolean(reader, "isLevelFourEnd", isLevelFourEnd);
  ReadBoolean(reader, "isLevelFiveEnd", isLevelFiveEnd);
  ReadBoolean(reader, "isLevelSixEnd", isLevelSixEnd);
  ReadBoolean(reader, "Pool", IsPoolFinshed);
}

void SaveManager::SaveLevel() { WriteLevel(false); }

// Clears the two story flags in memory as well as in the store, so that a later SaveLevel does not
// write the old values back. All other progress is written as it stands.
void SaveManager::SaveLevelFalse() {
  IsIntroEnd = false;
  IsOpenEnd = false;
  WriteLevel(true);
}

void SaveManager::WriteLevel(bool clearedStory) {
  const std::string intro = clearedStory ? "false" : BooleanText(IsIntroEnd);
  const std::string open = clearedStory ? "false" : BooleanText(IsOpenEnd);
  SaveWriter::Create(kLevelSettings)
      .Write("Intro", intro)
      .Write("Open", open)
      .Write("LevelOne", BooleanText(IsLevelOneEnd))
      .Write("Angel", std::to_string(IsAngel))
      .Write("Pool", BooleanText(IsPoolFinshed))
      .Write("LevelOneStar", std::to_string(LevelOneStar))
      .Write("LevelTwo", BooleanText(IsLevelTwoEnd))
      .Write("LevelTwoStar", std::to_string(LevelTwoStar))
      .Write("isBuffOne", BooleanText(isBuffOne))
      .Write("isBuffTwo", BooleanText(isBuffTwo))
      .Write("isBuffThree", BooleanText(isBuffThree))
      .Write("isBuffFour", BooleanText(isBuffFour))
      .Write("isBuffFive", BooleanText(isBuffFive))
      .Write("isBuffSix", BooleanText(isBuffSix))
      .Write("isLevelThreeEnd", BooleanText(isLevelThreeEnd))
      .Write("isLevelFourEnd", BooleanText(isLevelFourEnd))
      .Write("isLevelFiveEnd", BooleanText(isLevelFiveEnd))
      .Write("isLevelSixEnd", BooleanText(isLevelSixEnd))
      .Save();
}

// The field is updated along with the store; otherwise the next SaveLevel would write the previous
// selection over this one.
void SaveManager::SetTeam(std::int32_t select) {
  IsAngel = select;
  SaveWriter::Create(kLevelSettings).Write("Angel", std::to_string(select)).Save();
}

// The new-game reset: a card file that cannot be deleted is logged and the reset goes on. The
// closing LoadLevel brings the fields in line with the defaults just written; the settings store
// is not touched.
void SaveManager::InitLevelSetting() {
  const std::string cardFile = PlayerCardFile::Path();
  if (!Files::Remove(cardFile)) Log::Error("Cannot delete the card file " + cardFile);
  Preferences::SetInt(starsKey, 0);
  WriteLevelDefaults();
  LoadLevel();
}

// Changes only the store, not the fields, so both callers run LoadLevel afterwards. The keys are
// gathered in one writer and saved once.
void SaveManager::WriteLevelDefaults() {
  SaveWriter writer = SaveWriter::Create(kLevelSettings);
  for (const auto& [key, value] : kProgressDefaults) writer.Write(key, std::string(value));
  writer.Save();
}

// The operation names are plain strings, so renaming a method does not rename its operation.
void SaveManager::Declare(Declaration<SaveManager>& d) {
  d.Operation("Init", &SaveManager::Init)
      .Operation("LoadSettings", &SaveManager::LoadSettings)
      .Operation("LoadLevel", &SaveManager::LoadLevel)
      .Operation("SaveLevel", &SaveManager::SaveLevel)
      .Operation("SaveLevelFalse", &SaveManager::SaveLevelFalse)
      .Operation("SetTeam", &SaveManager::SetTeam)
      .Operation("InitLevelSetting", &SaveManager::InitLevelSetting);
}

SW_COMPONENT(SaveManager)

}  // namespace sw
