// Reading the player's stored files: what is there but is not to be read (a FIFO, a folder, a device, a
// link that leads nowhere, a file without read permission, one over the cap) is told from a missing
// file, never blocks and is never written over; a damaged file is kept aside (a second name, or moved
// when it cannot have one) before the first write; JSON nested past the limit is refused by the reader
// and by the writer. The preferences file goes through all of it.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/StoredJson.h"
#include "support/StoredFileFixtures.h"
#include "support/TempDataFolder.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

using test::PutBytes;
using test::PutSparse;
using test::UnreadableThings;
using Unreadable = test::UnreadableThing;

void Put(const std::string& path, const std::string& bytes) { PutBytes(path, bytes); }

class StoredFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::Captured().Clear();
    Preferences::Reload();
  }
  void TearDown() override {
    Preferences::Reload();
    Log::SetEcho(true);
  }
  std::string In(const std::string& name) const { return Files::Join(folder.Path(), name); }
  TempDataFolder folder;
};

TEST_F(StoredFiles, ReadStoredTellsMissingReadAndDamagedApart) {
  using S = Files::ReadStatus;
  EXPECT_EQ(Files::ReadStored(In("missing")).status, S::Missing);
  EXPECT_EQ(Files::ReadStored(In("no/such/folder/file")).status, S::Missing);
  Put(In("file"), "bytes");
  Files::StoredFile file = Files::ReadStored(In("file"));
  EXPECT_EQ(file.status, S::Read);
  EXPECT_EQ(file.bytes, "bytes");
  EXPECT_FALSE(file.Damaged());
  // Exactly at the cap reads; one byte over is refused from its size.
  PutSparse(In("at"), "x", 4096);
  EXPECT_EQ(Files::ReadStored(In("at"), 4096).bytes.size(), 4096u);
  PutSparse(In("over"), "x", 4097);
  Files::StoredFile over = Files::ReadStored(In("over"), 4096);
  EXPECT_EQ(over.status, S::TooLarge);
  EXPECT_EQ(over.size, 4097u);
  EXPECT_TRUE(over.bytes.empty());
  EXPECT_EQ(over.reason, "4097 bytes, more than the 4096 it may hold");
  // The general read has a cap too: a file just over it is refused, unread.
  PutSparse(In("huge"), "{", Files::maxTextBytes + 1);
  EXPECT_FALSE(Files::ReadText(In("huge")));

  for (const Unreadable& thing : UnreadableThings()) {
    SCOPED_TRACE(thing.name);
    if (thing.Skipped()) continue;
    const std::string path = In("thing " + std::to_string(&thing - UnreadableThings().data()));
    thing.make(path);
    Files::StoredFile read = Files::ReadStored(path);  // returns at once: a FIFO is never opened
    EXPECT_EQ(read.status, S::Unreadable);
    EXPECT_EQ(read.reason, thing.reason);
    EXPECT_FALSE(Files::ReadText(path));
    EXPECT_TRUE(thing.kind(path));
  }
}

TEST_F(StoredFiles, KeepAsideLinksAFileAndMovesWhatCannotBeCopied) {
  Put(In("prefs"), "damaged");
  std::optional<Files::KeptAside> linked = Files::KeepAside(In("prefs"));
  ASSERT_TRUE(linked);
  EXPECT_EQ(linked->path, In("prefs.damaged"));
  EXPECT_FALSE(linked->moved);
  EXPECT_EQ(Files::ReadText(In("prefs")), "damaged") << "a second name: the file stays until written";

  for (const Unreadable& thing : UnreadableThings()) {
    SCOPED_TRACE(thing.name);
    if (thing.Skipped()) continue;
    const std::string path = In("thing " + std::to_string(&thing - UnreadableThings().data()));
    thing.make(path);
    Files::Replaced written = Files::WriteOver(path, "new", true);
    ASSERT_TRUE(written.written);
    ASSERT_TRUE(written.keptPath);
    EXPECT_EQ(*written.keptPath, path + ".damaged");
    EXPECT_TRUE(thing.kind(path + ".damaged")) << "the very thing, untouched";
    EXPECT_EQ(Files::ReadText(path), "new");
  }

  // A write that fails puts the moved thing back.
  ASSERT_EQ(::mkfifo(In("fifo").c_str(), 0644), 0);
  Files::SetFaultAfterTempWrite([](const std::string&) { return true; });
  Files::Replaced failed = Files::WriteOver(In("fifo"), "new", true);
  Files::SetFaultAfterTempWrite(nullptr);
  EXPECT_FALSE(failed.written);
  EXPECT_FALSE(failed.keptAsideFailed);
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(In("fifo"))));
  EXPECT_FALSE(Files::Exists(In("fifo.damaged")));

  // No free name: nothing is written and the thing stays.
  for (int i = 1; i <= Files::maxDamagedCopies; ++i) Put(Files::DamagedName(In("fifo"), i), "older");
  Files::Replaced refused = Files::WriteOver(In("fifo"), "new", true);
  EXPECT_FALSE(refused.written);
  EXPECT_TRUE(refused.keptAsideFailed);
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(In("fifo"))));
}

TEST_F(StoredFiles, JsonNestedPastTheLimitIsRefusedByReaderAndWriter) {
  std::string why;
  const std::string at(StoredJson::maxNesting, '[');
  EXPECT_TRUE(StoredJson::Parse<nlohmann::json>(at + std::string(StoredJson::maxNesting, ']'), why)) << why;
  EXPECT_FALSE(StoredJson::Parse<nlohmann::json>("[" + at + "]" + std::string(StoredJson::maxNesting, ']'), why));
  EXPECT_EQ(why, "nested more than 64 deep");
  EXPECT_FALSE(StoredJson::Parse<nlohmann::json>("{\"a\":", why));
  EXPECT_FALSE(why.empty());

  // A hundred thousand deep, built without the parser: measured without recursion.
  nlohmann::json deep = nlohmann::json::array();
  nlohmann::json* inner = &deep;
  for (int i = 0; i < 100000; ++i) inner = &inner->emplace_back(nlohmann::json::array());
  EXPECT_EQ(StoredJson::Depth(deep), 100001);
  EXPECT_EQ(StoredJson::Depth(nlohmann::json::parse(R"({"Stars":3,"a":[1,{"b":2}]})")), 3);
  EXPECT_EQ(StoredJson::Depth(nlohmann::json(7)), 0);
}

// The preferences file in each way it can be damaged: the defaults run in memory, the log says why,
// and the first write keeps the file aside, its bytes (or the thing itself) untouched.
TEST_F(StoredFiles, ADamagedPreferencesFileIsNeverLost) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* logged;
  };
  const std::string nested = R"({"Stars":42,"Deep":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
  const std::string padded = R"({"Stars":42,"Pad":")" + std::string(Files::maxStoredFileBytes - 20, 'p') + "\"}";
  ASSERT_EQ(padded.size(), Files::maxStoredFileBytes + 1);
  std::vector<Case> cases{
      {"nested 100,000 deep", [&](const std::string& p) { Put(p, nested); },
       "is damaged (nested more than 64 deep); starting from defaults"},
      {"one byte over the cap", [&](const std::string& p) { Put(p, padded); },
       "is damaged (1048577 bytes, more than the 1048576 it may hold); starting from defaults"},
      {"a sparse file far over the cap", [&](const std::string& p) { PutSparse(p, "{", std::uintmax_t(300) << 20); },
       "is damaged (314572800 bytes, more than the 1048576 it may hold); starting from defaults"},
      {"a number as text", [](const std::string& p) { Put(p, R"({"Lives":2,"Stars":"42"})"); },
       "holds a string under \"Stars\" where a whole number goes; it is not used"},
  };
  for (const Unreadable& thing : UnreadableThings())
    if (!thing.Skipped())
      cases.push_back({thing.name, thing.make, "is damaged"});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataFolder own;
    const std::string path = Preferences::FilePath();
    c.make(path);
    const auto before = fs::symlink_status(path).type();
    const std::uintmax_t bytes = fs::is_regular_file(fs::symlink_status(path)) ? fs::file_size(path) : 0;
    Preferences::Reload();
    Log::Captured().Clear();

    EXPECT_EQ(Preferences::GetInt("Stars", -1), -1);
    EXPECT_TRUE(Log::Captured().Has(c.logged)) << c.logged;
    EXPECT_EQ(fs::symlink_status(path).type(), before) << "reading changes nothing";

    Preferences::SetInt("Stars", 3);
    EXPECT_TRUE(Log::Captured().Has("Kept the damaged preferences file as " + path + ".damaged"));
    EXPECT_EQ(fs::symlink_status(path + ".damaged").type(), before);
    if (bytes) {
      EXPECT_EQ(fs::file_size(path + ".damaged"), bytes);
    }
    Preferences::SetInt("Stars", 6);
    EXPECT_FALSE(Files::Exists(path + ".damaged.2")) << "kept once";
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("Stars"), 6);
    Preferences::Reload();
  }
}

// A value of another type is kept while other keys are written (a write puts the whole file back), so
// nothing is set aside for it then; a write over it keeps the file aside once.
TEST_F(StoredFiles, AValueOfAnotherTypeStaysUntilAWriteReplacesIt) {
  TempDataFolder own;
  const std::string path = Preferences::FilePath();
  Put(path, R"({"Stars":"42","Speed":1.5})");
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("Stars", -1), -1);
  for (int i = 0; i < 3; ++i) {
    Preferences::SetInt("Lives", i);
    Preferences::Reload();
  }
  EXPECT_FALSE(Files::Exists(path + ".damaged")) << "nothing was dropped";
  auto text = Files::ReadText(path);
  ASSERT_TRUE(text);
  EXPECT_NE(text->find(R"("Stars":"42")"), std::string::npos);
  EXPECT_NE(text->find(R"("Speed":1.5)"), std::string::npos);

  Preferences::DeleteKey("Speed");
  EXPECT_TRUE(Files::Exists(path + ".damaged"));
  Preferences::SetInt("Stars", 3);
  EXPECT_TRUE(Files::Exists(path + ".damaged.2")) << "the text \"42\" was dropped: kept first";
  Preferences::SetInt("Lives", 9);
  EXPECT_FALSE(Files::Exists(path + ".damaged.3"));
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("Stars"), 3);
}

}  // namespace
}  // namespace sw
