/*
 * Checks how lines of colon-separated English and Chinese texts become a translation table, and
 * how that table is read in both directions. Parse takes its text from string literals; the result
 * is compared as a whole through PairsOf or queried with Translate. The log is shared between the
 * tests, so its echo is switched off around input that raises errors and switched on again
 * afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/language/LanguagePairs.h"

namespace sw {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Copies the table into plain pairs, so that one comparison covers both texts, the number of pairs
// and their order.
Pairs PairsOf(const LanguagePairs& table) {
  Pairs out;
  for (const auto& p : table.Pairs()) out.emplace_back(p.english, p.chinese);
  return out;
}

TEST(LanguagePairsTest, ParsesEachLineByTheFileRules) {
  struct Row {
    const char* rule;
    const char* text;
    Pairs pairs;
  };
  const std::vector<Row> rows = {
      {"blanks around the colon are removed", "Start game : 开始游戏\n", {{"Start game", "开始游戏"}}},
      {"carriage returns and tabs are white space",
       "\tQuit:\t退出\r\nBack :返回\r",
       {{"Quit", "退出"}, {"Back", "返回"}}},
      {"the ideographic space is white space", "Next :\u3000下一步\u3000\n", {{"Next", "下一步"}}},
      {"parts after the second are ignored", "Wave: 第一波 : extra : more", {{"Wave", "第一波"}}},
      {"a line without a colon adds nothing", "just a title\n\nPlay:开始", {{"Play", "开始"}}},
      {"the full-width colon is an ordinary character",
       "Hint：提示\nHint：x: 提示：二",
       {{"Hint：x", "提示：二"}}},
      {"empty parts still pair", "  :  \nSolo:", {{"", ""}, {"Solo", ""}}},
      {"a byte-order mark is not part of the first text", "\xEF\xBB\xBFOK:好", {{"OK", "好"}}},
      {"a repeated English text ends loading there",
       "A:甲\nB:乙\n A :丙\nC:丁\n",
       {{"A", "甲"}, {"B", "乙"}}},
      {"load order is kept", "Zed:最后\nAlpha:第一\n", {{"Zed", "最后"}, {"Alpha", "第一"}}},
  };
  // The row with the repeated text makes Parse log an error, so the echo stays off while the rows
  // run.
  Log::SetEcho(false);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    EXPECT_EQ(PairsOf(LanguagePairs::Parse(row.text)), row.pairs);
  }
  Log::SetEcho(true);
}

TEST(LanguagePairsTest, RepeatedEnglishTextIsReportedWithItsLine) {
  Log::SetEcho(false);
  // The rows of the test above also report a repeated "A"; without this, such an old message could
  // satisfy the checks below.
  Log::Captured().Clear();
  LanguagePairs::Parse("A:甲\nB:乙\nA:丙\n");
  Log::SetEcho(true);
  EXPECT_TRUE(Log::Captured().Has(LogLevel::Error, "line 3"));
  EXPECT_TRUE(Log::Captured().Has(LogLevel::Error, "\"A\""));
}

TEST(LanguagePairsTest, TranslatesBothWaysAndLeavesUnknownTexts) {
  // Two English texts share one Chinese text. The way back gives Start, the one loaded first, so
  // Begin does not survive a round trip.
  const auto table = LanguagePairs::Parse("Start : 开始\nBegin : 开始\nQuit : 退出\n");
  struct Row {
    bool toChinese;
    const char* text;
    const char* result;
  };
  // A text is looked up only on the side it is translated from, and case counts: "start" finds
  // nothing and comes back unchanged.
  for (const Row& row : {Row{true, "Start", "开始"}, Row{true, "Begin", "开始"}, Row{false, "开始", "Start"},
                         Row{false, "退出", "Quit"}, Row{true, "开始", "开始"}, Row{false, "Quit", "Quit"},
                         Row{true, "start", "start"}, Row{false, "Nothing", "Nothing"}, Row{true, "", ""}}) {
    SCOPED_TRACE(std::string(row.toChinese ? "to Chinese: " : "to English: ") + row.text);
    EXPECT_EQ(table.Translate(row.toChinese, row.text), row.result);
  }
}

TEST(LanguagePairsTest, LabelSwitchesBackAndForth) {
  const auto table = LanguagePairs::Parse("Solar station:太阳能站");
  std::string label = "Solar station";
  for (int round = 0; round < 3; ++round) {
    label = std::string(table.Translate(true, label));
    EXPECT_EQ(label, "太阳能站");
    label = std::string(table.Translate(false, label));
    EXPECT_EQ(label, "Solar station");
  }
}

TEST(LanguagePairsTest, EmptyFileGivesAnEmptyTable) {
  const auto table = LanguagePairs::Parse("");
  EXPECT_TRUE(table.Pairs().empty());
  EXPECT_EQ(table.Translate(true, "Start"), "Start");
}

}  // namespace
}  // namespace sw
