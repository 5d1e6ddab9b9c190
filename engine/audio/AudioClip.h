// A sound ready to play: either 16-bit PCM in memory (rendered by the synthesizer or read from a WAV file)
// or a compressed file the audio device decodes itself (OGG), named by its path. A recipe's clip may come
// before its samples (see `rendering`): what plays nothing (a recording device, a muted group) needs only
// its name and length.
//
//   auto clip = DecodeWav(bytes, problem);     // PCM from a WAV file, or nothing and the problem
//   std::string wav = EncodeWav(*clip);        // and back, for the render tool and the tests
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sw {

class ClipRendering;

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;
  // Interleaved frames; empty for a file-backed clip.
  std::vector<int16_t> samples;
  float lengthSeconds = 0;
  // Made to loop: its end runs straight into its start (the music).
  bool loopable = false;
  // Set when the device should decode the file itself instead of playing `samples`.
  std::string filePath;
  // Set on a recipe's clip handed out before its samples exist (ClipLibrary::Find): every other field is
  // known and `samples` is empty; the rendering makes the full clip when a device wants to hear it.
  std::shared_ptr<ClipRendering> rendering;

  bool IsFileBacked() const { return !filePath.empty(); }
  int Frames() const { return channels > 0 ? int(samples.size()) / channels : 0; }
};

// Reads a RIFF WAVE file with integer PCM of 8, 16, 24 or 32 bits or 32-bit float, mono or stereo, into
// 16-bit samples at the file's own rate. On damage, returns nothing and says why in `problem`.
std::optional<AudioClip> DecodeWav(std::string_view bytes, std::string& problem);

// A 16-bit PCM RIFF WAVE file of the clip's samples.
std::string EncodeWav(const AudioClip& clip);

// Reads rate, channels and length from an Ogg Vorbis or Opus file's headers, without decoding it; the
// returned clip has no samples (the caller sets `filePath`). On damage, nothing and the problem.
std::optional<AudioClip> ProbeOgg(std::string_view bytes, std::string& problem);

}  // namespace sw
