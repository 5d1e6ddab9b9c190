#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "game/persistence/FileAccess.h"
#include "game/persistence/SaveReader.h"
#include "game/persistence/SaveWriter.h"
#include "support/TempDataFolder.h"
#include "tests/game/persistence/StoreFiles.h"

namespace sw {
namespace {

using test::LoggedLines;
using test::PutStoreFile;
using test::StoreFileBytes;
using test::StoreFolderNames;

class SaveStoreTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so the folder member exists before this
  // runs and is destroyed after TearDown. The captured log outlives a test, hence the clearing
  // here.
  void SetUp() override {
    Log::SetEcho(false);
    Log::Captured().Clear();
  }
  void TearDown() override { Log::SetEcho(true); }
  TempDataFolder folder;
};

// The boolean parser the settings use: anything but "true"/"false" is refused.
bool ParseBool(const std::string& text) {
  if (text == "true") return true;
  if (text == "false") return false;
  // The reader catches this and puts the message in its log line, as in "(not a boolean: maybe)"
  // in the table below. The match is exact: "True" or "1" throws too.
  throw std::invalid_argument("not a boolean: " + text);
}

// One row of the failure table. The loop runs setup, clears the log, runs act and then compares
// the log with the expected lines, so lines logged by setup don't count.
struct FailureCase {
  const char* situation;
  std::function<void()> setup;
  std::function<void()> act;  // also checks what survives
  std::vector<std::string> logged;
};

TEST_F(SaveStoreTest, EachFailureLogsItsMessagesAndKeepsWhatSurvives) {
  const std::string stored = R"({"Intro":"1","Angel":"maybe"})";
  auto storedFile = [&] { PutStoreFile("Settings.json", stored); };
  auto nothing = [] {};
  const std::vector<FailureCase> cases = {
      {"reader on a missing file",
       nothing,
       [] {
         auto reader = SaveReader::Create("Settings");
         EXPECT_TRUE(reader.Items().empty());
       },
       {"error: Roots not exist: Settings.json",
        "error: Deserialization failed: Settings.json (no readable file)"}},
      {"reader on an empty file",
       [] { PutStoreFile("Settings.json", ""); },
       [] { EXPECT_TRUE(SaveReader::Create("Settings").Items().empty()); },
       {"error: Roots not exist: Settings.json",
        "error: Deserialization failed: Settings.json (empty file)"}},
      {"reader on a file holding only a byte-order mark",
       [] { PutStoreFile("Settings.json", "\xEF\xBB\xBF"); },
       [] { EXPECT_TRUE(SaveReader::Create("Settings").Items().empty()); },
       {"error: Roots not exist: Settings.json",
        "error: Deserialization failed: Settings.json (empty file)"}},
      {"reader on a JSON array",
       [] { PutStoreFile("Settings.json", R"(["Intro","1"])"); },
       [] { EXPECT_TRUE(SaveReader::Create("Settings").Items().empty()); },
       {"error: Deserialization failed: Settings.json (a JSON array, not an object)"}},
      {"reader on cut-off text",
       [] { PutStoreFile("Settings.json", R"({"Intro":"1","Ang)"); },
       [] { EXPECT_TRUE(SaveReader::Create("Settings").Items().empty()); },
       {"error: Deserialization failed: Settings.json (parse error at line 1, column 18: ...)"}},
      {"reader on nesting deeper than any store has",
       [] {
         PutStoreFile("Settings.json", R"({"a":)" + std::string(100, '[') + std::string(100, ']') + "}");
       },
       [] { EXPECT_TRUE(SaveReader::Create("Settings").Items().empty()); },
       {"error: Deserialization failed: Settings.json (nested more than 64 deep)"}},
      {"writer on a JSON string",
       [] { PutStoreFile("Settings.json", R"("Intro")"); },
       [] { EXPECT_TRUE(SaveWriter::Create("Settings").Items().empty()); },
       {"error: Deserialization failed: Settings.json (a JSON string, not an object)"}},
      {"writer on a missing file",
       nothing,
       [] {
         auto writer = SaveWriter::Create("Settings");
         EXPECT_TRUE(writer.Items().empty());
         EXPECT_TRUE(writer.Write("Intro", std::string("1")).Save());
         EXPECT_EQ(StoreFileBytes("Settings.json"), R"({"Intro":"1"})");
       },
       {}},
      {"writer on an empty file",
       [] { PutStoreFile("Settings.json", ""); },
       [] { EXPECT_TRUE(SaveWriter::Create("Settings").Items().empty()); },
       {}},
      {"read of a key that is not stored (keys are case-sensitive)",
       storedFile,
       [] {
         std::string intro = "unchanged";
         SaveReader::Create("Settings").Read<std::string>("intro", [&](std::string v) { intro = v; });
         EXPECT_EQ(intro, "unchanged");
       },
       {"error: Key does not Exist: Settings.json, key \"intro\"",
        "info: Deserialisation failed: Settings.json, key \"intro\" (not stored)"}},
      {"stored text read as a number",
       storedFile,
       [] {
         int intro = -7;
         SaveReader::Create("Settings").Read<int>("Intro", [&](int v) { intro = v; });
         EXPECT_EQ(intro, -7);
       },
       {"warning: Deserialisation failed: Settings.json, key \"Intro\" (type must be number, but is string)"}},
      {"callback refusing the stored value",
       storedFile,
       [] {
         bool angel = true;
         std::string intro;
         SaveReader::Create("Settings")
             .Read<std::string>("Angel", [&](std::string v) { angel = ParseBool(v); })
             .Read<std::string>("Intro", [&](std::string v) { intro = v; });
         EXPECT_TRUE(angel);
         EXPECT_EQ(intro, "1") << "the chain goes on after a refused value";
       },
       {"info: Deserialisation failed: Settings.json, key \"Angel\" (not a boolean: maybe)"}},
      {"items that cannot become text",
       storedFile,
       [&] {
         EXPECT_FALSE(SaveWriter::Create("Settings").Write("Name", std::string("\xFF\xFE")).Save());
         EXPECT_EQ(StoreFileBytes("Settings.json"), stored);
       },
       {"error: Serialization failed: Settings.json (invalid UTF-8 byte at index 0: 0xFF)"}},
      {"store folder that cannot be created",
       [] { std::ofstream(Files::Join(Files::DataFolder(), "KTR")) << "a file where the folder goes"; },
       [] { EXPECT_FALSE(SaveWriter::Create("Settings").Write("Intro", std::string("1")).Save()); },
       {"error: Failed to write to file: Settings.json"}},
      {"store file that cannot be written",
       storedFile,
       [&] {
         Files::SetFaultAfterTempWrite([](const std::string&) { return true; });
         const bool saved = SaveWriter::Create("Settings").Write("Intro", std::string("2")).Commit();
         Files::SetFaultAfterTempWrite(nullptr);
         EXPECT_FALSE(saved);
         EXPECT_EQ(StoreFileBytes("Settings.json"), stored);
       },
       {"error: Failed to write to file: Settings.json"}},
      {"a folder in the store file's place (moved aside, never written over)",
       [] { Files::CreateFolder(test::StorePath("Settings.json")); },
       [] {
         EXPECT_TRUE(SaveWriter::Create("Settings").Write("Intro", std::string("1")).Commit());
         EXPECT_TRUE(Files::IsFolder(test::StorePath("Settings.json.damaged")));
         EXPECT_EQ(StoreFileBytes("Settings.json"), R"({"Intro":"1"})");
       },
       {"error: Deserialization failed: Settings.json (a folder, not a file)",
        "warning: Kept the damaged Settings.json as Settings.json.damaged before overwriting it"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.situation);
    TempDataFolder own;
    c.setup();
    Log::Captured().Clear();
    c.act();
    EXPECT_TRUE(test::LogMatches(c.logged)) << test::LogText();
  }
}

TEST_F(SaveStoreTest, AReasonStaysOnOneShortLine) {
  PutStoreFile("Settings.json", R"({"Intro":"1"})");
  // The reason is over 1,000 characters and holds a line break. The log must turn the break into a
  // space and cut the tail to "...", so that one failure remains one readable line.
  const std::string refusal = "first line\nsecond line " + std::string(1000, 'x');
  SaveReader::Create("Settings").Read<std::string>("Intro", [&](std::string) {
    throw std::invalid_argument(refusal);
  });
  ASSERT_EQ(LoggedLines().size(), 1u);
  const std::string line = LoggedLines()[0];
  EXPECT_TRUE(line.starts_with(
      R"(info: Deserialisation failed: Settings.json, key "Intro" (first line second line xxx)"))
      << line;
  EXPECT_TRUE(line.ends_with("xxx...)")) << line;
  EXPECT_LT(line.size(), 300u);

  Log::Captured().Clear();
  // Here the awkward text is in the key, not the reason. Quotes and the line break are expected as
  // backslash escapes, which keeps the key unambiguous inside its own quotes.
  SaveReader::Create("Settings").Read<std::string>("a \"quoted\"\nkey", [](std::string) {});
  EXPECT_EQ(LoggedLines()[0], R"(error: Key does not Exist: Settings.json, key "a \"quoted\"\nkey")");
}

TEST_F(SaveStoreTest, FileIsCompactUtf8InWriteOrderWithoutFinalNewline) {
  // Makes sure the writer starts from nothing; pairs already stored would come before the four
  // written here and break the exact comparison.
  ASSERT_FALSE(SaveWriter::LoadString("Settings.json"));
  SaveWriter::Create("Settings")
      .Write("Intro", std::string("1"))
      .Write("Name", std::string("风车 \"one\"\\two"))
      .Write("Count", 3)
      .Write("On", true)
      .Save();
  EXPECT_TRUE(Files::IsFolder(FileAccess::BasePath()));
  EXPECT_EQ(StoreFileBytes("Settings.json"),
            R"({"Intro":"1","Name":"风车 \"one\"\\two","Count":3,"On":true})");
  EXPECT_TRUE(LoggedLines().empty());
}

TEST_F(SaveStoreTest, RewrittenKeyMovesToTheEnd) {
  SaveWriter::Create("Settings")
      .Write("Intro", std::string("1"))
      .Write("Angel", std::string("0"))
      .Write("Pool", std::string("2"))
      .Save();
  // A second writer first loads the three stored pairs. Writing Angel again takes it out of the
  // middle and appends it: Intro, Angel, Pool becomes Intro, Pool, Angel.
  SaveWriter::Create("Settings").Write("Angel", std::string("1")).Save();
  EXPECT_EQ(StoreFileBytes("Settings.json"), R"({"Intro":"1","Pool":"2","Angel":"1"})");
}

TEST_F(SaveStoreTest, SaveWithoutWritesRewritesTheSamePairsInOrder) {
  // Pool stands before Intro so that a store which sorted its keys would fail. The layout is not
  // kept: spaces and line breaks go, pairs and order stay.
  PutStoreFile("Settings.json", "{\n  \"Pool\": \"2\",\n  \"Intro\": \"1\"\n}\n");
  EXPECT_TRUE(SaveWriter::Create("Settings").Save());
  EXPECT_EQ(StoreFileBytes("Settings.json"), R"({"Pool":"2","Intro":"1"})");
}

TEST_F(SaveStoreTest, ReadsTypedValuesThroughChainedCallbacks) {
  SaveWriter::Create("LevelSettings")
      .Write("Stars", 3)
      .Write("Volume", 0.5)
      .Write("Name", std::string("雨"))
      .Save();
  int stars = 0;
  double volume = 0;
  std::string name;
  SaveReader::Create("LevelSettings")
      .Read<int>("Stars", [&](int v) { stars = v; })
      .Read<double>("Volume", [&](double v) { volume = v; })
      .Read<std::string>("Name", [&](const std::string& v) { name = v; });
  EXPECT_EQ(stars, 3);
  // Exact comparison works because 0.5 has an exact binary form.
  EXPECT_EQ(volume, 0.5);
  EXPECT_EQ(name, "雨");
  EXPECT_TRUE(LoggedLines().empty());
}

TEST_F(SaveStoreTest, ExtensionIsAppendedUnlessIncluded) {
  struct Row {
    const char* name;
    bool includesExtension;
    const char* file;
  };
  // The flag alone decides, and the name is not inspected: "Settings.json" with false becomes
  // "Settings.json.json".
  for (const Row& row :
       {Row{"Settings", false, "Settings.json"}, Row{"Settings.json", false, "Settings.json.json"},
        Row{"Settings.json", true, "Settings.json"}, Row{"playerData.csv", true, "playerData.csv"}}) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(FileAccess::GetFilenameWithExtension(row.name, row.includesExtension), row.file);
    // Each row needs an empty folder, since the listing below must hold exactly one name.
    TempDataFolder own;
    ASSERT_TRUE(FileAccess::SaveString(row.name, row.includesExtension, "x"));
    EXPECT_EQ(StoreFolderNames(), std::vector<std::string>{row.file});
    // row.file already carries its extension, so the flag is true here whatever the row says.
    EXPECT_TRUE(FileAccess::Exist(row.file, true));
    EXPECT_EQ(FileAccess::LoadString(row.name, row.includesExtension), "x");
  }
}

TEST_F(SaveStoreTest, WriterLoadStringAsksForTheExactFileName) {
  EXPECT_FALSE(SaveWriter::LoadString("Settings.json"));
  EXPECT_TRUE(Files::IsFolder(FileAccess::BasePath())) << "reading creates the store folder";
  PutStoreFile("Settings.json", "");
  // The result tells whether the file is there, not whether it holds usable JSON.
  EXPECT_TRUE(SaveWriter::LoadString("Settings.json")) << "an empty file counts";
  EXPECT_TRUE(SaveWriter::LoadString("Settings.json", SaveSettings()));
  EXPECT_FALSE(SaveWriter::LoadString("Settings"));
  // Differs from the stored name in case alone. On a file system that ignores case, simply opening
  // the path would find the file, so the exact name has to be compared.
  EXPECT_FALSE(SaveWriter::LoadString("settings.json"));
}

// Writes the byte-order mark and then each 16-bit unit as it stands. Surrogates are not checked,
// which lets the damage test below build a lone one. For example, "a" in little-endian order gives
// FF FE 61 00.
std::string Utf16(std::u16string_view text, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t u : text) {
    char hi = char(u >> 8), lo = char(u & 0xFF);
    bytes += bigEndian ? hi : lo;
    bytes += bigEndian ? lo : hi;
  }
  return bytes;
}

std::string Utf32(std::u32string_view text, bool bigEndian) {
  // The explicit length 4 is needed because the mark contains zero bytes; a plain literal would
  // end at the first one, leaving the big-endian mark empty.
  std::string bytes = bigEndian ? std::string("\0\0\xFE\xFF", 4) : std::string("\xFF\xFE\0\0", 4);
  // Big-endian takes the highest byte first (shifts 24, 16, 8, 0), little-endian the lowest.
  // U+98CE becomes 00 00 98 CE or CE 98 00 00.
  for (char32_t c : text)
    for (int k = 0; k < 4; ++k) bytes += char(c >> (8 * (bigEndian ? 3 - k : k)) & 0xFF);
  return bytes;
}

TEST_F(SaveStoreTest, ReadingHonoursByteOrderMarksAndWhitespace) {
  struct Row {
    const char* form;
    std::string bytes;
  };
  // The UTF-32 little-endian mark FF FE 00 00 begins with the UTF-16 one, FF FE, so a decoder must
  // look for the longer mark first. The emoji lies beyond U+FFFF and so also covers surrogate
  // pairs in the UTF-16 rows.
  const std::vector<Row> rows = {
      {"compact", R"({"Intro":"1","Name":"风 😀"})"},
      {"whitespace everywhere", " \r\n\t{ \"Intro\" :\t\"1\" ,\r\n  \"Name\" : \"风 😀\" }\r\n\n"},
      {"UTF-8 mark", "\xEF\xBB\xBF{\"Intro\":\"1\",\"Name\":\"风 😀\"}"},
      {"UTF-16 little-endian", Utf16(u"{ \"Intro\": \"1\", \"Name\": \"风 😀\" }", false)},
      {"UTF-16 big-endian", Utf16(u"{\"Intro\":\"1\",\"Name\":\"风 😀\"}", true)},
      {"UTF-32 little-endian", Utf32(U"{\"Intro\":\"1\",\"Name\":\"风 😀\"}", false)},
      {"UTF-32 big-endian", Utf32(U"{\"Intro\":\"1\",\"Name\":\"风 😀\"}", true)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.form);
    PutStoreFile("Settings.json", row.bytes);
    Log::Captured().Clear();
    std::string intro, name;
    SaveReader::Create("Settings")
        .Read<std::string>("Intro", [&](std::string v) { intro = v; })
        .Read<std::string>("Name", [&](std::string v) { name = v; });
    EXPECT_EQ(intro, "1");
    EXPECT_EQ(name, "风 😀");
    EXPECT_TRUE(LoggedLines().empty());
  }
}

TEST_F(SaveStoreTest, DamagedBytesReadAsReplacementCharacters) {
  struct Row {
    const char* damage;
    std::string bytes;
    std::string text;
  };
  // The number of replacement characters matters. In the UTF-8 rows each bad byte gives one, so
  // the cut-off E9 A3 yields two, not one for the whole sequence. UTF-16 gives one per bad unit or
  // leftover byte. The last row's bytes 00 00 11 00 read as 0x110000, one past the highest code
  // point, 0x10FFFF.
  const std::vector<Row> rows = {
      {"stray continuation byte", "a\x80z", "a\uFFFDz"},
      {"overlong slash", "a\xC0\xAFz", "a\uFFFD\uFFFDz"},
      {"encoded surrogate", "\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},
      {"cut-off sequence at the end", "ok\xE9\xA3", "ok\uFFFD\uFFFD"},
      {"lone UTF-16 surrogate", Utf16(u"a\xD800z", false), "a\uFFFDz"},
      {"odd UTF-16 length", Utf16(u"a", true) + "\x01", "a\uFFFD"},
      {"UTF-32 beyond the last code point", Utf32(U"a", false) + std::string("\0\0\x11\0", 4), "a\uFFFD"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.damage);
    EXPECT_EQ(FileAccess::DecodeText(row.bytes), row.text);
  }
  // Decoding comes before parsing, so the parser sees a valid replacement character instead of
  // 0xFF. Reading is thus more lenient than saving, which refuses such a byte.
  PutStoreFile("Settings.json", "{\"Intro\":\"1\",\"Name\":\"\xFF\"}");
  std::string intro;
  SaveReader::Create("Settings").Read<std::string>("Intro", [&](std::string v) { intro = v; });
  EXPECT_EQ(intro, "1") << "one damaged byte does not cost the other values";
}

// A write that fails once the temporary file is on disk stands for a crash or a full disk there.
TEST_F(SaveStoreTest, FailedWriteKeepsTheOldFileWholeAndLoadable) {
  ASSERT_TRUE(SaveWriter::Create("Settings").Write("Intro", std::string("1")).Save());
  const std::string before = StoreFileBytes("Settings.json");
  // The hook is global and refers to the local counter below, so it must be cleared on leaving the
  // test, even if an assertion returns early.
  struct HookGuard {
    ~HookGuard() { Files::SetFaultAfterTempWrite(nullptr); }
  } guard;
  int faults = 0;
  // Counts the call and returns true, which makes the write fail at that point.
  Files::SetFaultAfterTempWrite([&](const std::string&) { return ++faults > 0; });
  Log::Captured().Clear();

  // Changes one key and adds another, so a partly applied save would show in the bytes compared
  // below.
  EXPECT_FALSE(SaveWriter::Create("Settings").Write("Intro", std::string("2")).Write("Pool", 5).Save());

  // Exactly one call means that the save reached the temporary file and did not try again after
  // the failure.
  EXPECT_EQ(faults, 1);
  EXPECT_EQ(LoggedLines(), std::vector<std::string>{"error: Failed to write to file: Settings.json"});
  EXPECT_EQ(StoreFileBytes("Settings.json"), before);
  EXPECT_EQ(StoreFolderNames(), std::vector<std::string>{"Settings.json"}) << "no temporary file is left";
  std::string intro;
  SaveReader::Create("Settings").Read<std::string>("Intro", [&](std::string v) { intro = v; });
  EXPECT_EQ(intro, "1");
}

}  // namespace
}  // namespace sw
