// A save that is there but cannot be read (a FIFO, a folder or a device in its place, a link that
// leads nowhere, no read permission) is damage, never a missing file: the start writes no defaults over
// it and leaves the stars alone, the game runs on its defaults in memory, and the first save moves the
// thing aside as "<name>.damaged", untouched; where that cannot be done the save is refused. A
// preferences file nested a hundred thousand deep no longer brings the start down.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "game/persistence/JsonSerialiser.h"
#include "game/persistence/SaveBase.h"
#include "game/persistence/SaveManager.h"
#include "support/Sim.h"
#include "support/StoredFileFixtures.h"
#include "tests/game/persistence/StoreFiles.h"

namespace sw {
namespace {

using test::StoreFileBytes;
using test::StorePath;

constexpr const char* kManagers =
    R"({"objects": [{"name": "Managers", "components": [{"type": "SaveManager"}]}]})";

TEST(SaveUnreadable, TheStartWritesNoDefaultsOverAnUnreadableProgressFileAndTheFirstSaveMovesItAside) {
  for (const test::UnreadableThing& thing : test::UnreadableThings()) {
    SCOPED_TRACE(thing.name);
    if (thing.Skipped()) continue;
    Sim sim;
    ASSERT_TRUE(sim.LoadJson(kManagers));
    SaveManager* save = SaveManager::Instance();
    ASSERT_NE(save, nullptr);
    Preferences::SetInt(SaveManager::starsKey, 42);
    std::filesystem::create_directories(FileAccess::BasePath());
    const std::string path = StorePath("LevelSettings.json");
    thing.make(path);
    sim.Log().Clear();

    save->Init();  // returns at once: a FIFO is never opened
    EXPECT_TRUE(thing.kind(path)) << "nothing written over it";
    EXPECT_EQ(Preferences::GetInt(SaveManager::starsKey, -1), 42);
    EXPECT_TRUE(sim.Log().Has(LogLevel::Error, std::string("Deserialization failed: LevelSettings.json (") +
                                                   thing.reason + ")"))
        << test::LogText();
    EXPECT_FALSE(save->IsLevelOneEnd) << "the defaults, in memory";
    EXPECT_FALSE(Files::Exists(path + ".damaged")) << "reading keeps nothing aside";

    save->IsLevelOneEnd = true;
    save->SaveLevel();
    EXPECT_TRUE(thing.kind(path + ".damaged")) << "moved aside untouched";
    EXPECT_EQ(sim.Log().Count("Kept the damaged LevelSettings.json as LevelSettings.json.damaged"), 1);
    save->IsLevelOneEnd = false;
    save->LoadLevel();
    EXPECT_TRUE(save->IsLevelOneEnd) << "the new file holds the progress";
    save->SaveLevel();
    EXPECT_FALSE(Files::Exists(path + ".damaged.2")) << "kept once";
    EXPECT_EQ(Preferences::GetInt(SaveManager::starsKey, -1), 42);
  }
}

TEST(SaveUnreadable, AnUnreadableSettingsFileIsNotReplacedByTheFirstRunSettings) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(kManagers));
  std::filesystem::create_directories(FileAccess::BasePath());
  const test::UnreadableThing& fifo = test::UnreadableThings().front();
  fifo.make(StorePath("Settings.json"));
  SaveManager::Instance()->Init();
  EXPECT_TRUE(fifo.kind(StorePath("Settings.json")));
  EXPECT_TRUE(sim.Log().Has(LogLevel::Error, "Deserialization failed: Settings.json (a FIFO, not a file)"));

  SaveManager::Instance()->SaveSettingsTwo({"lowReso", "1", "0", "chnLang"});
  EXPECT_TRUE(fifo.kind(StorePath("Settings.json.damaged")));
  EXPECT_EQ(StoreFileBytes("Settings.json"),
            R"({"ResoOpt":"lowReso","SFXvalue":"1","BGMvalue":"0","LangOpt":"chnLang"})");
}

TEST(SaveUnreadable, WhenItCannotBeMovedAsideTheSaveIsRefusedAndTheThingStays) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(kManagers));
  std::filesystem::create_directories(FileAccess::BasePath());
  const test::UnreadableThing& fifo = test::UnreadableThings().front();
  const std::string path = StorePath("LevelSettings.json");
  fifo.make(path);
  for (int i = 1; i <= Files::maxDamagedCopies; ++i) test::PutBytes(Files::DamagedName(path, i), "older");
  SaveManager* save = SaveManager::Instance();
  save->Init();
  sim.Log().Clear();

  save->IsLevelOneEnd = true;
  save->SaveLevel();
  EXPECT_TRUE(fifo.kind(path));
  EXPECT_TRUE(sim.Log().Has(LogLevel::Error, "Failed to write to file: LevelSettings.json (the damaged file "
                                             "cannot be kept aside, so it is not overwritten)"));
  save->LoadLevel();
  EXPECT_TRUE(save->IsLevelOneEnd) << "the run goes on with what it has in memory";
}

// The report's crash: a preferences file of 100,000 nested arrays (600 KB) brought down every start in
// the JSON writer as the stars were stored.
TEST(SaveUnreadable, TheGameStartsOverAPreferencesFileNestedAHundredThousandDeep) {
  Sim sim;
  const std::string nested = R"({"Stars":42,"Deep":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
  test::PutBytes(Preferences::FilePath(), nested);
  Preferences::Reload();
  ASSERT_TRUE(sim.LoadJson(kManagers));
  SaveManager::Instance()->Init();  // a first run: the stars are stored
  EXPECT_EQ(Preferences::GetInt(SaveManager::starsKey, -1), 0);
  EXPECT_TRUE(sim.Log().Has(LogLevel::Error, "(nested more than 64 deep); starting from defaults"));
  EXPECT_EQ(test::ReadWhole(Preferences::FilePath() + ".damaged"), nested);
  Preferences::Reload();
}

TEST(SaveUnreadable, TheStoreWriterRefusesADocumentNestedPastTheLimit) {
  JsonSerialiser::Json deep = JsonSerialiser::Json::object();
  JsonSerialiser::Json* inner = &deep;
  for (int i = 0; i < 100000; ++i) inner = &((*inner)["a"] = JsonSerialiser::Json::object());
  try {
    JsonSerialiser::Serialize(deep);
    ADD_FAILURE() << "a document 100,001 deep was written";
  } catch (const std::length_error& e) {
    EXPECT_STREQ(e.what(), "nested more than 64 deep");
  }
  JsonSerialiser::Json flat = JsonSerialiser::Parse(R"({"Intro":"True","Deep":[[[1]]]})", SaveBase::maxNesting);
  EXPECT_EQ(JsonSerialiser::Serialize(flat), R"({"Intro":"True","Deep":[[[1]]]})");
}

}  // namespace
}  // namespace sw
