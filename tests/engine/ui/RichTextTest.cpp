// The markup of rich labels: tags into styled runs, what is shown literally, and visible-character
// limits counted in code points.
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

namespace sw {
namespace {

// Checks the markup parser and its UTF-8 helpers on plain values, without a Sim. Parse turns
// markup and a base style into runs plus a character count, and LimitVisible then edits such runs
// so that characters past a limit turn transparent. Tables of cases hold the expected runs, and
// ExpectRuns compares them field by field. The base colour differs in each of red, green and blue,
// so swapped channels would show.
constexpr Color kBase{0.2f, 0.3f, 0.4f, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kSun{1, 209 / 255.0f, 102 / 255.0f, 1};

// The style that text outside any tag should come out with. Parse takes it as a starting point,
// and closing a tag leads back to it.
TextRun Base() {
  TextRun r;
  r.color = kBase;
  r.size = 30;
  return r;
}

struct Run {
  std::string text;
  Color color;
  int size;
  bool bold;
};

// The count covers the text of the runs in code points, so a tag that is shown as written adds its
// own length.
struct MarkupCase {
  const char* markup;
  std::vector<Run> runs;
  int characters;
};

void ExpectRuns(const RichText& t, const std::vector<Run>& expected) {
  // Stops the helper before the loop can index past the shorter list. It returns from the helper
  // alone, so the caller goes on to its next check.
  ASSERT_EQ(t.runs.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("run " + std::to_string(i));
    EXPECT_EQ(t.runs[i].text, expected[i].text);
    EXPECT_FLOAT_EQ(t.runs[i].color.r, expected[i].color.r);
    EXPECT_FLOAT_EQ(t.runs[i].color.g, expected[i].color.g);
    EXPECT_FLOAT_EQ(t.runs[i].color.b, expected[i].color.b);
    EXPECT_FLOAT_EQ(t.runs[i].color.a, expected[i].color.a);
    EXPECT_EQ(t.runs[i].size, expected[i].size);
    EXPECT_EQ(t.runs[i].bold, expected[i].bold);
  }
}

TEST(RichText, ParsesMarkupIntoRuns) {
  // Each kind of tag closes separately: in "<b><color=#ff0000>x</b>y</color>" the bold ends after
  // x while the red goes on over y. Neighbouring text of equal style joins into one run, as in
  // "a<b></b>b". When an opening is refused its closing has nothing to close and is shown too, so
  // "<color=red>x</color>" counts 11 + 1 + 8 = 20 characters.
  const MarkupCase cases[] = {
      {"plain", {{"plain", kBase, 30, false}}, 5},
      {"", {}, 0},
      {"a <b>bold</b> word",
       {{"a ", kBase, 30, false}, {"bold", kBase, 30, true}, {" word", kBase, 30, false}},
       11},
      {"<color=#ff0000>red</color>", {{"red", kRed, 30, false}}, 3},
      {"<color=#FFD166>sun</color>", {{"sun", kSun, 30, false}}, 3},
      {"<color=#ff000080>half</color>", {{"half", {1, 0, 0, 128 / 255.0f}, 30, false}}, 4},
      {"<size=48>big</size> small", {{"big", kBase, 48, false}, {" small", kBase, 30, false}}, 9},
      // Nested, each kind closing its own latest opening.
      {"<color=#ff0000>r<b>rb<size=10>rbs</size></b>r</color>x",
       {{"r", kRed, 30, false},
        {"rb", kRed, 30, true},
        {"rbs", kRed, 10, true},
        {"r", kRed, 30, false},
        {"x", kBase, 30, false}},
       8},
      {"<color=#ff0000>a<color=#ffd166>b</color>c</color>",
       {{"a", kRed, 30, false}, {"b", kSun, 30, false}, {"c", kRed, 30, false}},
       3},
      // Interleaved closings still close their own kind.
      {"<b><color=#ff0000>x</b>y</color>", {{"x", kRed, 30, true}, {"y", kRed, 30, false}}, 2},
      // An unclosed tag styles the rest.
      {"<b>to the end", {{"to the end", kBase, 30, true}}, 10},
      // Empty tags leave no empty runs.
      {"a<b></b>b", {{"ab", kBase, 30, false}}, 2},
      // Shown as written: unknown tags, bad values, closings with nothing open, lone brackets.
      {"<i>x</i>", {{"<i>x</i>", kBase, 30, false}}, 8},
      {"<color=red>x</color>", {{"<color=red>x</color>", kBase, 30, false}}, 20},
      {"<color=#12345>x", {{"<color=#12345>x", kBase, 30, false}}, 15},
      {"<size=0>x<size=9999>y<size=abc>z", {{"<size=0>x<size=9999>y<size=abc>z", kBase, 30, false}}, 32},
      {"</b>x", {{"</b>x", kBase, 30, false}}, 5},
      {"1 < 2 > 0", {{"1 < 2 > 0", kBase, 30, false}}, 9},
      {"a <<b>b</b>", {{"a <", kBase, 30, false}, {"b", kBase, 30, true}}, 4},
      {"<b", {{"<b", kBase, 30, false}}, 2},
      // Characters are code points; tags are not characters.
      {"<b>雨</b>天。", {{"雨", kBase, 30, true}, {"天。", kBase, 30, false}}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.markup);
    RichText t = RichText::Parse(c.markup, Base());
    ExpectRuns(t, c.runs);
    EXPECT_EQ(t.characters, c.characters);
  }
}

TEST(RichText, ABoldLabelStaysBoldAfterClosingTags) {
  TextRun base = Base();
  base.bold = true;
  RichText t = RichText::Parse("<b>x</b>y", base);
  // The closing tag returns to the base style, which is bold here, so x and y have the same style
  // and end up in one run.
  ExpectRuns(t, {{"xy", kBase, 30, true}});
}

TEST(RichText, LimitVisibleHidesTheRestWithoutMovingIt) {
  RichText t = RichText::Parse("ab<b>雨天</b>cd", Base());
  struct Case {
    int visible;
    std::vector<std::pair<std::string, bool>> runs;  // text, shown
  };
  // Limit 1 falls inside "ab" and splits it; limit 2 falls on its end, so nothing is split and no
  // empty run appears. Limit 3 splits between two three-byte characters. A limit of -1 hides
  // nothing, and neither does one beyond the 6 characters.
  const Case cases[] = {
      {-1, {{"ab", true}, {"雨天", true}, {"cd", true}}},
      {0, {{"ab", false}, {"雨天", false}, {"cd", false}}},
      {1, {{"a", true}, {"b", false}, {"雨天", false}, {"cd", false}}},
      {2, {{"ab", true}, {"雨天", false}, {"cd", false}}},
      {3, {{"ab", true}, {"雨", true}, {"天", false}, {"cd", false}}},
      {6, {{"ab", true}, {"雨天", true}, {"cd", true}}},
      {99, {{"ab", true}, {"雨天", true}, {"cd", true}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.visible);
    // LimitVisible changes the runs in place, so each case works on a fresh copy.
    auto runs = t.runs;
    RichText::LimitVisible(runs, c.visible);
    ASSERT_EQ(runs.size(), c.runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.runs[i].first);
      EXPECT_EQ(runs[i].color.a, c.runs[i].second ? 1.0f : 0.0f);
      // Both halves of a split run must keep its bold, or the hidden part would take up a
      // different width.
      EXPECT_EQ(runs[i].bold, runs[i].text == "雨天" || runs[i].text == "雨" || runs[i].text == "天");
    }
  }
}

TEST(RichText, CodePoints) {
  // The characters take 1, 3, 4 and 1 bytes, so they start at offsets 0, 1, 4 and 8 of a 9-byte
  // string.
  const std::string s = "a雨😀b";
  EXPECT_EQ(RichText::CountCodePoints(s), 4);
  EXPECT_EQ(RichText::OffsetOfCodePoint(s, 0), 0u);
  EXPECT_EQ(RichText::OffsetOfCodePoint(s, 1), 1u);
  EXPECT_EQ(RichText::OffsetOfCodePoint(s, 2), 4u);
  EXPECT_EQ(RichText::OffsetOfCodePoint(s, 3), 8u);
  // A position past the last character gives the end of the string.
  EXPECT_EQ(RichText::OffsetOfCodePoint(s, 9), s.size());
  // CodePointAt takes a byte offset, not a character position: 1 and 4 are where these two
  // characters start.
  EXPECT_EQ(RichText::CodePointAt(s, 1), U'雨');
  EXPECT_EQ(RichText::CodePointAt(s, 4), U'😀');
  // The byte E9 opens a three-byte sequence, but the string ends there, so the replacement
  // character comes back.
  EXPECT_EQ(RichText::CodePointAt("\xE9", 0), char32_t(0xFFFD));  // cut short
  EXPECT_EQ(RichText::CodePointAt(s, 99), char32_t(0));
}

}  // namespace
}  // namespace sw
