// Small helpers for the save tests: raw bytes of the store folder, the first-run file texts, the volumes
// the settings gave the sound sources, and the log as readable lines.
#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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
