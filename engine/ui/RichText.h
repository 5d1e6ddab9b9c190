// RichText: the markup of rich labels, parsed into styled runs for the text renderer.
//
//   "Build a <color=#ffd166>solar <b>station</b></color> <size=48>now</size>"
//
// Tags: <color=#rrggbb> or <color=#rrggbbaa> ... </color>, <b> ... </b>, <size=N> ... </size> (N in pixels,
// 1 to 512); they nest, and each kind closes its own most recent opening. Anything else that looks like a
// tag (unknown names, bad values, a closing tag with nothing open) is shown as written. Characters are
// counted in UTF-8 code points; tags are not characters.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace sw {

struct RichText {
  std::vector<TextRun> runs;  // adjacent runs differ in style; no run is empty
  std::string plain;          // the shown text without tags
  int characters = 0;         // code points of `plain`

  // Parses `markup` with `base` as the style outside any tag (its text is ignored).
  static RichText Parse(std::string_view markup, const TextRun& base);

  // Keeps the layout of the whole text but shows only its first `visible` characters: the rest becomes
  // transparent, so a line that types out does not re-wrap as it grows. A negative count shows all.
  static void LimitVisible(std::vector<TextRun>& runs, int visible);

  static int CountCodePoints(std::string_view utf8);
  // The byte offset where code point `index` starts (the size of the text when past its end).
  static size_t OffsetOfCodePoint(std::string_view utf8, int index);
  // The code point starting at byte `offset` (0 past the end; a bad sequence reads as U+FFFD).
  static char32_t CodePointAt(std::string_view utf8, size_t offset);
};

}  // namespace sw
