// Small helpers for the save tests: raw bytes of the store folder, the first-run file texts, the volumes
// the settings gave the sound sources, and the log as readable lines.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "game/persistence/FileAccess.h"
#include "game/persistence/SaveManager.h"
#include "game/services/AudioManager.h"

namespace sw::test {

// The two first-run files, written out by hand.
inline const std::string kDefaultSettings =
    R"({"ResoOpt":"highReso","SFXvalue":"0.5","BGMvalue":"0.5","LangOpt":"engLang"})";
inline const std::string kDefaultLevelSettings =
    R"({"Intro":"false","Open":"false","LevelOne":"false","LevelOneStar":"0","Angel":"0","Pool":"false",)"
    R"("LevelTwo":"false","LevelTwoStar":"0","isBuffOne":"false","isBuffTwo":"false","isBuffThree":"false",)"
    R"("isBuffFour":"false","isBuffFive":"false","isBuffSix":"false","isLevelThreeEnd":"false",)"
    R"("isLevelFourEnd":"false","isLevelFiveEnd":"false","isLevelSixEnd":"false"})";

// Every effect (music) source's volume, or -1 when they differ.
inline float SourceVolume(bool effects) {
  auto* audio = AudioManager::Instance();
  if (!audio) return -2;
  float volume = -1;
  for (auto& source : effects ? audio->sfx : audio->bgm) {
    if (!source) return -3;
    if (volume != -1 && source->Volume() != volume) return -1;
    volume = source->Volume();
  }
  return volume;
}

inline std::string StorePath(const std::string& name) {
  return (std::filesystem::path(FileAccess::BasePath()) / name).string();
}

inline void PutStoreFile(const std::string& name, const std::string& bytes) {
  std::filesystem::create_directories(FileAccess::BasePath());
  std::ofstream(StorePath(name), std::ios::binary) << bytes;
}

inline std::string StoreFileBytes(const std::string& name) {
  std::ifstream in(StorePath(name), std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

inline std::vector<std::string> StoreFolderNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(FileAccess::BasePath()))
    names.push_back(entry.path().filename().string());
  return names;
}

// "error: Roots not exist" and so on, for comparing whole logs with readable failures.
inline std::vector<std::string> LoggedLines() {
  std::vector<std::string> lines;
  for (const auto& e : Log::Captured().Entries()) {
    const char* level = e.level == LogLevel::Error     ? "error"
                        : e.level == LogLevel::Warning ? "warning"
                                                       : "info";
    lines.push_back(std::string(level) + ": " + e.message);
  }
  return lines;
}

// The name of key `i` of a crafted store: three letters or digits, so that 100,000 keys fit under the
// store's size limit ("aaa", "aab", ... 238,328 of them).
inline std::string ManyKeysName(int i) {
  static constexpr char kDigits[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string name(3, 'a');
  for (int k = 2; k >= 0; --k, i /= 62) name[size_t(k)] = kDigits[i % 62];
  return name;
}

// A compact store text of `count` keys in order, key i holding the text of i % 10.
inline std::string ManyKeysText(int count) {
  std::string text = "{";
  for (int i = 0; i < count; ++i) {
    if (i) text += ',';
    text += '"' + ManyKeysName(i) + "\":\"" + char('0' + i % 10) + '"';
  }
  return text + "}";
}

// The captured log as one text, a line each, for failure messages.
inline std::string LogText() {
  std::string text = "logged:\n";
  for (const std::string& line : LoggedLines()) text += "  " + line + "\n";
  return text;
}

// Whether the captured log is exactly `expected`, line by line; an expected line ending in "...)" stands
// for every line that starts as it does (a reason worded by the JSON library, say).
inline bool LogMatches(const std::vector<std::string>& expected) {
  const std::vector<std::string> lines = LoggedLines();
  if (lines.size() != expected.size()) return false;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& want = expected[i];
    if (want.ends_with("...)")) {
      if (!lines[i].starts_with(want.substr(0, want.size() - 4))) return false;
    } else if (lines[i] != want) {
      return false;
    }
  }
  return true;
}

// What a first run leaves: both default files byte for byte, no stars, the high resolution, and the
// default volumes on the manager and on every sound source.
inline void ExpectFirstRunState(const SaveManager* save) {
  EXPECT_EQ(StoreFileBytes("Settings.json"), kDefaultSettings);
  EXPECT_EQ(StoreFileBytes("LevelSettings.json"), kDefaultLevelSettings);
  EXPECT_TRUE(Preferences::HasKey("Stars"));
  EXPECT_EQ(Preferences::GetInt("Stars", -1), 0);
  EXPECT_EQ(Screen::Width(), 1920);
  EXPECT_EQ(Screen::Height(), 1080);
  EXPECT_TRUE(Screen::FullScreen());
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->SFXvalue, 0.5f);
  EXPECT_EQ(save->BGMvalue, 0.5f);
  EXPECT_EQ(SourceVolume(true), 0.5f);
  EXPECT_EQ(SourceVolume(false), 0.5f);
}

}  // namespace sw::test
