/*
 * Checks how a clip name becomes a clip: a test writes recipes and hand-built recordings into a
 * temporary folder, asks the library for a name, then looks at the returned clip and the captured
 * log. Small byte builders compose WAV and Ogg data field by field, so a test can spoil one field
 * and keep the rest well formed. The later tests skip the folder and pass such bytes straight to
 * the decoding, encoding and probing functions. The captured log outlives a single test, so the
 * fixture empties it before each one.
 */
#include <gtest/gtest.h>

#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "support/TempDataFolder.h"

namespace sw {
namespace {

constexpr const char* kBeepRecipe = R"({ "layers": [ { "wave": "sine", "freq": 880, "duration": 0.1 } ] })";

// Low byte first, as WAV and Ogg store their numbers. Negative samples work too: -1000 is 0xfc18
// in sixteen bits and comes out as 18 fc.
std::string Le16(int v) { return {char(v & 0xff), char((v >> 8) & 0xff)}; }
std::string Le32(uint32_t v) { return Le16(int(v & 0xffff)) + Le16(int(v >> 16)); }

// A WAV file written out by hand, so the reader is checked against the format and not against our writer.
std::string Wav(int format, int channels, uint32_t rate, int bits, const std::string& data) {
  // Bytes in one frame, which holds a sample for each channel: 16-bit stereo gives 2 * 16 / 8 = 4.
  int block = channels * bits / 8;
  // The RIFF size leaves out its own eight-byte header: 4 for WAVE, 24 for the format chunk and 8
  // for the data header make 36, plus the data.
  return "RIFF" + Le32(uint32_t(36 + data.size())) + "WAVE" + "fmt " + Le32(16) + Le16(format) +
         Le16(channels) + Le32(rate) + Le32(rate * uint32_t(block)) + Le16(block) + Le16(bits) + "data" +
         Le32(uint32_t(data.size())) + data;
}

// Builds a page around one whole packet. The packet must stay under 255 bytes, because its length
// goes into a single segment byte and 255 there would mean that the packet continues.
std::string OggPage(uint64_t granule, const std::string& packet) {
  std::string page = "OggS";
  page += char(0);
  page += char(0);
  page += Le32(uint32_t(granule)) + Le32(uint32_t(granule >> 32));
  page += Le32(1) + Le32(0) + Le32(0);  // serial, sequence, checksum (not checked when probing)
  page += char(1);
  page += char(packet.size());
  return page + packet;
}

// The length of the stream follows from the granule of its last page, which counts samples per
// channel: 96000 at 48000 Hz is 2 seconds. The middle page carries half of that, so a reader that
// stopped there would report 1 second.
std::string OggVorbis(int channels, uint32_t rate, uint64_t lastGranule) {
  std::string id =
      std::string("\x01vorbis", 7) + Le32(0) + char(channels) + Le32(rate) + std::string(13, '\0');
  return OggPage(0, id) + OggPage(lastGranule / 2, std::string(20, 'a')) +
         OggPage(lastGranule, std::string(20, 'b'));
}

class ClipLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::Captured().Clear();
  }
  void TearDown() override { Log::SetEcho(true); }
  // ASSERT returns from the function it stands in, so a failed write is reported but the calling
  // test goes on.
  void Write(const std::string& file, const std::string& bytes) {
    ASSERT_TRUE(Files::WriteTextAtomic(Files::Join(folder.Path(), file), bytes));
  }
  // Declared before the library, whose initializer reads the path.
  TempDataFolder folder;
  ClipLibrary library{folder.Path()};
};

TEST_F(ClipLibraryTest, RecipeIsRenderedOnceAndShared) {
  Write("Beep.json", kBeepRecipe);
  auto first = library.Get("Beep");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->name, "Beep");
  EXPECT_EQ(first->sampleRate, 44100);
  EXPECT_FALSE(first->samples.empty());
  EXPECT_FALSE(first->IsFileBacked());
  Write("Beep.json", "not even JSON");  // already rendered: the change is not read again
  // The same pointer, not just equal samples: callers share one clip.
  EXPECT_EQ(library.Get("Beep"), first);
  EXPECT_TRUE(Log::Captured().Entries().empty());
}

TEST_F(ClipLibraryTest, RecordedWavBesideTheRecipeWins) {
  Write("Beep.json", kBeepRecipe);
  Write("Beep.wav", Wav(1, 1, 22050, 16, Le16(0) + Le16(1000) + Le16(-1000) + Le16(32767)));
  auto clip = library.Get("Beep");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name, "Beep");
  EXPECT_EQ(clip->sampleRate, 22050);
  EXPECT_EQ(clip->samples, (std::vector<int16_t>{0, 1000, -1000, 32767}));
  EXPECT_FLOAT_EQ(clip->lengthSeconds, 4.0f / 22050);
}

TEST_F(ClipLibraryTest, RecordedOggWinsAsAFileTheDeviceDecodes) {
  Write("Beep.json", kBeepRecipe);
  Write("Beep.ogg", OggVorbis(2, 48000, 96000));
  auto clip = library.Get("Beep");
  ASSERT_TRUE(clip);
  EXPECT_TRUE(clip->IsFileBacked());
  EXPECT_EQ(clip->filePath, Files::Join(folder.Path(), "Beep.ogg"));
  EXPECT_TRUE(clip->samples.empty());
  EXPECT_EQ(clip->channels, 2);
  EXPECT_EQ(clip->sampleRate, 48000);
  EXPECT_FLOAT_EQ(clip->lengthSeconds, 2.0f);
}

TEST_F(ClipLibraryTest, WavIsPreferredToOgg) {
  Write("Beep.ogg", OggVorbis(2, 48000, 96000));
  Write("Beep.wav", Wav(1, 1, 44100, 16, Le16(5) + Le16(6)));
  auto clip = library.Get("Beep");
  ASSERT_TRUE(clip);
  EXPECT_FALSE(clip->IsFileBacked());
  EXPECT_EQ(clip->samples, (std::vector<int16_t>{5, 6}));
}

TEST_F(ClipLibraryTest, DamagedRecordingIsLoggedAndTheRecipePlaysInstead) {
  Write("Beep.json", kBeepRecipe);
  Write("Beep.wav", "RIFF....WAVEjunk");
  auto clip = library.Get("Beep");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->sampleRate, 44100);
  // 0.1 s at 44100 Hz is 4410 frames, so a clip this long was rendered from the recipe.
  EXPECT_GT(clip->Frames(), 4000);
  EXPECT_TRUE(Log::Captured().Has(LogLevel::Error, "Beep.wav is skipped"));
}

TEST_F(ClipLibraryTest, MissingClipIsLoggedOnceAndIsNull) {
  EXPECT_EQ(library.Get("Thunder"), nullptr);
  EXPECT_EQ(library.Get("Thunder"), nullptr);
  // Two requests leave one line between them, so the library has to remember that the name failed.
  EXPECT_EQ(Log::Captured().Count("'Thunder' not found"), 1);
  EXPECT_TRUE(Log::Captured().Has(folder.Path()));
}

TEST_F(ClipLibraryTest, BadRecipeIsLoggedWithItsPathAndIsNull) {
  Write("Beep.json", R"({ "layers": [ { "wave": "sine", "freq": 880 } ] })");
  EXPECT_EQ(library.Get("Beep"), nullptr);
  EXPECT_TRUE(
      Log::Captured().Has(Files::Join(folder.Path(), "Beep.json") + ": layer 1: 'duration' is missing"));
}

TEST_F(ClipLibraryTest, NamesThatLeaveTheFolderAreRefused) {
  Write("Beep.json", kBeepRecipe);
  for (const char* name : {"../Beep", "/etc/passwd", "", "sub/Beep"}) {
    // Cleared for each name, or the message for an earlier one would satisfy the check below.
    Log::Captured().Clear();
    EXPECT_EQ(library.Get(name), nullptr) << name;
    EXPECT_TRUE(Log::Captured().Has("not a clip name")) << name;
  }
}

// Full scale maps to 32767. An 8-bit sample is unsigned around 128, so 255 becomes 127 / 128 *
// 32767 = 32511 and 0 becomes -32767. The 24-bit 0x400000 and the float 0.5 are both half scale,
// 16383.5, rounded away from zero to 16384. Samples of 16 bits pass unchanged.
TEST(DecodeWav, ReadsEveryPlainPcmLayoutAsSixteenBits) {
  float half = 0.5f, minusOne = -1.0f;
  // Copies the float in the machine's own byte order, which is the order WAV wants on a
  // little-endian machine.
  std::string floats(reinterpret_cast<const char*>(&half), 4);
  floats += std::string(reinterpret_cast<const char*>(&minusOne), 4);
  struct Case {
    const char* what;
    std::string file;
    int channels;
    std::vector<int16_t> samples;
  } cases[] = {
      {"8-bit", Wav(1, 1, 8000, 8, std::string{char(128), char(255), char(0)}), 1, {0, 32511, -32767}},
      {"16-bit stereo", Wav(1, 2, 44100, 16, Le16(1) + Le16(-2) + Le16(3) + Le16(-4)), 2, {1, -2, 3, -4}},
      {"24-bit",
       Wav(1, 1, 48000, 24, std::string{0, 0, 0x40} + std::string{0, 0, char(0xc0)}),
       1,
       {16384, -16384}},
      {"32-bit float", Wav(3, 1, 48000, 32, floats), 1, {16384, -32767}},
  };
  for (const Case& c : cases) {
    std::string problem;
    auto clip = DecodeWav(c.file, problem);
    ASSERT_TRUE(clip) << c.what << ": " << problem;
    EXPECT_EQ(clip->channels, c.channels) << c.what;
    EXPECT_EQ(clip->samples, c.samples) << c.what;
  }
}

TEST(DecodeWav, DamagedFilesSayWhatIsWrong) {
  struct Case {
    std::string file;
    const char* problem;
  } cases[] = {
      {"", "not a RIFF WAVE file"},
      {"RIFX" + Le32(4) + "WAVE", "not a RIFF WAVE file"},
      {"RIFF" + Le32(4) + "WAVE", "no format chunk"},
      {Wav(2, 1, 44100, 4, "abcd"), "not plain PCM"},
      {Wav(1, 3, 44100, 16, std::string(12, '\0')), "3 channels"},
      {Wav(1, 1, 44100, 16, ""), "no samples"},
      {Wav(1, 1, 0, 16, "abcd"), "sample rate of 0 Hz"},
      {Wav(1, 1, 44100, 16, "abcd").substr(0, 36), "no data chunk"},
  };
  // The last case is cut at 36 bytes, 12 of RIFF header and 24 of format chunk, so it ends exactly
  // where the data chunk would begin.
  for (const Case& c : cases) {
    std::string problem;
    EXPECT_FALSE(DecodeWav(c.file, problem)) << c.problem;
    EXPECT_NE(problem.find(c.problem), std::string::npos)
        << "expected '" << c.problem << "', got '" << problem << "'";
  }
}

TEST(EncodeWav, WritesWhatDecodeWavReads) {
  AudioClip clip;
  clip.sampleRate = 22050;
  clip.channels = 2;
  clip.samples = {0, 1, -1, 32767, -32767, 1234};
  std::string problem;
  // Three stereo frames with both extremes, to show that neither the scaling nor the interleaving
  // changes on the way through.
  auto back = DecodeWav(EncodeWav(clip), problem);
  ASSERT_TRUE(back) << problem;
  EXPECT_EQ(back->samples, clip.samples);
  EXPECT_EQ(back->sampleRate, 22050);
  EXPECT_EQ(back->channels, 2);
}

TEST(ProbeOgg, RefusesWhatIsNotOggVorbisOrOpus) {
  std::string problem;
  EXPECT_FALSE(ProbeOgg("ID3 an mp3 really", problem));
  EXPECT_NE(problem.find("not an Ogg file"), std::string::npos);
  // A proper page around a foreign packet: the refusal has to come from the packet's first bytes,
  // not from the page.
  EXPECT_FALSE(ProbeOgg(OggPage(0, "\x80theora......"), problem));
  EXPECT_NE(problem.find("neither Vorbis nor Opus"), std::string::npos);
  EXPECT_FALSE(ProbeOgg(OggVorbis(0, 44100, 100), problem));
  EXPECT_NE(problem.find("0 channels"), std::string::npos);
}

}  // namespace
}  // namespace sw
