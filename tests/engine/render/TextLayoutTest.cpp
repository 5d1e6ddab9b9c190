// Line breaking and placement of rich text, with simple metrics: a Latin character is 10 px wide at
// size 20 (half the size), a CJK one 20 px; lines are 1.5 × the size high.
#include <gtest/gtest.h>

#include "engine/render/TextLayout.h"

namespace sw {
namespace {

// Makes a width the plain sum of its characters, whatever the bold flag or the neighbouring
// glyphs, so the expected positions below can be worked out by hand.
class FixedMeasure : public TextMeasure {
 public:
  float Width(const TextRun& style, std::string_view text) override {
    float w = 0;
    // The header has no increment because NextCodePoint moves i past the bytes it reads; it must
    // advance even on broken input, or this loop would not end.
    for (size_t i = 0; i < text.size();)
      w += TextLayout::IsCjk(TextLayout::NextCodePoint(text, i)) ? style.size : style.size / 2.0f;
    return w;
  }
  float LineHeight(const TextRun& style) override { return style.size * 1.5f; }
  float Ascent(const TextRun& style) override { return style.size * 1.2f; }
};

// A wrap of 0 means no width limit: only newlines then break the text.
TextRequest Plain(std::string text, float wrap, TextAlign align = TextAlign::Left) {
  TextRequest r;
  r.runs.push_back({std::move(text), Color::White(), 20, false});
  r.wrapWidth = wrap;
  r.align = align;
  return r;
}

// The text of each line (segments joined).
std::vector<std::string> Lines(const TextRequest& request) {
  FixedMeasure m;
  std::vector<std::string> out;
  for (auto& line : TextLayout::Lay(request, m).lines) {
    std::string s;
    // begin and end are byte offsets into the segment's own run, so each piece is cut from that
    // run's text. Spaces dropped at a break belong to no segment and are missing from the joined
    // line.
    for (auto& seg : line.segments)
      s += request.runs[size_t(seg.run)].text.substr(seg.begin, seg.end - seg.begin);
    out.push_back(s);
  }
  return out;
}

using L = std::vector<std::string>;

}  // namespace

TEST(TextLayout, BreaksAtSpacesBetweenCjkCharactersAndNeverBeforeClosingPunctuation) {
  struct Case {
    const char* text;
    float wrap;
    L lines;
  } cases[] = {
      {"Defend the base", 0, {"Defend the base"}},
      {"aaa bbb ccc", 70, {"aaa bbb", "ccc"}},
      {"aaa bbb ccc", 69, {"aaa", "bbb", "ccc"}},
      {"aaa   bbb", 50, {"aaa", "bbb"}},  // the spaces at the break go
      {"保卫基地", 40, {"保卫", "基地"}},
      {"你好，世界", 40, {"你", "好，", "世界"}},  // "，" stays with its character
      {"点击 Start 开始", 120, {"点击 Start", "开始"}},
      {"abcdefghij", 35, {"abc", "def", "ghi", "j"}},  // longer than a line: cut
      {"one\ntwo", 0, {"one", "two"}},
      {"one\n\ntwo", 0, {"one", "", "two"}},
      {"  indented", 0, {"  indented"}},
  };
  // "aaa bbb" is 7 × 10 = 70 px, so it fits a wrap of exactly 70 and breaks at 69. "你好" would fill
  // 40 px, but the comma would then open the next line, so "好" moves down with it.
  for (auto& c : cases) EXPECT_EQ(Lines(Plain(c.text, c.wrap)), c.lines) << c.text << " at " << c.wrap;
}

// A paragraph never ends on a line of one CJK character: the character before it (with the punctuation
// that holds to it) comes down too. Not across a line break, not for Latin words, not when alone.
TEST(TextLayout, AParagraphDoesNotEndOnALoneCjkCharacter) {
  struct Case {
    const char* text;
    float wrap;
    L lines;
  } cases[] = {
      {"甲乙丙丁戊", 80, {"甲乙丙", "丁戊"}},
      {"甲乙丙丁戊。", 80, {"甲乙丙", "丁戊。"}},
      {"甲乙丙，戊。", 80, {"甲乙", "丙，戊。"}},  // "，" comes down with its character
      {"甲乙丙丁戊己庚辛壬", 80, {"甲乙丙丁", "戊己庚", "辛壬"}},
      {"甲乙丙丁\n戊", 80, {"甲乙丙丁", "戊"}},  // a paragraph of its own
      {"Power 甲", 60, {"Power", "甲"}},
      {"甲", 80, {"甲"}},
      {"甲乙丙丁戊己", 80, {"甲乙丙丁", "戊己"}},
      {"甲乙丙5倍。", 80, {"甲乙丙", "5倍。"}},  // a number comes down with its character
      {"甲乙 ab 戊", 80, {"甲乙 ab", "戊"}},     // a wrap at a space: nothing to take
  };
  for (auto& c : cases) EXPECT_EQ(Lines(Plain(c.text, c.wrap)), c.lines) << c.text << " at " << c.wrap;
}

TEST(TextLayout, AWordAcrossRunsStaysTogether) {
  TextRequest r;
  // "go Storm" would fit in 80 px, but the whole word brings the line to 120, so the break goes
  // back to the space inside the first run.
  r.runs = {{"go Sto", Color::White(), 20, false},
            {"rm", Color::Red(), 20, true},
            {"ward now", Color::White(), 20, false}};
  r.wrapWidth = 100;
  EXPECT_EQ(Lines(r), (L{"go", "Stormward", "now"}));
}

TEST(TextLayout, PlacesRunsSideBySideOnTheLineOfTheTallestRun) {
  TextRequest r;
  r.runs = {{"Wave ", Color::White(), 20, false}, {"3", Color::Yellow(), 40, true}};
  FixedMeasure m;
  TextLayoutResult result = TextLayout::Lay(r, m);
  ASSERT_EQ(result.lines.size(), 1u);
  const TextLine& line = result.lines[0];
  ASSERT_EQ(line.segments.size(), 2u);
  // The trailing space counts: "Wave " is 5 × 10 = 50 px, where the second run starts. Height and
  // ascent come from size 40: 60 and 48.
  EXPECT_FLOAT_EQ(line.segments[0].x, 0);
  EXPECT_FLOAT_EQ(line.segments[1].x, 50);
  EXPECT_FLOAT_EQ(line.segments[1].width, 20);
  EXPECT_FLOAT_EQ(line.height, 60);
  EXPECT_FLOAT_EQ(line.ascent, 48);
  EXPECT_FLOAT_EQ(result.width, 70);
  EXPECT_FLOAT_EQ(result.height, 60);
}

TEST(TextLayout, AlignsEachLineWithinTheWidest) {
  FixedMeasure m;
  struct Case {
    TextAlign align;
    float secondX;
  } cases[] = {{TextAlign::Left, 0}, {TextAlign::Center, 20}, {TextAlign::Right, 40}};
  // The lines are 70 and 30 px wide, leaving 40 px to share out: half of it when centred, all of
  // it when right-aligned.
  for (auto c : cases) {
    TextLayoutResult result = TextLayout::Lay(Plain("aaaaaaa\naaa", 0, c.align), m);
    ASSERT_EQ(result.lines.size(), 2u);
    EXPECT_FLOAT_EQ(result.lines[1].segments[0].x, c.secondX);
    EXPECT_FLOAT_EQ(result.lines[1].y, 30);
  }
}

// Spaces alone make no line, although leading spaces before a word are kept.
TEST(TextLayout, EmptyTextHasNoLines) {
  FixedMeasure m;
  for (const char* text : {"", "   "}) {
    TextLayoutResult result = TextLayout::Lay(Plain(text, 0), m);
    EXPECT_TRUE(result.lines.empty()) << '"' << text << '"';
    EXPECT_EQ(result.width, 0);
  }
}

TEST(TextLayout, ReadsUtf8AndSurvivesBrokenBytes) {
  struct Case {
    std::string text;
    std::vector<uint32_t> codePoints;
  } cases[] = {
      {"a\xC3\xA9", {'a', 0xE9}},
      {"\xE9\xA3\x8E", {0x98CE}},  // 风
      {"\xF0\x9F\x8C\xA7", {0x1F327}},
      {"\xE9\xA3", {0xFFFD, 0xFFFD}},  // cut short
      {"\xFF"
       "b",
       {0xFFFD, 'b'}},
      {"\xC3"
       "b",
       {0xFFFD, 'b'}},  // a lead byte without its follower
  };
  // A bad byte gives one U+FFFD and uses up only itself, so the "b" after a lone lead byte is
  // still read. Those literals are split because "b" would otherwise be taken as another hex digit
  // of the escape.
  for (auto& c : cases) {
    std::vector<uint32_t> got;
    for (size_t i = 0; i < c.text.size();) got.push_back(TextLayout::NextCodePoint(c.text, i));
    EXPECT_EQ(got, c.codePoints);
  }
}

}  // namespace sw
