// Lays rich text out on lines, without drawing it: the runs of a TextRequest are cut into pieces (words,
// spaces, single CJK characters, line breaks), measured by the backend's fonts, and filled greedily into
// lines no wider than wrapWidth. A line may break at a space (the space is dropped) or between two CJK
// characters, never before closing punctuation such as "，" or "。"; a word wider than a whole line is
// cut between characters. A paragraph whose last line would hold a single CJK character (and its closing
// punctuation) takes the character before it down from the line above, where that is a break allowed and
// the line still fits. The SDL backend renders the segments; the null backend uses the same layout
// with made-up metrics, so text sizes in tests are plausible.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace sw {

class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  virtual float Width(const TextRun& style, std::string_view text) = 0;
  virtual float LineHeight(const TextRun& style) = 0;
  virtual float Ascent(const TextRun& style) = 0;
};

struct TextSegment {
  int run = 0;                // index into TextRequest::runs
  size_t begin = 0, end = 0;  // byte range in that run's text
  float x = 0;                // from the left of the laid-out block, alignment applied
  float width = 0;
};

struct TextLine {
  std::vector<TextSegment> segments;
  float y = 0;  // top of the line
  float width = 0, height = 0, ascent = 0;
};

struct TextLayoutResult {
  std::vector<TextLine> lines;
  float width = 0, height = 0;
};

class TextLayout {
 public:
  static TextLayoutResult Lay(const TextRequest& request, TextMeasure& measure);

  // UTF-8 helpers: the code point starting at `i` (advancing `i`; a bad byte reads as U+FFFD).
  static uint32_t NextCodePoint(std::string_view text, size_t& i);
  static bool IsCjk(uint32_t codePoint);
  // Closing punctuation that never starts a line.
  static bool IsClosingPunctuation(uint32_t codePoint);
};

}  // namespace sw
