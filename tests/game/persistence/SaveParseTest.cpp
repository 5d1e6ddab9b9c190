// The store's parse: as the library's ordered parse reads a file, but in time linear in its size; the
// key order of the file kept where a save shows it; a file larger than any store is refused unread.
// (How fast is bench/bench_save_parse.cpp's question; nothing here is timed.)
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "game/persistence/JsonSerialiser.h"
#include "game/persistence/SaveReader.h"
#include "game/persistence/SaveWriter.h"
#include "support/TempDataFolder.h"
#include "tests/game/persistence/StoreFiles.h"

namespace sw {
namespace {

using Json = JsonSerialiser::Json;
using test::LoggedLines;
using test::LogText;
using test::ManyKeysName;
using test::ManyKeysText;
using test::PutStoreFile;
using test::StoreFileBytes;
using test::StoreFolderNames;

class SaveParseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::Captured().Clear();
  }
  void TearDown() override { Log::SetEcho(true); }
  TempDataFolder folder;
};

// The library's own ordered parse, the way the store read files before: the reference for every answer.
std::string OrderedParse(const std::string& text) {
  try {
    return Json::parse(text).dump();
  } catch (const std::exception&) {
    return "<refused>";
  }
}

std::string LinearParse(const std::string& text) {
  try {
    return JsonSerialiser::Parse(text, 1000).dump();
  } catch (const std::exception&) {
    return "<refused>";
  }
}

TEST(JsonParse, AgreesWithTheOrderedParseOnEveryShape) {
  std::string manyWithRepeats = "{";
  for (int i = 0; i < 40; ++i)
    manyWithRepeats += '"' + ManyKeysName(i % 25) + "\":" + std::to_string(i) + ",";
  manyWithRepeats += R"("aaa":{"x":1,"x":2}})";
  std::string largeWithRepeats = "{";  // large enough for the index to grow several times
  for (int i = 0; i < 3000; ++i) largeWithRepeats += '"' + ManyKeysName(i) + "\":" + std::to_string(i) + ",";
  largeWithRepeats += R"("aaa":"first","aWx":"last","aie":[1],"aaa":"again"})";
  const std::vector<std::string> texts = {
      R"({})",
      R"([])",
      R"({"Pool":"2","Intro":"1"})",
      " \r\n\t{ \"b\" : 1 ,\n \"a\" : [ 1, 2 , { \"z\": null, \"y\": true } ] }\n",
      R"({"a":1,"b":2,"a":3})",  // a repeated key keeps its first place and takes its last value
      R"({"a":{"q":1,"p":2,"q":{"r":[]}},"b":[{"d":1,"c":2},{}],"a":{"s":0}})",
      manyWithRepeats,  // past the point where repeats are found through an index
      largeWithRepeats,
      R"({"n":[0,-1,18446744073709551615,-9223372036854775808,1.5,-2.5e-3,123456789012345678901234567890]})",
      R"({"n":1E400})",
      R"({"s":"\"\\\/\b\f\n\r\t\u00e9\u98ce\ud83d\ude00","":"empty key"})",
      R"("just text")",
      R"(42)",
      R"(null)",
      R"({"a":1}{"b":2})",
      R"({"a":1,})",
      R"({"a" 1})",
      R"({"a":01})",
      R"({"a":"\ud800"})",
      R"({"a":1 // a comment
      })",
      "",
      "   ",
      "{\"a\":\"\x01\"}",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    EXPECT_EQ(LinearParse(text), OrderedParse(text));
  }
}

// Random documents from a small alphabet of keys, so that repeats come often, at every depth.
std::string RandomValue(std::mt19937& rng, int depth) {
  // Wide at the top (past the point where repeats are found through an index), small below.
  std::uniform_int_distribution<int> kind(0, depth >= 3 ? 3 : 5);
  std::uniform_int_distribution<int> count(0, depth <= 1 ? 40 : 6);
  std::uniform_int_distribution<int> key(0, 30);
  switch (kind(rng)) {
    case 0:
      return std::to_string(int(rng() % 2000) - 1000);
    case 1:
      return "\"v" + std::to_string(rng() % 100) + "\"";
    case 2:
      return rng() % 2 ? "true" : "null";
    case 3:
      return std::to_string(double(rng() % 1000) / 8);
    case 4: {
      std::string a = "[";
      for (int i = 0, n = count(rng); i < n; ++i) a += (i ? "," : "") + RandomValue(rng, depth + 1);
      return a + "]";
    }
    default: {
      std::string o = "{";
      for (int i = 0, n = count(rng); i < n; ++i)
        o += (i ? ",\"" : "\"") + ManyKeysName(key(rng)) + "\":" + RandomValue(rng, depth + 1);
      return o + "}";
    }
  }
}

TEST(JsonParse, AgreesWithTheOrderedParseOnRandomDocuments) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  for (int round = 0; round < 200; ++round) {
    const std::string text = "{\"top\":" + RandomValue(rng, 0) + "}";
    ASSERT_EQ(LinearParse(text), OrderedParse(text)) << text;
  }
}

TEST(JsonParse, RefusesNestingPastTheLimitAndSaysWhy) {
  auto nested = [](int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); };
  EXPECT_NO_THROW(JsonSerialiser::Parse(nested(64), 64));
  try {
    JsonSerialiser::Parse(nested(65), 64);
    ADD_FAILURE() << "65 deep was accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "nested more than 64 deep");
  }
  try {
    JsonSerialiser::Parse(R"({"a":1)", 64);
    ADD_FAILURE() << "cut-off text was accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("parse error"), std::string::npos) << e.what();
  }
}

// The crafted file of the report: 100,000 keys (just under a megabyte). It loads whole, in its order.
TEST_F(SaveParseTest, AStoreOf100000KeysLoadsWholeInItsOrder) {
  constexpr int kKeys = 100000;
  const std::string text = ManyKeysText(kKeys);
  ASSERT_LE(text.size(), SaveBase::maxFileBytes);
  PutStoreFile("LevelSettings.json", text);

  auto reader = SaveReader::Create("LevelSettings");
  EXPECT_TRUE(LoggedLines().empty()) << LogText();
  ASSERT_EQ(reader.Items().size(), size_t(kKeys));
  int i = 0, misplaced = 0;
  for (const auto& [key, value] : reader.Items().items()) {
    if (key != ManyKeysName(i) || value != std::string(1, char('0' + i % 10))) ++misplaced;
    ++i;
  }
  EXPECT_EQ(misplaced, 0);
  std::string first, middle, last;
  reader.Read<std::string>("aaa", [&](std::string v) { first = v; })
      .Read<std::string>(ManyKeysName(54321), [&](std::string v) { middle = v; })
      .Read<std::string>(ManyKeysName(kKeys - 1), [&](std::string v) { last = v; });
  EXPECT_EQ(first, "0");
  EXPECT_EQ(middle, "1");
  EXPECT_EQ(last, "9");

  // A save without writes gives the same bytes back; a rewritten key moves to the end.
  ASSERT_TRUE(SaveWriter::Create("LevelSettings").Save());
  EXPECT_EQ(StoreFileBytes("LevelSettings.json"), text);
  ASSERT_TRUE(SaveWriter::Create("LevelSettings").Write("aaa", std::string("x")).Save());
  const std::string moved = StoreFileBytes("LevelSettings.json");
  EXPECT_EQ(moved.substr(0, 12), R"({"aab":"1",")");
  EXPECT_EQ(moved.substr(moved.size() - 11), R"(,"aaa":"x"})");
  EXPECT_EQ(moved.size(), text.size());
}

TEST_F(SaveParseTest, AFileLargerThanAnyStoreIsRefusedUnreadAndKept) {
  // Valid JSON, one byte over the limit.
  const std::string over = R"({"Intro":"1","Pad":")" + std::string(SaveBase::maxFileBytes - 21, 'p') + "\"}";
  ASSERT_EQ(over.size(), SaveBase::maxFileBytes + 1);
  PutStoreFile("LevelSettings.json", over);

  EXPECT_TRUE(SaveWriter::LoadString("LevelSettings.json")) << "the file is there";
  auto reader = SaveReader::Create("LevelSettings");
  EXPECT_TRUE(reader.Items().empty());
  EXPECT_TRUE(reader.LoadedDamagedFile());
  EXPECT_EQ(LoggedLines(), std::vector<std::string>{
                               "error: Deserialization failed: LevelSettings.json (1048577 bytes, more than "
                               "the 1048576 a store may hold)"});
  EXPECT_EQ(StoreFileBytes("LevelSettings.json"), over) << "refused, not removed";
  EXPECT_EQ(StoreFolderNames(), std::vector<std::string>{"LevelSettings.json"});

  // At the limit exactly, it loads.
  const std::string at = over.substr(0, 20) + std::string(SaveBase::maxFileBytes - 22, 'p') + "\"}";
  ASSERT_EQ(at.size(), SaveBase::maxFileBytes);
  PutStoreFile("LevelSettings.json", at);
  Log::Captured().Clear();
  EXPECT_EQ(SaveReader::Create("LevelSettings").Items().size(), 2u);
  EXPECT_TRUE(LoggedLines().empty()) << LogText();
}

TEST_F(SaveParseTest, A200000KeyFileIsRefusedBySize) {
  PutStoreFile("LevelSettings.json", ManyKeysText(200000));
  auto reader = SaveReader::Create("LevelSettings");
  EXPECT_TRUE(reader.Items().empty());
  ASSERT_EQ(LoggedLines().size(), 1u);
  EXPECT_TRUE(
      LoggedLines()[0].starts_with("error: Deserialization failed: LevelSettings.json (2000001 bytes"))
      << LogText();
}

}  // namespace
}  // namespace sw
