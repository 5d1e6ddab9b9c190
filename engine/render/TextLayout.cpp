#include "engine/render/TextLayout.h"

#include <algorithm>

namespace sw {
namespace {

// A Word or Space piece grows over neighbours of its kind in the same run; Cjk and Break pieces
// hold one code point each.
enum class PieceKind { Word, Space, Cjk, Break };

struct Piece {
  int run;
  size_t begin, end;
  PieceKind kind;
  uint32_t first, last;  // first and last code point
  float width = 0;
};

bool IsSpace(uint32_t c) { return c == ' ' || c == '\t'; }

bool IsOpeningPunctuation(uint32_t c) {
  switch (c) {
    case 0x2018:
    case 0x201C:
    case 0x3008:
    case 0x300A:
    case 0x300C:
    case 0x300E:
    case 0x3010:
    case 0x3014:
    case 0x3016:
    case 0xFF08:
    case 0xFF3B:
    case 0xFF5B:
      return true;
    default:
      return false;
  }
}

// May a line break between these two neighbours?
bool BreakAllowed(const Piece& a, const Piece& b) {
  if (a.kind == PieceKind::Space || b.kind == PieceKind::Space) return true;
  if (a.kind != PieceKind::Cjk && b.kind != PieceKind::Cjk) return false;  // one word across runs
  // At least one side is Cjk here. The other may be a Word, so a mark such as 0x201D, which IsCjk
  // does not cover, still stays with the character before it.
  return !TextLayout::IsClosingPunctuation(b.first) && !IsOpeningPunctuation(a.last);
}

std::vector<Piece> Cut(const TextRequest& request) {
  std::vector<Piece> pieces;
  for (int r = 0; r < int(request.runs.size()); ++r) {
    std::string_view text = request.runs[size_t(r)].text;
    size_t i = 0;
    while (i < text.size()) {
      size_t begin = i;
      uint32_t c = TextLayout::NextCodePoint(text, i);
      PieceKind kind = c == '\n'              ? PieceKind::Break
                       : IsSpace(c)           ? PieceKind::Space
                       : TextLayout::IsCjk(c) ? PieceKind::Cjk
                                              : PieceKind::Word;
      // Skipped, so \r\n gives one Break. A lone \r inside a word leaves a gap in the offsets: the
      // word becomes two pieces, which BreakAllowed still holds together.
      if (c == '\r') continue;
      bool merges = !pieces.empty() && pieces.back().run == r && pieces.back().end == begin &&
                    pieces.back().kind == kind && (kind == PieceKind::Word || kind == PieceKind::Space);
      if (merges) {
        pieces.back().end = i;
        pieces.back().last = c;
      } else {
        pieces.push_back({r, begin, i, kind, c, c});
      }
    }
  }
  return pieces;
}

// A paragraph's last line holding one CJK character (with closing punctuation after it, if any): a lone
// character a reader's eye trips over.
bool LoneCjk(const std::vector<Piece>& line) {
  if (line.empty() || line.front().kind != PieceKind::Cjk ||
      TextLayout::IsClosingPunctuation(line.front().first))
    return false;
  for (size_t k = 1; k < line.size(); ++k)
    if (line[k].kind != PieceKind::Cjk || !TextLayout::IsClosingPunctuation(line[k].first)) return false;
  return true;
}

class Builder {
 public:
  Builder(const TextRequest& request, TextMeasure& measure) : request_(request), measure_(measure) {}

  void Add(const Piece& p) {
    line_.push_back(p);
    width_ += p.width;
    lastRun_ = p.run;
  }
  bool Empty() const { return line_.empty(); }
  float Width() const { return width_; }

  // Ends the line: at a wrap (`wrapped`, the paragraph goes on) or at the paragraph's end.
  void Finish(int runOfBreak, bool wrapped) {
    if (!wrapped && prevWrapped_ && LoneCjk(line_)) TakeFromLineAbove();
    Emit(line_, runOfBreak);
    prev_ = std::move(line_);
    prevWrapped_ = wrapped;
    line_.clear();
    width_ = 0;
  }

  TextLayoutResult Done(TextAlign align) {
    float y = 0;
    for (auto& line : result_.lines) {
      line.y = y;
      y += line.height;
      result_.width = std::max(result_.width, line.width);
    }
    result_.height = y;
    // Lines are aligned within the widest line, not the wrap width: with lines of 100 and 60, the
    // shorter moves by 20 when centred and by 40 when set right.
    float share = align == TextAlign::Center ? 0.5f : align == TextAlign::Right ? 1.0f : 0.0f;
    for (auto& line : result_.lines)
      for (auto& s : line.segments) s.x += (result_.width - line.width) * share;
    return std::move(result_);
  }

  int lastRun_ = 0;

 private:
  // Moves what follows the last break allowed in the line above (a character, or a number such as the
  // "5" of "5倍", with the punctuation that holds to it) down to this line, when that leaves the line
  // above something besides spaces and this line still fits.
  void TakeFromLineAbove() {
    // Only where the wrap fell between two characters: a space dropped there would be lost.
    if (prev_.empty() || prev_.back().run != line_.front().run || prev_.back().end != line_.front().begin)
      return;
    size_t k = prev_.size();
    while (k > 1 && !BreakAllowed(prev_[k - 2], prev_[k - 1])) --k;
    if (k <= 1) return;
    const size_t from = k - 1;
    float moved = 0;
    for (size_t m = from; m < prev_.size(); ++m) {
      if (prev_[m].kind == PieceKind::Space) return;
      moved += prev_[m].width;
    }
    size_t keep = from;
    while (keep > 0 && prev_[keep - 1].kind == PieceKind::Space) --keep;
    if (keep == 0) return;
    if (request_.wrapWidth > 0 && width_ + moved > request_.wrapWidth) return;
    line_.insert(line_.begin(), prev_.begin() + std::ptrdiff_t(from), prev_.end());
    width_ += moved;
    prev_.erase(prev_.begin() + std::ptrdiff_t(keep), prev_.end());
    result_.lines.pop_back();
    Emit(prev_, prev_.front().run);
  }

  void Emit(const std::vector<Piece>& pieces, int runOfBreak) {
    TextLine line;
    int heightRun = pieces.empty() ? runOfBreak : -1;
    float total = 0;
    for (const Piece& p : pieces) {
      const TextRun& style = request_.runs[size_t(p.run)];
      line.height = std::max(line.height, measure_.LineHeight(style));
      line.ascent = std::max(line.ascent, measure_.Ascent(style));
      if (!line.segments.empty() && line.segments.back().run == p.run &&
          line.segments.back().end == p.begin) {
        line.segments.back().end = p.end;
        line.segments.back().width += p.width;
      } else {
        line.segments.push_back({p.run, p.begin, p.end, width(line), p.width});
      }
      total += p.width;
    }
    if (heightRun >= 0 && heightRun < int(request_.runs.size())) {
      line.height = measure_.LineHeight(request_.runs[size_t(heightRun)]);
      line.ascent = measure_.Ascent(request_.runs[size_t(heightRun)]);
    }
    line.width = total;
    result_.lines.push_back(std::move(line));
  }

  static float width(const TextLine& line) {
    return line.segments.empty() ? 0 : line.segments.back().x + line.segments.back().width;
  }
  const TextRequest& request_;
  TextMeasure& measure_;
  TextLayoutResult result_;
  std::vector<Piece> line_;
  std::vector<Piece> prev_;   // the pieces of the line finished last
  bool prevWrapped_ = false;  // it ended at a wrap, so the line being filled continues its paragraph
  float width_ = 0;
};

}  // namespace

// Needs i < s.size(). Malformed UTF-8 gives 0xFFFD and moves i by a single byte, so a caller's
// loop always advances.
uint32_t TextLayout::NextCodePoint(std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return uint8_t(s[k]); };
  uint8_t b0 = byte(i);
  int extra = b0 < 0x80 ? 0 : (b0 >> 5) == 0x6 ? 1 : (b0 >> 4) == 0xE ? 2 : (b0 >> 3) == 0x1E ? 3 : -1;
  if (extra == 0) {
    ++i;
    return b0;
  }
  if (extra < 0 || i + size_t(extra) >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  uint32_t c = extra == 1 ? (b0 & 0x1F) : extra == 2 ? (b0 & 0x0F) : (b0 & 0x07);
  for (int k = 1; k <= extra; ++k) {
    uint8_t b = byte(i + size_t(k));
    if ((b >> 6) != 0x2) {
      ++i;
      return 0xFFFD;
    }
    // Each following byte adds six bits: E4 B8 AD gives 4, then 0x138, then 0x4E2D.
    c = (c << 6) | (b & 0x3F);
  }
  i += size_t(extra) + 1;
  return c;
}

bool TextLayout::IsCjk(uint32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) ||  // radicals, CJK punctuation, kana, unified ideographs
         (c >= 0xAC00 && c <= 0xD7AF) ||  // Hangul
         (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
         (c >= 0xFE30 && c <= 0xFE4F) ||  // compatibility forms
         (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms (，！？)
         (c >= 0x20000 && c <= 0x2FFFF);  // extension ideographs
}

// These may not begin a line after a wrap between units: BreakAllowed ties them to the piece
// before, unless that is a space.
bool TextLayout::IsClosingPunctuation(uint32_t c) {
  switch (c) {
    case 0x3001:
    case 0x3002:
    case 0xFF0C:
    case 0xFF0E:
    case 0xFF1A:
    case 0xFF1B:
    case 0xFF1F:
    case 0xFF01:
    case 0xFF09:
    case 0x300D:
    case 0x300F:
    case 0x3011:
    case 0x3009:
    case 0x300B:
    case 0x3015:
    case 0x3017:
    case 0xFF3D:
    case 0xFF5D:
    case 0x2019:
    case 0x201D:
    case 0x2026:
    case 0x2025:
    case 0x30FC:
      return true;
    default:
      return false;
  }
}

TextLayoutResult TextLayout::Lay(const TextRequest& request, TextMeasure& measure) {
  std::vector<Piece> pieces = Cut(request);
  for (Piece& p : pieces)
    if (p.kind != PieceKind::Break)
      p.width =
          measure.Width(request.runs[size_t(p.run)],
                        std::string_view(request.runs[size_t(p.run)].text).substr(p.begin, p.end - p.begin));

  Builder line(request, measure);
  const float wrap = request.wrapWidth;
  std::vector<Piece> spaces;  // spaces waiting for what follows them: dropped at a wrap
  bool afterWrap = false;
  size_t i = 0;
  while (i < pieces.size()) {
    const Piece& p = pieces[i];
    if (p.kind == PieceKind::Break) {
      for (auto& s : spaces) line.Add(s);
      spaces.clear();
      line.Finish(p.run, false);
      afterWrap = false;
      ++i;
      continue;
    }
    if (p.kind == PieceKind::Space) {
      if (!(line.Empty() && afterWrap)) spaces.push_back(p);
      ++i;
      continue;
    }
    // The unit: pieces that must stay on one line together.
    size_t j = i + 1;
    float unitWidth = p.width;
    while (j < pieces.size() && pieces[j].kind != PieceKind::Break && !BreakAllowed(pieces[j - 1], pieces[j]))
      unitWidth += pieces[j++].width;
    float spaceWidth = 0;
    for (auto& s : spaces) spaceWidth += s.width;

    if (wrap > 0 && !line.Empty() && line.Width() + spaceWidth + unitWidth > wrap) {
      spaces.clear();
      line.Finish(p.run, true);
      afterWrap = true;
    } else {
      for (auto& s : spaces) line.Add(s);
      spaces.clear();
    }
    if (wrap > 0 && line.Empty() && unitWidth > wrap) {
      // Longer than a whole line: cut between characters.
      for (size_t k = i; k < j; ++k) {
        std::string_view text = request.runs[size_t(pieces[k].run)].text;
        size_t c = pieces[k].begin;
        while (c < pieces[k].end) {
          size_t start = c;
          uint32_t cp = NextCodePoint(text, c);
          Piece one{pieces[k].run, start, c, pieces[k].kind, cp, cp};
          one.width = measure.Width(request.runs[size_t(one.run)], text.substr(start, c - start));
          if (!line.Empty() && line.Width() + one.width > wrap) line.Finish(one.run, true);
          line.Add(one);
        }
      }
    } else {
      for (size_t k = i; k < j; ++k) line.Add(pieces[k]);
    }
    i = j;
  }
  if (!line.Empty()) line.Finish(line.lastRun_, false);
  return line.Done(request.align);
}

}  // namespace sw
