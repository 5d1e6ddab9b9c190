// The player card file when it is damaged: the cards before the damage are read, the log says what is
// wrong, and the next save of the cards keeps the file aside once as "playerData.csv.damaged" before it
// rewrites it (the store's own keeping: a second name, or the thing moved). A leading byte-order mark is
// no damage, and a file over the stored-file cap is refused unread.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "game/cards/PlayerCards.h"
#include "game/persistence/PlayerCardFile.h"
#include "support/StoredFileFixtures.h"
#include "support/TempDataFolder.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

std::vector<std::int32_t> IdsOf(const std::optional<std::vector<PlayerCardLine>>& lines) {
  std::vector<std::int32_t> ids;
  if (lines)
    for (const PlayerCardLine& line : *lines) ids.push_back(line.id);
  return ids;
}

std::string RandomBytes(size_t count) {
  std::mt19937 random(7);
  std::string bytes;
  for (size_t i = 0; i < count; ++i) bytes += char(random() & 0xFF);
  return bytes;
}

class PlayerCardFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::Captured().Clear();
  }
  void TearDown() override { Log::SetEcho(true); }
};

TEST_F(PlayerCardFileTest, ADamagedFileIsReadUpToTheDamageLoggedAndKeptAsideOnceBeforeTheNextSave) {
  struct Case {
    std::string name;
    std::function<void(const std::string& path)> make;
    std::vector<std::int32_t> cards;  // what is read
    std::string logged;
  };
  const std::string overCap = "card,3,1,1\ncoins,0\n" + std::string((1 << 20) - 18, '\n');
  std::vector<Case> cases{
      {"a damaged line midway", [](const std::string& p) { test::PutBytes(p, "card,3,1,1\ncard,x,1,1\ncard,5,1,2\n"); },
       {3}, "is damaged at line 2 (\"card,x,1,1\"): a field is not a whole number"},
      {"random bytes", [](const std::string& p) { test::PutBytes(p, RandomBytes(2000)); }, {},
       "neither a card nor a coins line"},
      {"card lines, then lines of no kind", [](const std::string& p) { test::PutBytes(p, "card,3,1,1\nhello\n"); },
       {3}, "1 line is neither a card nor a coins line (line 2: \"hello\"); 1 cards are read"},
      {"one byte over the cap", [&](const std::string& p) { test::PutBytes(p, overCap); }, {},
       "cannot be read (1048577 bytes, more than the 1048576 it may hold)"},
  };
  for (const test::UnreadableThing& thing : test::UnreadableThings())
    if (!thing.Skipped()) cases.push_back({thing.name, thing.make, {}, std::string("cannot be read (") + thing.reason});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataFolder folder;
    const std::string path = PlayerCardFile::Path();
    c.make(path);
    const auto kind = fs::symlink_status(path).type();
    const std::string before = kind == fs::file_type::regular ? test::ReadWhole(path) : "";
    Log::Captured().Clear();

    EXPECT_EQ(IdsOf(PlayerCards::Read(path)), c.cards);
    EXPECT_TRUE(Log::Captured().Has(LogLevel::Error, c.logged)) << c.logged;
    EXPECT_EQ(fs::symlink_status(path).type(), kind) << "reading changes nothing";

    ASSERT_TRUE(PlayerCards::Write(path, PlayerCards::CardLine(8, "1", CardState::Library)));
    EXPECT_TRUE(Log::Captured().Has(LogLevel::Warning, "Kept the damaged player card file as " + path + ".damaged"));
    EXPECT_EQ(fs::symlink_status(path + ".damaged").type(), kind);
    if (kind == fs::file_type::regular) {
      EXPECT_EQ(test::ReadWhole(path + ".damaged"), before);
    }
    EXPECT_EQ(IdsOf(PlayerCards::Read(path)), std::vector<std::int32_t>{8});
    ASSERT_TRUE(PlayerCards::Write(path, PlayerCards::CardLine(9, "1", CardState::Deck)));
    EXPECT_FALSE(Files::Exists(path + ".damaged.2")) << "kept once";
  }
}

TEST_F(PlayerCardFileTest, AByteOrderMarkBlankLinesAndTheCoinsLineAreNoDamage) {
  TempDataFolder folder;
  const std::string path = PlayerCardFile::Path();
  test::PutBytes(path, "\xEF\xBB\xBF" "coins,0\r\ncard,3,1,1\r\n\r\ncard,8,2,2\n");
  EXPECT_EQ(IdsOf(PlayerCards::Read(path)), (std::vector<std::int32_t>{3, 8}));
  test::PutBytes(path, "\xEF\xBB\xBF" "card,3,1,1\n");
  EXPECT_EQ(IdsOf(PlayerCards::Read(path)), std::vector<std::int32_t>{3}) << "the first card after the mark";
  ASSERT_TRUE(PlayerCards::Write(path, PlayerCards::CardLine(8, "1", CardState::Library)));
  EXPECT_TRUE(Log::Captured().Entries().empty());
  EXPECT_FALSE(Files::Exists(path + ".damaged"));
}

TEST_F(PlayerCardFileTest, WhenTheDamagedFileCannotBeKeptAsideItIsNotOverwritten) {
  TempDataFolder folder;
  const std::string path = PlayerCardFile::Path();
  test::PutBytes(path, "card,3,1,1\ncard,3,1,1\n");
  for (int i = 1; i <= Files::maxDamagedCopies; ++i) test::PutBytes(Files::DamagedName(path, i), "older");
  EXPECT_FALSE(PlayerCards::Write(path, PlayerCards::CardLine(8, "1", CardState::Library)));
  EXPECT_TRUE(Log::Captured().Has(LogLevel::Error, "is damaged and cannot be kept aside, so it is not overwritten"));
  EXPECT_EQ(test::ReadWhole(path), "card,3,1,1\ncard,3,1,1\n");
}

}  // namespace
}  // namespace sw
