// The data folder's files: atomic writes that leave the old file whole on failure, the temporary files
// of killed writes removed when the data folder is set, second names for a file kept aside, and the
// stored integer preferences; the same with the data folder kept in memory (the fuzz targets' way).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "support/TempDataFolder.h"

namespace sw {
namespace {

// The tests that touch files each work in a fresh temporary folder and judge Files and Preferences
// by what is left there: the number of entries, sorted names, the bytes read back and the captured
// log lines. The fault hook, the hard-link switch, the log echo and the loaded preferences are
// shared by the whole process, so a test that changes one here sets it back for the next. FilesIn,
// NamesIn and Put use the standard library directly, so they see and plant files without the code
// under test. The MemoryDataFolder tests run similar cases with the folder held in memory.
int FilesIn(const std::string& folder) {
  int n = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(folder)) ++n;
  return n;
}

TEST(Files, FailedWriteLeavesTheOldFileWholeAndNoTemporaryBehind) {
  TempDataFolder folder;
  std::string path = Files::Join(folder.Path(), "Settings.json");
  ASSERT_TRUE(Files::WriteTextAtomic(path, "old content"));
  // The hook runs once the temporary file is written but before the rename; returning true makes
  // the write fail at that point. It stays set until cleared below, or the last write of this test
  // would fail too.
  Files::SetFaultAfterTempWrite([](const std::string&) { return true; });
  EXPECT_FALSE(Files::WriteTextAtomic(path, "new content that never lands"));
  Files::SetFaultAfterTempWrite(nullptr);
  EXPECT_EQ(Files::ReadText(path).value(), "old content");
  // One entry is Settings.json alone; a temporary file left behind would make it two.
  EXPECT_EQ(FilesIn(folder.Path()), 1);
  ASSERT_TRUE(Files::WriteTextAtomic(path, "new"));
  EXPECT_EQ(Files::ReadText(path).value(), "new");
}

TEST(Files, WriteIntoAMissingFolderFailsCleanly) {
  TempDataFolder folder;
  // The write does not make missing parent folders; it returns false.
  EXPECT_FALSE(Files::WriteTextAtomic(Files::Join(folder.Path(), "no/such/folder/file.json"), "x"));
  EXPECT_FALSE(Files::ReadText(Files::Join(folder.Path(), "missing.json")).has_value());
}

TEST(Files, JoinUsesExactlyOneSeparator) {
  EXPECT_EQ(Files::Join("a", "b"), "a/b");
  EXPECT_EQ(Files::Join("a/", "b"), "a/b");
  // Both sides bring a slash here and one of them is dropped.
  EXPECT_EQ(Files::Join("a/", "/b"), "a/b");
  EXPECT_EQ(Files::Join("a", "/playerData.csv"), "a/playerData.csv");
}

// Directory iteration has no set order, so the names are sorted to compare with a fixed list.
// Sorting is by byte: names with a leading dot come first, then capitals, then small letters.
std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The stream is a temporary object, so the file is flushed and closed when the statement ends. It
// writes straight to the given name, which lets a test plant a file that looks like a leftover.
// The parent folder must exist, since a failed open is not reported.
void Put(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(Files, TemporaryNamesHaveTheFormOfTheAtomicWritesOwn) {
  // The form is a dot, a name of at least one character, ".tmp-" and exactly six letters or
  // digits. A single space is enough of a name.
  for (const char* name : {".Settings.json.tmp-a1B2c3", ".LevelSettings.json.tmp-XXXXXX", ".p.tmp-000000",
                           ".preferences.json.tmp-zZ9aA0", ". .tmp-abcdef"})
    EXPECT_TRUE(Files::IsTemporaryName(name)) << name;
  // Near misses of that form: no leading dot, five or seven characters at the end, a "!" among
  // them, or more text after them. "..tmp-abcdef" has the dot and the ending but no name between.
  for (const char* name :
       {"Settings.json", ".Settings.json", "Settings.json.tmp-a1B2c3", ".tmp-a1B2c3",
        ".Settings.json.tmp-a1B2c", ".Settings.json.tmp-a1B2c34", ".Settings.json.tmp-a1B2c!",
        ".Settings.json.tmp_a1B2c3", ".Settings.json.tmp-a1B2c3.json", ".Settings.json.temp-a1B2c3",
        ".Settings.json.tmp-", "..tmp-abcdef", ""})
    EXPECT_FALSE(Files::IsTemporaryName(name)) << name;
}

// What a killed write leaves: the child process dies between writing its temporary file and the rename.
TEST(Files, AKilledWriteLeavesATemporaryFileThatTheSweepRemoves) {
  TempDataFolder folder;
  const std::string path = Files::Join(folder.Path(), "Settings.json");
  ASSERT_TRUE(Files::WriteTextAtomic(path, "old content"));
  // The child gets its own copy of the memory, so the hook it sets never reaches this process.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // _exit ends the child at once, without destructors, so its copy of `folder` is not destroyed
    // while the parent still uses the files. Code 0 shows that the hook was reached; code 1 would
    // mean that the write returned.
    Files::SetFaultAfterTempWrite([](const std::string&) -> bool { ::_exit(0); });
    Files::WriteTextAtomic(path, "new content");
    ::_exit(1);
  }
  int status = 0;
  // The folder may be looked at only after the child has ended, or the temporary file might not be
  // there yet.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::vector<std::string> names = NamesIn(folder.Path());
  // The old file and the temporary one. The leading dot sorts first, so names[0] is the temporary.
  ASSERT_EQ(names.size(), 2u);
  EXPECT_TRUE(Files::IsTemporaryName(names[0])) << names[0];
  EXPECT_TRUE(names[0].starts_with(".Settings.json.tmp-")) << names[0];

  // Cleared so that the log line checked below can only come from this sweep.
  Log::Captured().Clear();
  EXPECT_EQ(Files::RemoveLeftoverTemporaries(folder.Path()), 1);
  EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"Settings.json"});
  EXPECT_EQ(Files::ReadText(path).value(), "old content");
  EXPECT_TRUE(Log::Captured().Has(LogLevel::Info, "Removed " + names[0] + " from " + folder.Path()));
}

TEST(Files, SettingTheDataFolderRemovesOnlyLeftoverTemporariesOfTheFolderItself) {
  TempDataFolder folder;
  const std::string data = folder.Path();
  // These two have the full form and are the only entries that should go.
  for (const char* name : {".preferences.json.tmp-Ab12Cd", ".playerData.csv.tmp-000xyz"})
    Put(Files::Join(data, name), "a write that never finished");
  for (const char* name :
       {"preferences.json", ".preferences.json", ".preferences.json.tmp-", "notes.tmp-Ab12Cd"})
    Put(Files::Join(data, name), "kept");
  ASSERT_TRUE(Files::CreateFolder(Files::Join(data, ".folder.tmp-Ab12Cd")));  // a folder is never a leftover
  ASSERT_TRUE(Files::CreateFolder(Files::Join(data, "KTR")));
  Put(Files::Join(data, "KTR/.Settings.json.tmp-Ab12Cd"), "the store sweeps its own folder");
  // The link's name has the right form and its target is a regular file, so a check that follows
  // links would take it for a leftover.
  std::filesystem::create_symlink(Files::Join(data, "preferences.json"),
                                  Files::Join(data, ".link.tmp-Ab12Cd"));

  Log::SetEcho(false);
  Log::Captured().Clear();
  Files::SetDataFolder(data);  // as the next start would
  Log::SetEcho(true);

  // Nine entries were made in the folder and seven stay.
  EXPECT_EQ(NamesIn(data), (std::vector<std::string>{".folder.tmp-Ab12Cd", ".link.tmp-Ab12Cd",
                                                     ".preferences.json", ".preferences.json.tmp-", "KTR",
                                                     "notes.tmp-Ab12Cd", "preferences.json"}));
  EXPECT_EQ(NamesIn(Files::Join(data, "KTR")), std::vector<std::string>{".Settings.json.tmp-Ab12Cd"});
  // One line for each removed file.
  EXPECT_EQ(Log::Captured().Count("the temporary file of a write that did not finish"), 2);
  EXPECT_EQ(Files::RemoveLeftoverTemporaries(data), 0);
  // A missing folder counts as nothing to remove.
  EXPECT_EQ(Files::RemoveLeftoverTemporaries(Files::Join(data, "missing")), 0);
}

TEST(Files, KeepCopyGivesASecondNameThatKeepsTheOldBytes) {
  // Each round makes its own folder, so the second name is free again.
  for (bool hardLinks : {true, false}) {
    SCOPED_TRACE(hardLinks ? "with hard links" : "without hard links (a copy)");
    Files::SetHardLinksAllowed(hardLinks);
    TempDataFolder folder;
    const std::string path = Files::Join(folder.Path(), "LevelSettings.json");
    const std::string kept = path + ".damaged";
    ASSERT_TRUE(Files::WriteTextAtomic(path, "damaged bytes"));
    ASSERT_TRUE(Files::KeepCopy(path, kept));
    EXPECT_EQ(Files::ReadText(kept).value(), "damaged bytes");
    // A hard link makes both names one file with a count of 2; a copy is a file of its own with a
    // count of 1.
    EXPECT_EQ(std::filesystem::hard_link_count(kept), hardLinks ? 2u : 1u);
    // With hard links this shows that the write puts a new file under the name. Writing into the
    // existing file would change the kept bytes as well.
    ASSERT_TRUE(Files::WriteTextAtomic(path, "new"));
    EXPECT_EQ(Files::ReadText(kept).value(), "damaged bytes");
    EXPECT_EQ(Files::ReadText(path).value(), "new");

    // The path now holds "new", so a replaced copy would show in the next check.
    EXPECT_FALSE(Files::KeepCopy(path, kept)) << "a taken name is never replaced";
    EXPECT_EQ(Files::ReadText(kept).value(), "damaged bytes");
    EXPECT_FALSE(Files::KeepCopy(Files::Join(folder.Path(), "missing.json"), path + ".other"));
    EXPECT_FALSE(Files::IsFile(path + ".other"));
  }
  Files::SetHardLinksAllowed(true);
}

TEST(Files, SizeAndReadabilityWithoutReading) {
  TempDataFolder folder;
  const std::string path = Files::Join(folder.Path(), "a.json");
  // A missing file gives no value, which differs from a size of 0.
  EXPECT_FALSE(Files::FileSize(path).has_value());
  EXPECT_FALSE(Files::IsReadable(path));
  Put(path, "12345");
  EXPECT_EQ(Files::FileSize(path), 5u);
  EXPECT_TRUE(Files::IsReadable(path));
  EXPECT_FALSE(Files::FileSize(folder.Path()).has_value()) << "a folder has no file size";
  EXPECT_FALSE(Files::IsReadable(folder.Path()));
}

// The data folder kept in memory, over a real empty folder of the same path: the files behave as the
// disk's do, and the disk never sees one.
class MemoryDataFolder : public ::testing::Test {
 protected:
  // The `disk` member is built before SetUp and destroyed after TearDown, so its path outlasts the
  // time in memory.
  void SetUp() override { Files::SetDataFolderInMemory(disk.Path()); }
  void TearDown() override {
    // FilesIn reads the real directory, so it sees past the files in memory. Setting the data
    // folder the usual way then ends the memory mode for later tests.
    EXPECT_EQ(FilesIn(disk.Path()), 0) << "nothing reaches the disk";
    Files::SetDataFolder(disk.Path());
    EXPECT_FALSE(Files::IsDataFolderInMemory());
  }
  std::string In(const std::string& name) const { return Files::Join(disk.Path(), name); }
  TempDataFolder disk;
};

TEST_F(MemoryDataFolder, FilesAreWrittenReadSizedAndRemovedAsOnDisk) {
  ASSERT_TRUE(Files::IsDataFolderInMemory());
  EXPECT_EQ(Files::DataFolder(), disk.Path());
  EXPECT_TRUE(Files::IsFolder(disk.Path()));
  EXPECT_FALSE(Files::Exists(In("a.json")));
  EXPECT_FALSE(Files::ReadText(In("a.json")).has_value());
  ASSERT_TRUE(Files::WriteTextAtomic(In("a.json"), "12345"));
  EXPECT_TRUE(Files::IsFile(In("a.json")));
  EXPECT_TRUE(Files::IsReadable(In("a.json")));
  EXPECT_EQ(Files::FileSize(In("a.json")), 5u);
  EXPECT_EQ(Files::ReadText(In("a.json")), "12345");
  EXPECT_FALSE(Files::IsFile(In("a.jso"))) << "a prefix of a name is another name";

  EXPECT_FALSE(Files::WriteTextAtomic(In("KTR/Settings.json"), "x")) << "the folder is not there yet";
  // Missing parents are made too, so this one call gives both KTR and KTR/Old.
  ASSERT_TRUE(Files::CreateFolder(In("KTR/Old")));
  EXPECT_TRUE(Files::IsFolder(In("KTR")));
  EXPECT_FALSE(Files::IsFile(In("KTR")));
  EXPECT_FALSE(Files::FileSize(In("KTR")).has_value());
  EXPECT_FALSE(Files::WriteTextAtomic(In("KTR"), "x")) << "a folder is not written over";
  EXPECT_FALSE(Files::CreateFolder(In("a.json/Sub/Deeper"))) << "a file is in the way";
  EXPECT_FALSE(Files::IsFolder(In("a.json/Sub"))) << "and nothing is made";
  ASSERT_TRUE(Files::WriteTextAtomic(In("KTR/Settings.json"), "{}"));

  EXPECT_FALSE(Files::Remove(In("KTR"))) << "a folder with files in it stays";
  EXPECT_TRUE(Files::IsFile(In("KTR/Settings.json")));
  EXPECT_TRUE(Files::Remove(In("KTR/Settings.json")));
  EXPECT_TRUE(Files::Remove(In("KTR/Settings.json"))) << "a missing file is no error";
  EXPECT_FALSE(Files::Exists(In("KTR/Settings.json")));
  // "-" comes before "/" in byte order, so the name right after "KTR" is "KTR-2", which is not
  // inside it. A check of that one neighbour alone would take KTR for empty.
  ASSERT_TRUE(Files::CreateFolder(In("KTR-2")));  // sorts between "KTR" and "KTR/Old"
  EXPECT_FALSE(Files::Remove(In("KTR"))) << "nor does one with a folder in it";
  // Folders go from the inside out: KTR can be removed once Old is gone, and KTR-2 does not hold
  // it back.
  EXPECT_TRUE(Files::Remove(In("KTR/Old")));
  EXPECT_TRUE(Files::Remove(In("KTR")));
  EXPECT_FALSE(Files::IsFolder(In("KTR")));

  EXPECT_EQ(Files::RemoveLeftoverTemporaries(disk.Path()), 0);
  // Clearing drops the files but leaves the memory mode on.
  Files::ClearDataFolderInMemory();
  EXPECT_FALSE(Files::IsFile(In("a.json")));
  EXPECT_TRUE(Files::IsDataFolderInMemory());
}

TEST_F(MemoryDataFolder, FailedWritesAndKeptCopiesLeaveTheOldBytes) {
  const std::string path = In("LevelSettings.json"), kept = path + ".damaged";
  ASSERT_TRUE(Files::WriteTextAtomic(path, "damaged bytes"));
  Files::SetFaultAfterTempWrite([](const std::string&) { return true; });
  EXPECT_FALSE(Files::WriteTextAtomic(path, "new content that never lands"));
  Files::SetFaultAfterTempWrite(nullptr);
  EXPECT_EQ(Files::ReadText(path), "damaged bytes");

  ASSERT_TRUE(Files::KeepCopy(path, kept));
  ASSERT_TRUE(Files::WriteTextAtomic(path, "new"));
  EXPECT_EQ(Files::ReadText(kept), "damaged bytes");
  EXPECT_EQ(Files::ReadText(path), "new");
  EXPECT_FALSE(Files::KeepCopy(path, kept)) << "a taken name is never replaced";
  EXPECT_EQ(Files::ReadText(kept), "damaged bytes");
  EXPECT_FALSE(Files::KeepCopy(In("missing.json"), path + ".other"));
  // As with a write, the folder for the second name must already exist.
  EXPECT_FALSE(Files::KeepCopy(path, In("no/such/folder/copy")));
  EXPECT_FALSE(Files::Exists(path + ".other"));
}

TEST_F(MemoryDataFolder, PreferencesSurviveARestartAndADamagedFileIsKeptAside) {
  // Drops values loaded by an earlier test, so that this folder's file decides what is read.
  Preferences::Reload();
  Preferences::SetInt("Stars", 7);
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("Stars"), 7);
  ASSERT_TRUE(Files::WriteTextAtomic(Preferences::FilePath(), "{not json"));
  Preferences::Reload();
  Log::SetEcho(false);
  // The damaged file gives no values, so the fallback 0 comes back instead of the 7 stored before.
  EXPECT_EQ(Preferences::GetInt("Stars", 0), 0);
  Preferences::SetInt("Stars", 3);
  Log::SetEcho(true);
  EXPECT_EQ(Files::ReadText(Preferences::FilePath() + ".damaged"), "{not json");
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("Stars"), 3);
  // Leaves no values of this folder behind for the next test.
  Preferences::Reload();
}

TEST(Preferences, SurviveARestartAndADamagedFileFallsBackWithALogLine) {
  TempDataFolder folder;
  Preferences::Reload();
  // The new folder has no stored value, so the given fallback is returned.
  EXPECT_EQ(Preferences::GetInt("Stars", -1), -1);
  Preferences::SetInt("Stars", 7);
  Preferences::Reload();  // as a new run would
  EXPECT_EQ(Preferences::GetInt("Stars"), 7);
  EXPECT_TRUE(Preferences::HasKey("Stars"));

  ASSERT_TRUE(Files::WriteTextAtomic(Preferences::FilePath(), "{not json"));
  Preferences::Reload();
  Log::SetEcho(false);
  EXPECT_EQ(Preferences::GetInt("Stars", 0), 0);
  EXPECT_TRUE(Log::Captured().Has("preferences file"));
  // The first write over it keeps the damaged file aside; the next one writes on.
  Preferences::SetInt("Stars", 3);
  Preferences::SetInt("Lives", 2);
  Log::SetEcho(true);
  EXPECT_EQ(Files::ReadText(Preferences::FilePath() + ".damaged"), "{not json");
  // The first SetInt left a valid file, so the second had nothing to keep aside. A second copy
  // would mean that the file still counted as damaged.
  EXPECT_FALSE(Files::IsFile(Preferences::FilePath() + ".damaged.2"));
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("Stars"), 3);
  // Both values are in the file, so the second write kept what the first had stored.
  EXPECT_EQ(Preferences::GetInt("Lives"), 2);
  Preferences::Reload();
}

}  // namespace
}  // namespace sw
