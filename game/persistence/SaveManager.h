// SaveManager: the player's settings and story progress in memory, mirrored into two stores,
// "Settings" (KTR/Settings.json) and "LevelSettings" (KTR/LevelSettings.json), plus the star balance
// kept as the stored preference "Stars".
//
//   auto* save = SaveManager::Instance();
//   save->IsLevelOneEnd = true;
//   save->SaveLevel();
//   save->LoadLevel();
//
// Every value in the files is text: booleans "True"/"False" (the defaults write "false"; reading
// ignores case and surrounding blanks), integers in decimal, volumes like "0.5". A value that does not
// parse is logged by the store ("Deserialisation failed") and the property keeps what it had.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Declaration.h"
#include "game/services/Singleton.h"

namespace sw {

class SaveManager : public Singleton<SaveManager> {
 public:
  // Settings.
  bool IsHighResolution = false;
  bool IsLowResolution = false;
  float SFXvalue = 0;
  float BGMvalue = 0;
  bool IsEnglishLanguage = false;
  bool IsChineseLanguage = false;
  // Progress.
  bool IsIntroEnd = false;
  bool IsOpenEnd = false;
  bool IsLevelOneEnd = false;
  bool IsPoolFinshed = false;
  std::int32_t IsAngel = 0;  // 0 no team yet, 1 Angel, 2 Demon
  std::int32_t LevelOneStar = 0;
  bool IsLevelTwoEnd = false;
  std::int32_t LevelTwoStar = 0;
  bool isBuffOne = false;
  bool isBuffTwo = false;
  bool isBuffThree = false;
  bool isBuffFour = false;
  bool isBuffFive = false;
  bool isBuffSix = false;
  bool isLevelThreeEnd = false;
  bool isLevelFourEnd = false;
  bool isLevelFiveEnd = false;
  bool isLevelSixEnd = false;

  // Creates whichever file is missing with its defaults (never overwrites one), then loads both.
  void Init();
  // Init has run: what the manager holds is the player's, not its defaults.
  bool Started() const { return started_; }
  // Reads the four settings and applies them: screen, volumes, language.
  void LoadSettings();
  // Reads and applies the two volumes only.
  void LoadSettingsTwo();
  // Writes resolution token, effects volume, music volume and language token as given (entries past
  // the fourth are ignored), then reloads the volumes. Fewer than four entries: nothing happens.
  void SaveSettingsTwo(const std::vector<std::string>& settingsPref);
  void LoadLevel();
  void SaveLevel();
  // Back to the intro: clears IsIntroEnd and IsOpenEnd and writes the progress.
  void SaveLevelFalse();
  // Stores the team alone; the caller saves and loads the rest.
  void SetTeam(std::int32_t select);
  // A new game: deletes the card file, resets "Stars" and every progress key. Settings stay.
  void InitLevelSetting();

  static constexpr const char* starsKey = "Stars";

  // The value formats of the two files. The parsers throw std::invalid_argument on text they refuse.
  static bool ParseBoolean(std::string_view text);
  static std::int32_t ParseInteger(std::string_view text);
  static float ParseVolume(std::string_view text);
  static std::string BooleanText(bool value) { return value ? "True" : "False"; }
  // General format, at most seven significant digits, "." as the point: 0.5 → "0.5", 1 → "1".
  static std::string VolumeText(float value);

  static void Declare(Declaration<SaveManager>& d);

 private:
  bool started_ = false;
  void WriteLevelDefaults();
  void WriteLevel(bool clearedStory);
};

}  // namespace sw
