// A damaged save file is never lost: the first save over it keeps it aside as "<name>.damaged" (an
// older one stays, the next is numbered), with a log line naming it; readers leave it alone, and a save
// that fails leaves no copy behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "game/persistence/SaveManager.h"
#include "game/persistence/SaveReader.h"
#include "game/persistence/SaveWriter.h"
#include "support/Sim.h"
#include "support/TempDataFolder.h"
#include "tests/game/persistence/StoreFiles.h"

namespace sw {
namespace {

using test::LoggedLines;
using test::LogText;
using test::PutStoreFile;
using test::StoreFileBytes;

// Progress that a torn copy, a bad disk or a hand edit cut off in the middle.
const std::string kDamaged =
    R"({"Intro":"True","Open":"True","LevelOne":"True","Angel":"1","LevelOneStar":"3","Lev)";

// Puts broken files into the store, saves over them through SaveWriter and compares the exact
// bytes, the names in the folder and the log lines that result. Creating a writer already loads
// the file and logs its damage, so tests that want only the save's own lines clear the captured
// log between Create and Save. The fixture gives each test its own data folder and undoes the
// process-wide log and fault settings. The last test takes the same path through SaveManager in a
// Sim. Names are sorted here so that no comparison depends on listing order.
std::vector<std::string> SortedStoreFolderNames() {
  std::vector<std::string> names = test::StoreFolderNames();
  std::sort(names.begin(), names.end());
  return names;
}

class SaveDamageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::Captured().Clear();
  }
  void TearDown() override {
    // The fault hook is process-wide. It is removed here as well, because a failed ASSERT leaves a
    // test before its own reset, and later saves would then fail.
    Files::SetFaultAfterTempWrite(nullptr);
    Log::SetEcho(true);
  }
  TempDataFolder folder;
};

TEST_F(SaveDamageTest, TheFirstSaveOverADamagedFileKeepsItAsideAndSaysWhere) {
  PutStoreFile("LevelSettings.json", kDamaged);
  SaveWriter writer = SaveWriter::Create("LevelSettings");
  // The flag is set by the load inside Create and drops once a save has put a whole file in place,
  // as the check after the save shows.
  EXPECT_TRUE(writer.LoadedDamagedFile());
  Log::Captured().Clear();

  // kDamaged still has complete pairs before the cut, such as Intro, but none is salvaged: the new
  // file holds Angel alone.
  ASSERT_TRUE(writer.Write("Angel", std::string("2")).Save());

  EXPECT_EQ(StoreFileBytes("LevelSettings.json"), R"({"Angel":"2"})");
  EXPECT_EQ(StoreFileBytes("LevelSettings.json.damaged"), kDamaged);
  EXPECT_EQ(LoggedLines(), std::vector<std::string>{"warning: Kept the damaged LevelSettings.json as "
                                                    "LevelSettings.json.damaged before overwriting it"});
  EXPECT_FALSE(writer.LoadedDamagedFile());

  // The file is whole now: later saves keep nothing more.
  Log::Captured().Clear();
  // Two routes are tried: the same writer saving again, and a new writer that loads the file which
  // is now whole.
  ASSERT_TRUE(writer.Write("Pool", std::string("True")).Save());
  ASSERT_TRUE(SaveWriter::Create("LevelSettings").Write("Intro", std::string("False")).Save());
  EXPECT_TRUE(LoggedLines().empty()) << LogText();
  EXPECT_EQ(SortedStoreFolderNames(),
            (std::vector<std::string>{"LevelSettings.json", "LevelSettings.json.damaged"}));
  EXPECT_EQ(StoreFileBytes("LevelSettings.json.damaged"), kDamaged);
}

TEST_F(SaveDamageTest, AnOlderDamagedFileStaysAndTheNextIsNumbered) {
  // The plain name is taken from the start, so the next copy gets ".2"; there is no ".1".
  PutStoreFile("Settings.json.damaged", "the first damage");
  // These are 11 characters, so the parser runs out of input at column 12, the number expected in
  // the log below.
  PutStoreFile("Settings.json", "{\"ResoOpt\":");
  ASSERT_TRUE(SaveWriter::Create("Settings").Write("ResoOpt", std::string("lowReso")).Save());
  // This is valid JSON, yet an array has no keys to load, so it counts as damage too.
  PutStoreFile("Settings.json", "[\"a third\"]");
  ASSERT_TRUE(SaveWriter::Create("Settings").Write("ResoOpt", std::string("highReso")).Save());

  EXPECT_EQ(StoreFileBytes("Settings.json.damaged"), "the first damage");
  EXPECT_EQ(StoreFileBytes("Settings.json.damaged.2"), "{\"ResoOpt\":");
  EXPECT_EQ(StoreFileBytes("Settings.json.damaged.3"), "[\"a third\"]");
  EXPECT_EQ(StoreFileBytes("Settings.json"), R"({"ResoOpt":"highReso"})");
  EXPECT_TRUE(test::LogMatches({
      "error: Deserialization failed: Settings.json (parse error at line 1, column 12: ...)",
      "warning: Kept the damaged Settings.json as Settings.json.damaged.2 before overwriting it",
      "error: Deserialization failed: Settings.json (a JSON array, not an object)",
      "warning: Kept the damaged Settings.json as Settings.json.damaged.3 before overwriting it",
  })) << LogText();
}

TEST_F(SaveDamageTest, ReadersAndMissingOrEmptyFilesKeepNothingAside) {
  PutStoreFile("LevelSettings.json", kDamaged);
  // Repeated loads report the damage each time and move nothing; only a save keeps a copy.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(SaveReader::Create("LevelSettings").LoadedDamagedFile());
  EXPECT_EQ(SortedStoreFolderNames(), std::vector<std::string>{"LevelSettings.json"});
  EXPECT_EQ(StoreFileBytes("LevelSettings.json"), kDamaged);

  PutStoreFile("Settings.json", "");  // empty: nothing in it to lose
  ASSERT_TRUE(SaveWriter::Create("Settings").Write("Intro", std::string("1")).Save());
  ASSERT_TRUE(SaveWriter::Create("Other").Write("Intro", std::string("1")).Save());  // missing
  EXPECT_EQ(SortedStoreFolderNames(),
            (std::vector<std::string>{"LevelSettings.json", "Other.json", "Settings.json"}));
}

TEST_F(SaveDamageTest, AFailedSaveLeavesTheDamagedFileInPlaceAndNoCopy) {
  PutStoreFile("LevelSettings.json", kDamaged);
  // Returning true makes the write fail once the temporary file is written, before it replaces the
  // save.
  Files::SetFaultAfterTempWrite([](const std::string&) { return true; });
  SaveWriter writer = SaveWriter::Create("LevelSettings");
  Log::Captured().Clear();
  EXPECT_FALSE(writer.Write("Angel", std::string("2")).Save());
  EXPECT_EQ(LoggedLines(), std::vector<std::string>{"error: Failed to write to file: LevelSettings.json"});
  // One name in the folder rules out both a leftover temporary file and a copy made too early.
  EXPECT_EQ(SortedStoreFolderNames(), std::vector<std::string>{"LevelSettings.json"});
  EXPECT_EQ(StoreFileBytes("LevelSettings.json"), kDamaged);

  // The next try that lands keeps it aside under the first name.
  Files::SetFaultAfterTempWrite(nullptr);
  // The failed save did not clear the writer's knowledge of the damage, so a bare Save is enough
  // to keep the copy.
  ASSERT_TRUE(writer.Save());
  EXPECT_EQ(SortedStoreFolderNames(),
            (std::vector<std::string>{"LevelSettings.json", "LevelSettings.json.damaged"}));
  EXPECT_EQ(StoreFileBytes("LevelSettings.json.damaged"), kDamaged);
}

TEST_F(SaveDamageTest, WhenNoCopyCanBeKeptTheDamagedFileIsNotOverwritten) {
  PutStoreFile("Settings.json", "{oops");
  // Fills every name the store may use: n = 1 gives the plain ".damaged", n = 2 gives
  // ".damaged.2", and so on up to the limit.
  for (int n = 1; n <= SaveBase::maxDamagedCopies; ++n)
    PutStoreFile("Settings.json.damaged" + (n == 1 ? std::string() : "." + std::to_string(n)), "older");
  SaveWriter writer = SaveWriter::Create("Settings");
  Log::Captured().Clear();
  // With no free name the new value is refused, because writing it would destroy the only copy of
  // the damaged content.
  EXPECT_FALSE(writer.Write("Intro", std::string("1")).Save());
  EXPECT_EQ(LoggedLines(),
            std::vector<std::string>{"error: Failed to write to file: Settings.json (the damaged "
                                     "file cannot be kept aside, so it is not overwritten)"});
  EXPECT_EQ(StoreFileBytes("Settings.json"), "{oops");
}

TEST_F(SaveDamageTest, WithoutHardLinksTheDamagedFileIsCopiedAside) {
  Files::SetHardLinksAllowed(false);
  PutStoreFile("LevelSettings.json", kDamaged);
  // The result is held until the switch is set back: a failed ASSERT returns at once, and TearDown
  // does not restore this setting.
  const bool saved = SaveWriter::Create("LevelSettings").Write("Angel", std::string("2")).Save();
  Files::SetHardLinksAllowed(true);
  ASSERT_TRUE(saved);
  EXPECT_EQ(StoreFileBytes("LevelSettings.json.damaged"), kDamaged);
  EXPECT_EQ(StoreFileBytes("LevelSettings.json"), R"({"Angel":"2"})");
}

TEST_F(SaveDamageTest, AnOversizedFileIsKeptAsideWhole) {
  // The JSON around the padding adds 10 bytes, so the file is well formed and counts as damaged
  // for its size alone.
  const std::string big = R"({"Pad":")" + std::string(SaveBase::maxFileBytes, 'p') + "\"}";
  PutStoreFile("LevelSettings.json", big);
  ASSERT_TRUE(SaveWriter::Create("LevelSettings").Write("Angel", std::string("1")).Save());
  EXPECT_EQ(StoreFileBytes("LevelSettings.json"), R"({"Angel":"1"})");
  EXPECT_EQ(StoreFileBytes("LevelSettings.json.damaged"), big);
}

// A number where the game writes text: no read can use it, so it is a warning, and the save that
// replaces it keeps the file aside first (once: the value is gone from the new file).
TEST(SaveDamageGame, AValueOfAnotherTypeIsAWarningAndTheFileIsKeptAsideOnceBeforeItIsReplaced) {
  Sim sim;
  ASSERT_TRUE(
      sim.LoadJson(R"({"objects": [{"name": "Managers", "components": [{"type": "SaveManager"}]}]})"));
  SaveManager* save = SaveManager::Instance();
  const std::string stored = R"({"Intro":"True","Angel":2,"LevelOneStar":"3"})";
  PutStoreFile("LevelSettings.json", stored);
  save->LoadLevel();
  EXPECT_TRUE(sim.Log().Has(LogLevel::Warning, "Deserialisation failed: LevelSettings.json, key \"Angel\" "
                                               "(type must be string, but is number)"))
      << LogText();
  EXPECT_TRUE(save->IsIntroEnd);
  EXPECT_EQ(save->LevelOneStar, 3);
  EXPECT_EQ(save->IsAngel, 0);

  sim.Log().Clear();
  save->SaveLevel();
  EXPECT_EQ(StoreFileBytes("LevelSettings.json.damaged"), stored);
  EXPECT_TRUE(sim.Log().Has(LogLevel::Warning, "Kept LevelSettings.json as LevelSettings.json.damaged before "
                                               "overwriting the value it held under \"Angel\""))
      << LogText();
  save->SetTeam(1);
  save->SaveLevel();
  EXPECT_EQ(SortedStoreFolderNames(),
            (std::vector<std::string>{"LevelSettings.json", "LevelSettings.json.damaged"}));

  // Values of the same kind replaced keep nothing.
  ASSERT_TRUE(SaveWriter::Create("Other").Write("A", 1).Write("B", std::string("x")).Save());
  ASSERT_TRUE(SaveWriter::Create("Other").Write("A", 2u).Write("B", std::string("y")).Save());
  EXPECT_FALSE(Files::Exists(test::StorePath("Other.json.damaged")));
}

// The case of the report, through the manager: a damaged progress file, then the team choice, which
// writes one key alone.
TEST(SaveDamageGame, TheTeamChoiceOverADamagedProgressFileKeepsTheProgress) {
  Sim sim;
  ASSERT_TRUE(
      sim.LoadJson(R"({"objects": [{"name": "Managers", "components": [{"type": "SaveManager"}]}]})"));
  SaveManager* save = SaveManager::Instance();
  ASSERT_NE(save, nullptr);
  PutStoreFile("LevelSettings.json", kDamaged);

  save->Init();  // the file is there: Init writes no defaults over it
  EXPECT_EQ(StoreFileBytes("LevelSettings.json"), kDamaged);
  EXPECT_TRUE(sim.Log().Has(LogLevel::Error, "Deserialization failed: LevelSettings.json (parse error"));
  EXPECT_FALSE(Files::IsFile(test::StorePath("LevelSettings.json.damaged")));
  sim.Log().Clear();

  // SetTeam saves at once and so makes the copy. SaveLevel then overwrites a whole file, which is
  // why the log line is counted exactly once.
  save->SetTeam(2);
  save->SaveLevel();
  save->LoadLevel();

  EXPECT_EQ(StoreFileBytes("LevelSettings.json.damaged"), kDamaged);
  EXPECT_EQ(sim.Log().Count("Kept the damaged LevelSettings.json as LevelSettings.json.damaged"), 1);
  EXPECT_EQ(save->IsAngel, 2);
  // After SetTeam the file held Angel alone; without the SaveLevel that follows, LoadLevel would
  // report the 17 other keys as missing.
  EXPECT_FALSE(sim.Log().Has("Key does not Exist")) << "the new file holds every key";
}

}  // namespace
}  // namespace sw
