#include "game/persistence/FileAccess.h"

#include <cstdint>

#include "engine/platform/Files.h"

namespace sw {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Encodes one code point. Surrogates and values above U+10FFFF are replaced first, so whatever is
// appended is valid UTF-8.
void AppendUtf8(std::string& out, char32_t c) {
  if (c >= 0xD800 && c <= 0xDFFF) c = kReplacement;
  if (c > 0x10FFFF) c = kReplacement;
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // For example, U+20AC becomes E2 82 AC.
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

// Length of the valid UTF-8 sequence at `i`, or 0 when the bytes there are not one.
size_t Utf8SequenceLength(const std::string& s, size_t i) {
  auto byte = [&](size_t k) { return std::uint8_t(s[k]); };
  std::uint8_t b = byte(i);
  if (b < 0x80) return 1;
  size_t len;
  std::uint8_t lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (b >= 0xC2 && b <= 0xDF) {
    len = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    len = 3;
    if (b == 0xE0) lo = 0xA0;  // overlong
    if (b == 0xED) hi = 0x9F;  // surrogates
  } else if (b >= 0xF0 && b <= 0xF4) {
    len = 4;
    if (b == 0xF0) lo = 0x90;  // overlong
    if (b == 0xF4) hi = 0x8F;  // beyond U+10FFFF
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text counts as invalid, which also keeps the reads below
  // in bounds.
  if (i + len > s.size()) return 0;
  if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
  for (size_t k = 2; k < len; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  return len;
}

std::string SanitiseUtf8(const std::string& s, size_t start) {
  std::string out;
  // `start` must not exceed the size, or the subtraction wraps. The callers pass 0 or the length
  // of a mark they have just matched.
  out.reserve(s.size() - start);
  for (size_t i = start; i < s.size();) {
    size_t len = Utf8SequenceLength(s, i);
    if (len == 0) {
      AppendUtf8(out, kReplacement);
      // Moving on by a single byte keeps valid text that follows a broken sequence: E2 82 41 gives
      // two U+FFFD and then "A".
      ++i;
    } else {
      out.append(s, i, len);
      i += len;
    }
  }
  return out;
}

std::string DecodeUtf16(const std::string& s, size_t start, bool bigEndian) {
  std::string out;
  auto unit = [&](size_t k) -> char32_t {
    std::uint8_t a = std::uint8_t(s[k]), b = std::uint8_t(s[k + 1]);
    return bigEndian ? char32_t(a << 8 | b) : char32_t(b << 8 | a);
  };
  size_t i = start;
  for (; i + 1 < s.size(); i += 2) {
    char32_t c = unit(i);
    // A high surrogate is joined only with a low one right after it. D83D DE00 gives 0x10000 +
    // (0x3D << 10) + 0x200 = 0x1F600.
    if (c >= 0xD800 && c <= 0xDBFF && i + 3 < s.size()) {
      char32_t next = unit(i + 2);
      if (next >= 0xDC00 && next <= 0xDFFF) {
        AppendUtf8(out, 0x10000 + ((c - 0xD800) << 10) + (next - 0xDC00));
        // Skips the low surrogate; the loop's own step skips the high one.
        i += 2;
        continue;
      }
    }
    AppendUtf8(out, c);  // a lone surrogate becomes U+FFFD there
  }
  // A single byte left over is half a unit and becomes one U+FFFD.
  if (i < s.size()) AppendUtf8(out, kReplacement);
  return out;
}

std::string DecodeUtf32(const std::string& s, size_t start, bool bigEndian) {
  std::string out;
  size_t i = start;
  for (; i + 3 < s.size(); i += 4) {
    char32_t c = 0;
    for (size_t k = 0; k < 4; ++k) {
      // Little endian bytes are read back to front, so `c` is built from its highest byte down in
      // both cases: 41 00 00 00 gives 0x41.
      char32_t b = std::uint8_t(s[i + (bigEndian ? k : 3 - k)]);
      c = c << 8 | b;
    }
    AppendUtf8(out, c);
  }
  // One to three bytes left over become one U+FFFD together.
  if (i < s.size()) AppendUtf8(out, kReplacement);
  return out;
}

// A text shorter than the prefix compares unequal, so short and empty files need no size check.
bool StartsWith(const std::string& s, std::string_view prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

std::string PathOf(const std::string& filename, bool includesExtension) {
  return Files::Join(FileAccess::BasePath(),
                     FileAccess::GetFilenameWithExtension(filename, includesExtension));
}

}  // namespace

std::string FileAccess::BasePath() { return Files::Join(Files::DataFolder(), "KTR"); }

std::string FileAccess::GetFilenameWithExtension(const std::string& filename, bool includesExtension) {
  return includesExtension ? filename : filename + _defaultExtension;
}

bool FileAccess::CreateRootFolder() {
  const std::string base = BasePath();
  // Creation is tried only when the folder is missing; on failure the callers give up before they
  // touch a file.
  if (!Files::IsFolder(base) && !Files::CreateFolder(base)) return false;
  // Once per data folder: the store starts here, before its first read or write.
  static std::string swept;
  if (swept != base) {
    swept = base;
    Files::RemoveLeftoverTemporaries(base);
  }
  return true;
}

bool FileAccess::Exist(const std::string& filename, bool includesExtension) {
  return Files::IsFile(PathOf(filename, includesExtension));
}

bool FileAccess::SaveString(const std::string& filename, bool includesExtension, const std::string& value) {
  if (!CreateRootFolder()) return false;
  return Files::WriteTextAtomic(PathOf(filename, includesExtension), value);
}

std::optional<std::string> FileAccess::LoadString(const std::string& fileName, bool includesExtension) {
  std::string name = GetFilenameWithExtension(fileName, includesExtension);
  if (!CreateRootFolder()) return std::nullopt;
  Files::StoredFile file = Files::ReadStored(PathOf(name, true));
  if (file.status != Files::ReadStatus::Read) return std::nullopt;
  return DecodeText(file.bytes);
}

std::string FileAccess::FilePath(const std::string& fileName, bool includesExtension) {
  return PathOf(fileName, includesExtension);
}

bool FileAccess::AnythingAt(const std::string& fileName, bool includesExtension) {
  return Files::Exists(PathOf(fileName, includesExtension));
}

bool FileAccess::CanLoad(const std::string& fileName, bool includesExtension) {
  if (!CreateRootFolder()) return false;
  return Files::IsReadable(PathOf(fileName, includesExtension));
}

std::optional<std::uintmax_t> FileAccess::FileSize(const std::string& fileName, bool includesExtension) {
  return Files::FileSize(PathOf(fileName, includesExtension));
}

bool FileAccess::Remove(const std::string& fileName, bool includesExtension) {
  return Files::Remove(PathOf(fileName, includesExtension));
}

std::optional<std::string> FileAccess::KeepAside(const std::string& fileName, bool includesExtension,
                                                 int maxCopies) {
  const std::string name = GetFilenameWithExtension(fileName, includesExtension);
  std::optional<Files::KeptAside> kept = Files::KeepAside(PathOf(name, true), maxCopies);
  if (!kept) return std::nullopt;
  return kept->path.substr(kept->path.find_last_of('/') + 1);
}

std::string FileAccess::DecodeText(const std::string& bytes) {
  using namespace std::string_view_literals;
  // The sv literals carry their length, so the zero bytes in the longer marks count; a plain C
  // string would end at the first one.
  if (StartsWith(bytes, "\xEF\xBB\xBF"sv)) return SanitiseUtf8(bytes, 3);
  // Tested before the UTF-16 marks because it begins with FF FE as well; in the other order such a
  // file would be decoded as UTF-16.
  if (StartsWith(bytes, "\xFF\xFE\0\0"sv)) return DecodeUtf32(bytes, 4, false);
  if (StartsWith(bytes, "\0\0\xFE\xFF"sv)) return DecodeUtf32(bytes, 4, true);
  if (StartsWith(bytes, "\xFF\xFE"sv)) return DecodeUtf16(bytes, 2, false);
  if (StartsWith(bytes, "\xFE\xFF"sv)) return DecodeUtf16(bytes, 2, true);
  // Text without a mark is taken as UTF-8.
  return SanitiseUtf8(bytes, 0);
}

}  // namespace sw
