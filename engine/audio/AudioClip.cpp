/*
 * Turns WAV bytes into 16-bit samples, writes such samples back as WAV, and reads channels, rate
 * and length from an Ogg stream without decoding its audio. Both readers take the whole file as
 * one view, check sizes before reading at an offset, and on refusal return nullopt with the reason
 * in problem, which stays untouched on success. Numbers are put together byte by byte, lowest
 * first, so the host's byte order does not matter. No state is kept between calls.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sw {
namespace {

// The caller must have checked that four bytes exist at `at`. Each goes through uint8_t because a
// signed char of 0xFF would otherwise spread its sign over the higher bytes.
uint32_t Read32(std::string_view b, size_t at) {
  return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
         uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t Read16(std::string_view b, size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }
uint64_t Read64(std::string_view b, size_t at) {
  return uint64_t(Read32(b, at)) | uint64_t(Read32(b, at + 4)) << 32;
}

void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
}
void Put16(std::string& out, uint16_t v) {
  out.push_back(char(v & 0xff));
  out.push_back(char(v >> 8));
}

// Scales by 32767, so 1.0 gives 32767 and -1.0 gives -32767.
int16_t ToInt16(double x) { return int16_t(std::clamp(std::lround(x * 32767.0), -32768L, 32767L)); }

// One sample of `bits` at `at` as -1..1 (integer PCM is signed except 8-bit, which is offset).
double SampleAt(std::string_view b, size_t at, int bits, bool isFloat) {
  if (isFloat) {
    uint32_t raw = Read32(b, at);
    float f;
    std::memcpy(&f, &raw, sizeof f);
    // NaN and infinity become silence, as rounding them to an integer has no defined result.
    return std::isfinite(f) ? std::clamp(double(f), -1.0, 1.0) : 0.0;
  }
  switch (bits) {
    case 8:
      return (int(uint8_t(b[at])) - 128) / 128.0;
    case 24: {
      // The three bytes fill the top of the word so that the shift back down carries the sign: FF
      // FF FF becomes 0xFFFFFF00, then -1.
      int32_t v = int32_t(uint32_t(uint8_t(b[at])) << 8 | uint32_t(uint8_t(b[at + 1])) << 16 |
                          uint32_t(uint8_t(b[at + 2])) << 24) >>
                  8;
      return v / 8388608.0;
    }
    // Only 32-bit integers get here, since DecodeWav takes 16-bit samples without calling this.
    default:
      return int32_t(Read32(b, at)) / 2147483648.0;
  }
}

}  // namespace

// Walks the chunks until the first "data" one, which ends the search with either a clip or a
// refusal. Chunks with other names are skipped.
std::optional<AudioClip> DecodeWav(std::string_view b, std::string& problem) {
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") {
    problem = "not a RIFF WAVE file";
    return std::nullopt;
  }
  int format = 0, channels = 0, bits = 0, blockAlign = 0;
  uint32_t rate = 0;
  bool haveFormat = false;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    std::string_view id = b.substr(at, 4);
    size_t size = Read32(b, at + 4);
    size_t body = at + 8;
    // The declared size may run past the end of the file, so reads are bounded by what is really
    // there.
    size_t available = std::min(size, b.size() - body);
    if (id == "fmt ") {
      if (available < 16) {
        problem = "its format chunk is too short";
        return std::nullopt;
      }
      format = Read16(b, body);
      channels = Read16(b, body + 2);
      rate = Read32(b, body + 4);
      blockAlign = Read16(b, body + 12);
      bits = Read16(b, body + 14);
      // The extensible form keeps the real format code in the first two bytes of its sub-format.
      if (format == 0xFFFE && available >= 26) format = Read16(b, body + 24);
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) {
        problem = "its data comes before its format";
        return std::nullopt;
      }
      bool isFloat = format == 3;
      if (format != 1 && !(isFloat && bits == 32)) {
        problem = "format " + std::to_string(format) + " with " + std::to_string(bits) +
                  " bits is not plain PCM (use 8, 16, 24 or 32-bit integers or 32-bit float)";
        return std::nullopt;
      }
      if (bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        problem = std::to_string(bits) + "-bit samples are not supported";
        return std::nullopt;
      }
      if (channels < 1 || channels > 2) {
        problem = std::to_string(channels) + " channels (only mono or stereo)";
        return std::nullopt;
      }
      if (rate < 8000 || rate > 192000) {
        problem = "a sample rate of " + std::to_string(rate) + " Hz";
        return std::nullopt;
      }
      // Passing this also means blockAlign is at least 1, so the division below cannot be by zero.
      if (blockAlign != channels * bits / 8) {
        problem = "its block size does not match its channels and bits";
        return std::nullopt;
      }
      // A short data chunk (a writer that never came back to fix the size) plays what is there.
      size_t frames = available / size_t(blockAlign);
      // Division drops a partial last frame: 10 bytes of 16-bit stereo, 4 bytes a frame, give 2
      // frames.
      if (frames == 0) {
        problem = "it holds no samples";
        return std::nullopt;
      }
      AudioClip clip;
      clip.sampleRate = int(rate);
      clip.channels = channels;
      clip.samples.resize(frames * size_t(channels));
      size_t bytesPerSample = size_t(bits / 8);
      for (size_t i = 0; i < clip.samples.size(); ++i) {
        size_t where = body + i * bytesPerSample;
        // 16-bit samples are taken as they are; the others are scaled.
        clip.samples[i] =
            bits == 16 && !isFloat ? int16_t(Read16(b, where)) : ToInt16(SampleAt(b, where, bits, isFloat));
      }
      clip.lengthSeconds = float(double(frames) / rate);
      return clip;
    }
    // Chunks start on even offsets, so a body of 5 bytes is followed by one byte of padding.
    at = body + size + (size & 1);
  }
  problem = haveFormat ? "it has no data chunk" : "it has no format chunk";
  return std::nullopt;
}

// Writes a 44-byte header and then the samples, 16-bit integer PCM whatever format the clip was
// decoded from.
std::string EncodeWav(const AudioClip& clip) {
  uint32_t dataBytes = uint32_t(clip.samples.size() * 2);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // This size leaves out the 8 bytes up to and including itself: 44 - 8 = 36 bytes of header, plus
  // the data.
  Put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  Put32(out, 16);
  Put16(out, 1);
  Put16(out, uint16_t(clip.channels));
  Put32(out, uint32_t(clip.sampleRate));
  // Bytes per second: 44100 Hz in stereo gives 44100 * 2 * 2 = 176400.
  Put32(out, uint32_t(clip.sampleRate * clip.channels * 2));
  Put16(out, uint16_t(clip.channels * 2));
  Put16(out, 16);
  out += "data";
  Put32(out, dataBytes);
  for (int16_t s : clip.samples) Put16(out, uint16_t(s));
  return out;
}

// Fills in channels, rate and length only; the samples are not decoded here.
std::optional<AudioClip> ProbeOgg(std::string_view b, std::string& problem) {
  // A page: "OggS", version, flags, granule position (8), serial (4), sequence (4), checksum (4),
  // segment count, segment sizes, then the packets.
  auto pageBody = [&](size_t at) -> size_t {
    // 0 can stand for "no valid page" because a real body starts at least 27 bytes after its page.
    if (at + 27 > b.size() || b.substr(at, 4) != "OggS" || b[at + 4] != 0) return 0;
    size_t segments = uint8_t(b[at + 26]);
    return at + 27 + segments <= b.size() ? at + 27 + segments : 0;
  };
  size_t first = pageBody(0);
  if (first == 0) {
    problem = "not an Ogg file";
    return std::nullopt;
  }
  AudioClip clip;
  double preSkip = 0;
  std::string_view head = b.substr(first);
  if (head.size() >= 16 && head.substr(0, 7) == "\x01vorbis") {
    clip.channels = uint8_t(head[11]);
    clip.sampleRate = int(Read32(head, 12));
  } else if (head.size() >= 12 && head.substr(0, 8) == "OpusHead") {
    // Opus always decodes at 48 kHz; its positions count from before the encoder's priming samples.
    clip.channels = uint8_t(head[9]);
    clip.sampleRate = 48000;
    preSkip = Read16(head, 10);
  } else {
    problem = "an Ogg file holding neither Vorbis nor Opus";
    return std::nullopt;
  }
  // A Vorbis rate too big for int has turned negative by now and is refused here as well.
  if (clip.channels < 1 || clip.channels > 8 || clip.sampleRate < 8000 || clip.sampleRate > 192000) {
    problem = "its header gives " + std::to_string(clip.channels) + " channels at " +
              std::to_string(clip.sampleRate) + " Hz";
    return std::nullopt;
  }
  // The length is the granule position of the last page that has one.
  for (size_t at = b.rfind("OggS"); at != std::string_view::npos && at > 0; at = b.rfind("OggS", at - 1)) {
    // The four letters can also turn up inside packet data, so a match that does not hold up as a
    // page is passed over and the search goes further back.
    if (!pageBody(at)) continue;
    uint64_t granule = Read64(b, at + 6);
    // All bits set marks a page on which no packet ends, so it has no position to give.
    if (granule == ~uint64_t(0)) continue;
    // An Opus position of 48312 with 312 priming samples gives 48000 / 48000 = 1 second. A
    // position below the priming count gives 0, not a negative length.
    clip.lengthSeconds = float(std::max(0.0, (double(granule) - preSkip) / clip.sampleRate));
    break;
  }
  return clip;
}

}  // namespace sw
