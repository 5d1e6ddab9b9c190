/*
 * Parses markup in one pass from left to right, with the open tags held in Styles. Text is
 * appended only when a tag is accepted or the input ends, so a refused tag simply stays part of
 * the waiting text. LimitVisible later works on the finished runs, using the same code point
 * counting as the parser.
 */
#include "engine/ui/RichText.h"

#include <charconv>

namespace sw {
namespace {
constexpr int kMaxSize = 512;  // a larger size is a typo, and an enormous texture

bool SameStyle(const TextRun& a, const TextRun& b) {
  return a.color == b.color && a.size == b.size && a.bold == b.bold;
}

// UTF-8 continuation bytes have the form 10xxxxxx; any other byte counts as the start of a
// character.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Drops a matching pair of quotes and writes `out` only on success. "#ff8000" gives 1, 128/255, 0
// and keeps the alpha of 1, as there is no fourth pair.
bool ParseHexColor(std::string_view s, Color& out) {
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
    s = s.substr(1, s.size() - 2);
  if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return false;
  float parts[4] = {1, 1, 1, 1};
  for (size_t i = 1, p = 0; i < s.size(); i += 2, ++p) {
    int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
    if (hi < 0 || lo < 0) return false;
    parts[p] = float(hi * 16 + lo) / 255.0f;
  }
  out = {parts[0], parts[1], parts[2], parts[3]};
  return true;
}

bool ParseSize(std::string_view s, int& out) {
  int value = 0;
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The end check refuses trailing characters, as in "48px"; a number too large for int comes back
  // as an error.
  if (error != std::errc() || end != s.data() + s.size() || value < 1 || value > kMaxSize) return false;
  out = value;
  return true;
}

// Each kind of tag has its own stack or count, so kinds may close out of order: after
// "<b><size=20></b>" the size is still 20. `base` is a reference and must outlive this.
struct Styles {
  const TextRun& base;
  std::vector<Color> colors;
  std::vector<int> sizes;
  int bold = 0;

  TextRun Current() const {
    TextRun r;
    r.color = colors.empty() ? base.color : colors.back();
    r.size = sizes.empty() ? base.size : sizes.back();
    r.bold = base.bold || bold > 0;
    return r;
  }
  template <class V>
  static bool Pop(std::vector<V>& stack) {
    if (stack.empty()) return false;
    stack.pop_back();
    return true;
  }
  // Applies the tag between '<' and '>'; false when it is not one of ours (then it is shown as text).
  bool Apply(std::string_view tag) {
    if (tag == "b") {
      ++bold;
      return true;
    }
    // The first test keeps the count from going below zero and makes an unmatched close show as
    // text.
    if (tag == "/b") return bold > 0 && --bold >= 0;
    if (tag == "/color") return Pop(colors);
    if (tag == "/size") return Pop(sizes);
    if (tag.starts_with("color=")) {
      Color c;
      if (!ParseHexColor(tag.substr(6), c)) return false;
      colors.push_back(c);
      return true;
    }
    if (tag.starts_with("size=")) {
      int size = 0;
      if (!ParseSize(tag.substr(5), size)) return false;
      sizes.push_back(size);
      return true;
    }
    return false;
  }
};

void Append(RichText& out, const TextRun& style, std::string_view text) {
  if (text.empty()) return;
  // Equal neighbours are merged: "a<b></b>c" gives the single run "ac".
  if (out.runs.empty() || !SameStyle(out.runs.back(), style)) {
    out.runs.push_back(style);
    out.runs.back().text.clear();
  }
  out.runs.back().text += text;
  out.plain += text;
}
}  // namespace

RichText RichText::Parse(std::string_view markup, const TextRun& base) {
  RichText out;
  Styles styles{base, {}, {}, 0};
  size_t textStart = 0;
  size_t i = 0;
  while (i < markup.size()) {
    if (markup[i] != '<') {
      ++i;
      continue;
    }
    // Stopping at '<' too keeps a stray one from swallowing a later tag: in "1 < 2 <b>" the first
    // is text and the <b> still works.
    size_t close = markup.find_first_of("<>", i + 1);
    if (close == std::string_view::npos || markup[close] != '>') {
      ++i;  // a lone '<' is text
      continue;
    }
    // Taken before Apply changes the style, since the waiting text belongs to the old one.
    TextRun before = styles.Current();
    if (!styles.Apply(markup.substr(i + 1, close - i - 1))) {
      ++i;
      continue;
    }
    Append(out, before, markup.substr(textStart, i - textStart));
    i = textStart = close + 1;
  }
  Append(out, styles.Current(), markup.substr(textStart));
  out.characters = CountCodePoints(out.plain);
  return out;
}

void RichText::LimitVisible(std::vector<TextRun>& runs, int visible) {
  if (visible < 0) return;
  int left = visible;
  for (size_t i = 0; i < runs.size(); ++i) {
    int count = CountCodePoints(runs[i].text);
    // With runs "ab" and "cdef" and 3 visible, "ab" uses two, then "cdef" splits into a shown "c"
    // and a transparent "def".
    if (left >= count) {
      left -= count;
      continue;
    }
    if (left > 0) {
      // Split the run: the shown head stays, the hidden tail follows as its own run.
      size_t cut = OffsetOfCodePoint(runs[i].text, left);
      TextRun tail = runs[i];
      tail.text = runs[i].text.substr(cut);
      runs[i].text.resize(cut);
      runs.insert(runs.begin() + std::ptrdiff_t(i) + 1, std::move(tail));
      // Steps onto the tail, so the alpha below hides it and not the head; the loop then goes on
      // after it.
      ++i;
      left = 0;
    }
    runs[i].color.a = 0;
  }
}

int RichText::CountCodePoints(std::string_view s) {
  int n = 0;
  for (unsigned char c : s) n += IsContinuation(c) ? 0 : 1;
  return n;
}

// In "é1" the first character takes two bytes, so index 1 gives offset 2.
size_t RichText::OffsetOfCodePoint(std::string_view s, int index) {
  if (index <= 0) return 0;
  int seen = 0;
  for (size_t i = 0; i < s.size(); ++i)
    if (!IsContinuation((unsigned char)s[i]) && seen++ == index) return i;
  return s.size();
}

char32_t RichText::CodePointAt(std::string_view s, size_t offset) {
  if (offset >= s.size()) return 0;
  unsigned char c = (unsigned char)s[offset];
  // The lead byte's high bits tell how many bytes follow; -1 marks a byte that cannot start a
  // character.
  int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
  // Also refuses a sequence cut off by the end of the text, before the loop reads its bytes.
  if (extra < 0 || offset + size_t(extra) >= s.size()) return 0xFFFD;
  // The mask keeps the lead byte's payload, and each further byte adds six bits: E2 82 AC goes
  // 0x2, 0x82, 0x20AC.
  char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char next = (unsigned char)s[offset + size_t(k)];
    if (!IsContinuation(next)) return 0xFFFD;
    cp = (cp << 6) | (next & 0x3F);
  }
  return cp;
}

}  // namespace sw
