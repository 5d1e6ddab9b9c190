// The settings and progress records: value formats, the default files, and each writer's effect on
// the files and the properties.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "game/language/LanguageManager.h"
#include "game/persistence/PlayerCardFile.h"
#include "game/persistence/SaveManager.h"
#include "game/services/AudioManager.h"
#include "support/Sim.h"
#include "tests/game/persistence/StoreFiles.h"

namespace sw {
namespace {

using test::PutStoreFile;
using test::StoreFileBytes;

using test::kDefaultLevelSettings;
using test::kDefaultSettings;

// Drives one SaveManager against real files and checks both directions: text placed in
// Settings.json or LevelSettings.json and loaded into the properties, and properties saved and
// compared byte for byte. The scene also holds a LanguageManager and an AudioManager, because
// loading settings reaches the language, the audio sources and the screen. Tests of refused input
// first give each property a marker value, so a refusal shows as the marker left in place. They
// clear the log just before the step under test and then count its lines, where a missing key and
// an unreadable value each add one.
constexpr const char* kManagers = R"({"objects": [
  {"name": "Managers", "components": [{"type": "SaveManager"}, {"type": "LanguageManager"}]},
  {"template": "managers/AudioManager"}]})";

using test::ExpectFirstRunState;
using test::SourceVolume;

// SetUp does not call Init, so a test starts without save files and decides itself whether to
// write its own or let Init make the defaults. The log is cleared last, so lines from loading the
// scene never enter a count.
class SaveManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sim.LoadJson(kManagers, "Fixture"));
    save = SaveManager::Instance();
    ASSERT_NE(save, nullptr);
    sim.Log().Clear();
  }
  Sim sim;
  // Owned by the scene inside sim, so it is valid only while that scene is loaded.
  SaveManager* save = nullptr;
};

// --- value formats

struct BooleanCase {
  const char* stored;  // inside a JSON string, escapes allowed
  bool accepted;
  // Read only when accepted is true; otherwise the property must keep what it had.
  bool value;
};

TEST_F(SaveManagerTest, BooleansReadIgnoringCaseAndBlanks) {
  // The doubled backslashes leave a JSON escape in the file, which the parser turns into a real
  // tab or line break. Blanks are therefore trimmed from the decoded value, while a blank inside
  // the word, as in "tru e", is refused.
  const std::vector<BooleanCase> cases = {
      {"True", true, true},    {"true", true, true},     {"TRUE", true, true},   {" true\\t", true, true},
      {"False", true, false},  {"false", true, false},   {"fAlSe", true, false}, {"\\n False ", true, false},
      {"yes", false, false},   {"1", false, false},      {"", false, false},     {"tru e", false, false},
      {"truee", false, false}, {"false.", false, false},
  };
  for (const auto& c : cases) {
    // Both starting values are needed: with false alone, a refusal that reset the property to
    // false would go unnoticed.
    for (bool before : {false, true}) {
      SCOPED_TRACE(std::string("stored \"") + c.stored + "\", property before " +
                   (before ? "true" : "false"));
      PutStoreFile("LevelSettings.json", std::string(R"({"Intro":")") + c.stored + R"("})");
      save->IsIntroEnd = before;
      sim.Log().Clear();
      save->LoadLevel();
      EXPECT_EQ(save->IsIntroEnd, c.accepted ? c.value : before);
      // The file holds one of the 18 keys, so 17 lines come from the missing ones and a refused
      // value adds the eighteenth.
      EXPECT_EQ(sim.Log().Count("Deserialisation failed"), 17 + (c.accepted ? 0 : 1))
          << "the 17 other keys are missing";
    }
  }
}

struct IntegerCase {
  // Unlike the boolean cases this includes the quotes, so that a bare JSON number can be tried as
  // well.
  const char* stored;  // JSON value text
  bool accepted;
  int value;
};

TEST_F(SaveManagerTest, IntegersAreSigned32BitDecimal) {
  // Both ends of the range are accepted and one step beyond either is refused, neither wrapped nor
  // clamped. The lowest value is written as -2147483647 - 1 because 2147483648 does not fit an int
  // before the minus is applied.
  const std::vector<IntegerCase> cases = {
      {R"("0")", true, 0},
      {R"("2")", true, 2},
      {R"("-7")", true, -7},
      {R"(" 3 ")", true, 3},
      {R"("+4")", true, 4},
      {R"("0012")", true, 12},
      {R"("2147483647")", true, 2147483647},
      {R"("-2147483648")", true, -2147483647 - 1},
      {R"("2147483648")", false, 0},
      {R"("-2147483649")", false, 0},
      {R"("99999999999999999999")", false, 0},
      {R"("two")", false, 0},
      {R"("12a")", false, 0},
      {R"("1.5")", false, 0},
      {R"("1e3")", false, 0},
      {R"("")", false, 0},
      {R"("+")", false, 0},
      {R"("+-3")", false, 0},
      {R"(2)", false, 0},  // a JSON number, not the text the files hold
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("stored ") + c.stored);
    PutStoreFile("LevelSettings.json", std::string(R"({"Angel":)") + c.stored + "}");
    // No case stores 41, so finding it afterwards means that the load left the property alone.
    save->IsAngel = 41;
    sim.Log().Clear();
    save->LoadLevel();
    EXPECT_EQ(save->IsAngel, c.accepted ? c.value : 41);
    EXPECT_EQ(sim.Log().Count("Deserialisation failed"), 17 + (c.accepted ? 0 : 1));
  }
}

struct VolumeCase {
  const char* stored;
  bool accepted;
  float value;
};

TEST_F(SaveManagerTest, VolumesParseAsFloatsWithAPoint) {
  // A decimal comma is refused whole, not read as 0. The words "nan" and "inf" and the overflowing
  // "1e999" are refused too, so a stored volume is always a finite number.
  const std::vector<VolumeCase> cases = {
      {"0.5", true, 0.5f},  {"1", true, 1.0f},    {"0", true, 0.0f},    {" 0.25 ", true, 0.25f},
      {".75", true, 0.75f}, {"+0.5", true, 0.5f}, {"1e-1", true, 0.1f}, {"0.3333333", true, 0.3333333f},
      {"0,5", false, 0},    {"half", false, 0},   {"0.5x", false, 0},   {"", false, 0},
      {"nan", false, 0},    {"inf", false, 0},    {"1e999", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("stored \"") + c.stored + "\"");
    const std::string value = std::string("\"") + c.stored + "\"";
    PutStoreFile("Settings.json", R"({"SFXvalue":)" + value + R"(,"BGMvalue":)" + value + "}");
    // The four markers 0.9, 0.8, 0.7 and 0.6 differ from each other and from every stored value,
    // so a mix-up between the two volumes, or between a property and its source, shows.
    save->SFXvalue = 0.9f;
    save->BGMvalue = 0.8f;
    AudioManager::Instance()->ChangeSFXVolume(0.7f);
    AudioManager::Instance()->ChangeBGMVolume(0.6f);
    sim.Log().Clear();
    // One call both parses the two volumes and passes them on to the audio sources, so the checks
    // look at both ends.
    save->LoadSettingsTwo();
    EXPECT_EQ(save->SFXvalue, c.accepted ? c.value : 0.9f);
    EXPECT_EQ(save->BGMvalue, c.accepted ? c.value : 0.8f);
    // The argument true asks for the SFX sources and false for the BGM ones.
    EXPECT_EQ(SourceVolume(true), c.accepted ? c.value : 0.7f)
        << "a refused volume never reaches the sources";
    EXPECT_EQ(SourceVolume(false), c.accepted ? c.value : 0.6f);
    // The same text is stored under both keys, so a refusal is logged twice.
    EXPECT_EQ(sim.Log().Count("Deserialisation failed"), c.accepted ? 0 : 2);
  }
}

TEST(SaveManagerFormat, VolumesAreWrittenWithAtMostSevenSignificantDigits) {
  // The seventh digit is rounded, not cut: 0.123456789 becomes "0.1234568". Below 0.0001 the text
  // switches to an exponent, as printf's %g does, so 0.00001 gives "1e-05", a form the parser has
  // to accept.
  const std::vector<std::pair<float, std::string>> cases = {
      {0.5f, "0.5"},
      {1.0f, "1"},
      {0.0f, "0"},
      {0.1f, "0.1"},
      {0.75f, "0.75"},
      {1.0f / 3, "0.3333333"},
      {0.123456789f, "0.1234568"},
      {0.0001f, "0.0001"},
      {0.00001f, "1e-05"},
      {2.0f / 3, "0.6666667"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(SaveManager::VolumeText(value), text);
    // Rounding to seven significant digits changes a value by at most about 5e-7 of its size,
    // which fits within the relative bound of 1e-6.
    EXPECT_NEAR(SaveManager::ParseVolume(SaveManager::VolumeText(value)), value, 1e-6f * value + 1e-12f);
  }
}

// The volume parse reads exactly what std::from_chars reads as a float (general format) and gives the
// same value; where the standard library has that overload, each case is checked against it too.
TEST(SaveManagerFormat, VolumeParseReadsWhatFromCharsReads) {
  struct Case {
    const char* text;
    bool accepted;
    float value;
  };
  const std::vector<Case> cases = {
      {"0.5", true, 0.5f},
      {"-0.25", true, -0.25f},
      {"-0", true, -0.0f},
      {"00.50", true, 0.5f},
      {"5.", true, 5.0f},
      {".5", true, 0.5f},
      {"-.5", true, -0.5f},
      {"1E2", true, 100.0f},
      {"1e+2", true, 100.0f},
      {"25e-2", true, 0.25f},
      {"0.1", true, 0.1f},
      {"0.30000001192092896", true, 0.3f},
      {"3.4028235e38", true, 3.4028235e38f},                       // the largest float
      {"1e-40", true, 1e-40f},                                     // below the smallest normal one
      {"0e999", true, 0.0f},
      {"0.000000000000000000000000000000000000000000001", true, 1e-45f},  // the smallest, rounded up
      {"1e-50", false, 0},                                         // not zero, but rounds to zero
      {"3.5e38", false, 0},
      {"1e", false, 0},
      {"1e+", false, 0},
      {"1.5e-x", false, 0},
      {".", false, 0},
      {"-", false, 0},
      {"", false, 0},
      {"--1", false, 0},
      {"+-1", false, 0},
      {"1.2.3", false, 0},
      {"0x1p3", false, 0},
      {"1,5", false, 0},
      {"infinity", false, 0},
      {"NaN", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("text \"") + c.text + "\"");
    bool accepted = true;
    float value = 0;
    try {
      value = SaveManager::ParseVolume(c.text);
    } catch (const std::invalid_argument&) {
      accepted = false;
    }
    EXPECT_EQ(accepted, c.accepted);
    if (accepted && c.accepted) {
      EXPECT_EQ(value, c.value);
      EXPECT_EQ(std::signbit(value), std::signbit(c.value));
    }
#if defined(__cpp_lib_to_chars)
    const std::string_view text(c.text);
    float expected = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), expected);
    const bool fromCharsAccepts =
        error == std::errc() && end == text.data() + text.size() && std::isfinite(expected);
    EXPECT_EQ(accepted, fromCharsAccepts);
    if (accepted && fromCharsAccepts) {
      EXPECT_EQ(value, expected);
    }
#endif
  }
}

// --- the first run and the next

TEST_F(SaveManagerTest, FirstRunWritesBothDefaultFilesAndZeroStars) {
  save->Init();
  ExpectFirstRunState(save);
  EXPECT_TRUE(save->IsHighResolution);
  EXPECT_FALSE(save->IsLowResolution);
  EXPECT_TRUE(save->IsEnglishLanguage);
  EXPECT_FALSE(save->IsChineseLanguage);
  // Init also loads the files it has made, so either message would mean that the defaults lack a
  // key or hold a value the loader refuses.
  EXPECT_FALSE(sim.Log().Has("Deserialisation failed"));
  EXPECT_FALSE(sim.Log().Has("Key does not Exist"));
}

TEST_F(SaveManagerTest, InitNeverRewritesExistingFilesNorStars) {
  const std::string settings = R"({"LangOpt":"chnLang","ResoOpt":"lowReso","SFXvalue":"0.2","BGMvalue":"1"})";
  // Only three of the 18 keys are present. Init must leave the others missing and not complete the
  // file with defaults.
  const std::string level = R"({"Intro":"True","Angel":"2","LevelOneStar":"3"})";
  PutStoreFile("Settings.json", settings);
  PutStoreFile("LevelSettings.json", level);
  Preferences::SetInt("Stars", 7);
  // The times are kept as well as the bytes, because a rewrite with the same content would pass a
  // comparison of bytes.
  auto settingsTime = std::filesystem::last_write_time(test::StorePath("Settings.json"));
  auto levelTime = std::filesystem::last_write_time(test::StorePath("LevelSettings.json"));

  save->Init();

  EXPECT_EQ(StoreFileBytes("Settings.json"), settings);
  EXPECT_EQ(StoreFileBytes("LevelSettings.json"), level);
  EXPECT_EQ(std::filesystem::last_write_time(test::StorePath("Settings.json")), settingsTime);
  EXPECT_EQ(std::filesystem::last_write_time(test::StorePath("LevelSettings.json")), levelTime);
  EXPECT_EQ(Preferences::GetInt("Stars"), 7);
  EXPECT_TRUE(save->IsLowResolution);
  EXPECT_FALSE(save->IsHighResolution);
  // The stored "lowReso" is applied to the screen during Init, not merely remembered in the flags.
  EXPECT_EQ(Screen::Width(), 1280);
  EXPECT_EQ(Screen::Height(), 720);
  EXPECT_TRUE(save->IsChineseLanguage);
  EXPECT_FALSE(save->IsEnglishLanguage);
  EXPECT_EQ(save->SFXvalue, 0.2f);
  EXPECT_EQ(save->BGMvalue, 1.0f);
  EXPECT_TRUE(save->IsIntroEnd);
  EXPECT_EQ(save->IsAngel, 2);
  EXPECT_EQ(save->LevelOneStar, 3);
}

TEST_F(SaveManagerTest, AnEmptySettingsFileCountsAsPresent) {
  PutStoreFile("Settings.json", "");
  save->Init();
  // Existence decides, not content: the empty file gets no defaults, while the missing level file
  // gets its own in the same Init. The two files are judged separately.
  EXPECT_EQ(StoreFileBytes("Settings.json"), "");
  EXPECT_TRUE(sim.Log().Has("Roots not exist"));
  EXPECT_EQ(StoreFileBytes("LevelSettings.json"), kDefaultLevelSettings);
}

TEST_F(SaveManagerTest, AnUnknownResolutionTokenChangesNothing) {
  // Tokens are matched with their case, so "HighReso" is not "highReso", and "english" is no known
  // language either.
  PutStoreFile("Settings.json", R"({"ResoOpt":"HighReso","LangOpt":"english"})");
  save->IsHighResolution = true;
  // Counting calls also catches one that sets the size the screen already has.
  int calls = Screen::ResolutionCalls();
  save->LoadSettings();
  EXPECT_EQ(Screen::ResolutionCalls(), calls);
  EXPECT_TRUE(save->IsHighResolution);
  EXPECT_FALSE(save->IsLowResolution);
  EXPECT_FALSE(save->IsEnglishLanguage);
  EXPECT_FALSE(save->IsChineseLanguage);
  EXPECT_FALSE(LanguageManager::Instance()->hasLanguageChanged);
}

// --- progress

TEST_F(SaveManagerTest, SaveLevelWritesEveryKeyInItsOrderAndLoadsBack) {
  save->Init();
  save->IsIntroEnd = true;
  save->IsLevelOneEnd = true;
  save->IsAngel = 1;
  save->IsPoolFinshed = true;
  save->LevelOneStar = 3;
  // A negative star count is written and read back as it stands; the store puts no lower limit on
  // it.
  save->LevelTwoStar = -2;
  save->isBuffTwo = true;
  save->isBuffSix = true;
  save->isLevelFiveEnd = true;
  save->SaveLevel();

  // The whole text is compared because key order and the capital in "True" and "False" are part of
  // the format.
  EXPECT_EQ(
      StoreFileBytes("LevelSettings.json"),
      R"({"Intro":"True","Open":"False","LevelOne":"True","Angel":"1","Pool":"True","LevelOneStar":"3",)"
      R"("LevelTwo":"False","LevelTwoStar":"-2","isBuffOne":"False","isBuffTwo":"True","isBuffThree":"False",)"
      R"("isBuffFour":"False","isBuffFive":"False","isBuffSix":"True","isLevelThreeEnd":"False",)"
      R"("isLevelFourEnd":"False","isLevelFiveEnd":"True","isLevelSixEnd":"False"})");

  // Everything comes back from the file, not from memory.
  save->IsIntroEnd = save->IsLevelOneEnd = save->IsPoolFinshed = save->isBuffTwo = save->isBuffSix = false;
  save->isLevelFiveEnd = false;
  // Set against the stored "False", so the load must also be seen to turn a true property off.
  save->IsOpenEnd = true;
  save->IsAngel = save->LevelOneStar = save->LevelTwoStar = 0;
  sim.Log().Clear();
  save->LoadLevel();
  EXPECT_FALSE(sim.Log().Has("Deserialisation failed"));
  EXPECT_TRUE(save->IsIntroEnd);
  EXPECT_FALSE(save->IsOpenEnd);
  EXPECT_TRUE(save->IsLevelOneEnd);
  EXPECT_TRUE(save->IsPoolFinshed);
  EXPECT_EQ(save->IsAngel, 1);
  EXPECT_EQ(save->LevelOneStar, 3);
  EXPECT_EQ(save->LevelTwoStar, -2);
  EXPECT_TRUE(save->isBuffTwo);
  EXPECT_TRUE(save->isBuffSix);
  EXPECT_FALSE(save->isBuffOne);
  EXPECT_TRUE(save->isLevelFiveEnd);
  EXPECT_FALSE(save->isLevelSixEnd);
}

TEST_F(SaveManagerTest, SaveLevelFalseClearsTheStoryAndKeepsTheRest) {
  save->Init();
  save->IsIntroEnd = save->IsOpenEnd = save->IsLevelOneEnd = true;
  save->LevelOneStar = 2;
  // LevelOne and its stars were set in memory only, so finding them in the file shows that this
  // call writes every key. Just Intro and Open are forced to the lower-case "false".
  save->SaveLevelFalse();
  EXPECT_FALSE(save->IsIntroEnd);
  EXPECT_FALSE(save->IsOpenEnd);
  EXPECT_EQ(
      StoreFileBytes("LevelSettings.json"),
      R"({"Intro":"false","Open":"false","LevelOne":"True","Angel":"0","Pool":"False","LevelOneStar":"2",)"
      R"("LevelTwo":"False","LevelTwoStar":"0","isBuffOne":"False","isBuffTwo":"False","isBuffThree":"False",)"
      R"("isBuffFour":"False","isBuffFive":"False","isBuffSix":"False","isLevelThreeEnd":"False",)"
      R"("isLevelFourEnd":"False","isLevelFiveEnd":"False","isLevelSixEnd":"False"})");
}

TEST_F(SaveManagerTest, SetTeamWritesAngelAloneAndMovesItToTheEnd) {
  save->Init();
  save->IsIntroEnd = true;  // in memory only: SetTeam must not write it
  save->SetTeam(2);
  EXPECT_EQ(save->IsAngel, 2);
  // The expected text is the default file with the Angel pair cut from its place and added before
  // the closing brace. This works only while the default text ends in that brace, which is what
  // size() - 1 points at.
  std::string expected = kDefaultLevelSettings;
  expected.replace(expected.find(R"("Angel":"0",)"), std::string(R"("Angel":"0",)").size(), "");
  expected.insert(expected.size() - 1, R"(,"Angel":"2")");
  EXPECT_EQ(StoreFileBytes("LevelSettings.json"), expected);
  // Zeroed so that the 2 must come from the file. The same load turns IsIntroEnd back to false,
  // which proves that SetTeam did not write it.
  save->IsAngel = 0;
  save->LoadLevel();
  EXPECT_EQ(save->IsAngel, 2);
  EXPECT_FALSE(save->IsIntroEnd);
}

TEST_F(SaveManagerTest, InitLevelSettingStartsANewGame) {
  save->Init();
  save->IsIntroEnd = save->isBuffThree = true;
  save->IsAngel = 1;
  save->SaveLevel();  // a different key order than the defaults
  // Differs from the defaults in every value, so a new game that reset the settings too would
  // change these bytes.
  PutStoreFile("Settings.json",
               R"({"ResoOpt":"lowReso","SFXvalue":"0.1","BGMvalue":"0.2","LangOpt":"chnLang"})");
  const std::string settings = StoreFileBytes("Settings.json");
  Preferences::SetInt("Stars", 12);
  // The unnamed stream closes at the end of this statement, so the card file is complete before
  // the next line looks for it.
  std::ofstream(PlayerCardFile::Path()) << "1,2,3\n";
  ASSERT_TRUE(Files::IsFile(Files::Join(sim.DataFolder(), "playerData.csv")));

  // A new game touches three places, the card file, the stars and the level file, and also sets
  // the properties in memory, so no LoadLevel is needed before they are read.
  save->InitLevelSetting();

  EXPECT_FALSE(Files::IsFile(Files::Join(sim.DataFolder(), "playerData.csv")));
  EXPECT_EQ(Preferences::GetInt("Stars", -1), 0);
  EXPECT_EQ(StoreFileBytes("LevelSettings.json"), kDefaultLevelSettings);
  EXPECT_EQ(StoreFileBytes("Settings.json"), settings);
  EXPECT_FALSE(save->IsIntroEnd);
  EXPECT_FALSE(save->isBuffThree);
  EXPECT_EQ(save->IsAngel, 0);

  sim.Log().Clear();
  save->InitLevelSetting();  // no card file now: no error
  EXPECT_TRUE(sim.Log().Entries().empty());
}

// --- settings

struct SettingsListCase {
  const char* name;
  // The order is fixed: resolution, SFX volume, BGM volume, language. Fewer than four items save
  // nothing at all, not even the ones given.
  std::vector<std::string> list;
  bool written;
};

TEST_F(SaveManagerTest, SaveSettingsTwoWritesTheTextsAndAppliesOnlyTheVolumes) {
  const std::vector<SettingsListCase> cases = {
      {"four", {"lowReso", "1", "0", "chnLang"}, true},
      {"five, the last ignored", {"lowReso", "1", "0", "chnLang", "extra"}, true},
      {"three", {"lowReso", "1", "0"}, false},
      {"none", {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one manager, so each starts again from the default file; otherwise the first
    // case's "lowReso" would still be there. The load also brings both volumes back to 0.5.
    PutStoreFile("Settings.json", kDefaultSettings);
    save->LoadSettings();
    int resolutionCalls = Screen::ResolutionCalls();
    auto* language = LanguageManager::Instance();
    // Cleared after the load, which may itself have raised it, so that only SaveSettingsTwo could
    // set it below.
    language->hasLanguageChanged = false;
    LanguageOption languageBefore = language->CurrentLanguage;

    save->SaveSettingsTwo(c.list);

    if (c.written) {
      EXPECT_EQ(StoreFileBytes("Settings.json"),
                R"({"ResoOpt":"lowReso","SFXvalue":"1","BGMvalue":"0","LangOpt":"chnLang"})");
      EXPECT_EQ(save->SFXvalue, 1.0f);
      EXPECT_EQ(save->BGMvalue, 0.0f);
      EXPECT_EQ(SourceVolume(true), 1.0f);
      EXPECT_EQ(SourceVolume(false), 0.0f);
    } else {
      EXPECT_EQ(StoreFileBytes("Settings.json"), kDefaultSettings);
      EXPECT_EQ(save->SFXvalue, 0.5f);
      EXPECT_EQ(save->BGMvalue, 0.5f);
      EXPECT_EQ(SourceVolume(true), 0.5f);
      EXPECT_EQ(SourceVolume(false), 0.5f);
      EXPECT_TRUE(sim.Log().Has("nothing is saved"));
    }
    // Resolution and language wait for the next full settings load.
    EXPECT_TRUE(save->IsHighResolution);
    EXPECT_FALSE(save->IsLowResolution);
    EXPECT_TRUE(save->IsEnglishLanguage);
    EXPECT_FALSE(save->IsChineseLanguage);
    // The file says "lowReso" by now, yet no resolution call may follow from saving alone.
    EXPECT_EQ(Screen::ResolutionCalls(), resolutionCalls);
    EXPECT_FALSE(language->hasLanguageChanged);
    EXPECT_EQ(language->CurrentLanguage, languageBefore);
  }
}

// A player's log says which file and which key: the store's fixed message, then the file, the key and
// the reason on the same line.
TEST_F(SaveManagerTest, TheStoreSaysWhichFileAndKeyAreBroken) {
  // Two different faults: Intro is present but unreadable, which is logged as Info, while the
  // absent keys are logged as errors.
  PutStoreFile("LevelSettings.json", R"({"Intro":"maybe","Open":"True"})");
  save->LoadLevel();
  EXPECT_TRUE(sim.Log().Has(
      LogLevel::Info, R"(Deserialisation failed: LevelSettings.json, key "Intro" (not a boolean: "maybe"))"));
  EXPECT_TRUE(sim.Log().Has(LogLevel::Error, R"(Key does not Exist: LevelSettings.json, key "LevelOne")"));
  // Intro and Open are in the file, so 18 - 2 = 16 keys are reported.
  EXPECT_EQ(sim.Log().Count("Key does not Exist: LevelSettings.json, key \""), 16) << "every key but two";
  EXPECT_TRUE(save->IsOpenEnd);

  sim.Log().Clear();
  // The closing brace is left out. The file yields nothing after the parse error, so a key such as
  // ResoOpt is then reported missing as well.
  PutStoreFile("Settings.json", R"({"SFXvalue":"loud")");
  save->LoadSettings();
  EXPECT_TRUE(sim.Log().Has(LogLevel::Error, "Deserialization failed: Settings.json (parse error at line 1"));
  EXPECT_TRUE(sim.Log().Has(LogLevel::Error, R"(Key does not Exist: Settings.json, key "ResoOpt")"));
  // Holds for the parser's reason too: no entry may break across lines, or the file and key would
  // be split from it.
  for (const auto& entry : sim.Log().Entries()) EXPECT_EQ(entry.message.find('\n'), std::string::npos);
}

TEST_F(SaveManagerTest, AFailedWriteKeepsTheNewValuesInMemoryAndTheOldFile) {
  save->Init();
  Files::SetFaultAfterTempWrite([](const std::string&) { return true; });
  save->IsLevelTwoEnd = true;
  save->SaveLevel();
  // Removed straight after the save, since this fixture has no TearDown to do it and the hook
  // would fail every later save in the process.
  Files::SetFaultAfterTempWrite(nullptr);
  EXPECT_TRUE(sim.Log().Has(LogLevel::Error, "Failed to write to file"));
  // Memory is not rolled back, so the new progress is still there for a later SaveLevel to write.
  EXPECT_TRUE(save->IsLevelTwoEnd);
  EXPECT_EQ(StoreFileBytes("LevelSettings.json"), kDefaultLevelSettings);
}

}  // namespace
}  // namespace sw
