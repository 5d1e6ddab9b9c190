/*
 * Renders small JSON recipes through Synth::RenderText and judges the samples by measurement: zero
 * crossings for pitch, RMS for sound or silence, strength at a frequency for notes, and peak for
 * level. Recipes with top-level layers give effects as long as their longest layer, while recipes
 * with bars and tracks give stereo loops of an exact length. Tests that check what was logged read
 * one shared captured log, so they clear it before each render. They also turn the log's echo off
 * before their loop and on again after it.
 */
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace sw {
namespace {

using namespace audiotest;

// The result is empty when the recipe is refused, so callers assert it before they read the clip.
// The name passed here is the one the length test expects back in clip->name.
std::optional<AudioClip> Render(const std::string& recipe) {
  return Synth::RenderText(recipe, "Test", "test.json");
}

// A plain sine instrument with a short release, so every step of a pattern can be heard on its own.
std::string SineSong(const std::string& pattern, const std::string& extra = "") {
  // At 60 bpm with one step per beat, each step lasts one second and the single bar takes four
  // steps, so step n covers seconds n to n + 1. The extra text lands right after the pattern's
  // closing quote, still inside the track object, so it has to begin with a comma.
  return R"({ "bpm": 60, "bars": 1, "stepsPerBeat": 1,
    "instruments": { "tone": { "layers": [ { "wave": "sine", "attack": 0.005, "release": 0.01 } ] } },
    "tracks": [ { "instrument": "tone", "gain": 0.5, "pattern": ")" +
         pattern + "\"" + extra + " } ] }";
}

// A layer ends at start + duration + release. In the second case the sine ends at 0.15 s and the
// noise at 0.2 + 0.1 + 0.1 = 0.4 s, so the clip must last 0.4 s.
TEST(Synth, EffectLastsAsLongAsItsLongestLayer) {
  struct Case {
    const char* recipe;
    double seconds;
    int channels;
  } cases[] = {
      {R"({ "layers": [ { "wave": "sine", "freq": 440, "duration": 0.1, "release": 0.05 } ] })", 0.15, 1},
      {R"({ "layers": [ { "wave": "sine", "freq": 440, "duration": 0.1, "release": 0.05 },
                        { "wave": "noise", "start": 0.2, "duration": 0.1, "release": 0.1 } ] })",
       0.4, 1},
      {R"({ "channels": 2, "layers": [ { "wave": "saw", "freq": 220, "duration": 0.5, "release": 0.25, "pan": -1 } ] })",
       0.75, 2},
  };
  for (const Case& c : cases) {
    auto clip = Render(c.recipe);
    ASSERT_TRUE(clip) << c.recipe;
    EXPECT_EQ(clip->sampleRate, 44100);
    EXPECT_EQ(clip->channels, c.channels);
    // Two frames of slack allow for rounding seconds to frames; 0.15 s is 6615 frames.
    EXPECT_NEAR(clip->Frames(), c.seconds * 44100, 2) << c.recipe;
    // Samples are counted per channel: the stereo case has 33075 frames and so 66150 samples.
    EXPECT_EQ(clip->samples.size(), size_t(clip->Frames() * c.channels));
    EXPECT_NEAR(clip->lengthSeconds, c.seconds, 1e-3);
    EXPECT_FALSE(clip->loopable);
    EXPECT_EQ(clip->name, "Test");
  }
}

// One rising zero crossing is one cycle, so 440 Hz gives 220 of them in half a second. The window
// is taken from the middle to keep clear of the fades at both ends.
TEST(Synth, ToneHasItsPitchAndSweepsFromStartToEnd) {
  auto steady = Render(R"({ "layers": [ { "wave": "sine", "freq": 440, "duration": 1 } ] })");
  ASSERT_TRUE(steady);
  EXPECT_NEAR(RisingZeroCrossings(Window(*steady, 0.25, 0.75)), 220, 2);

  auto sweep =
      Render(R"({ "layers": [ { "wave": "square", "freq": [200, 800], "duration": 1, "release": 0.01 } ] })");
  ASSERT_TRUE(sweep);
  // An exponential sweep doubles twice: about 214 Hz over the first tenth, about 740 Hz over the last.
  EXPECT_NEAR(RisingZeroCrossings(Window(*sweep, 0.0, 0.1)), 21, 2);
  // The release comes after the one-second duration, so this last tenth is still inside the sweep
  // and not in the fade. The slack covers cycles cut off at the window's edges.
  EXPECT_NEAR(RisingZeroCrossings(Window(*sweep, 0.9, 1.0)), 74, 3);
}

TEST(Synth, SameRecipeSameSamplesAndTheSeedChangesTheNoise) {
  const char* recipe =
      R"({ "layers": [ { "wave": "noise", "freq": [3000, 200], "lowpass": 4000, "duration": 0.2, "seed": 1 } ] })";
  // Two separate renders in one process: noise state carried over from the first would make the
  // second differ.
  auto a = Render(recipe), b = Render(recipe);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->samples, b->samples);
  auto other = Render(
      R"({ "layers": [ { "wave": "noise", "freq": [3000, 200], "lowpass": 4000, "duration": 0.2, "seed": 2 } ] })");
  ASSERT_TRUE(other);
  EXPECT_NE(a->samples, other->samples);
}

TEST(Synth, PeakSitsAtTheRecipesLevelHoweverHotTheMix) {
  struct Case {
    const char* recipe;
    // Level in dB relative to full scale. Zero also marks the one row that must log the clipping
    // warning.
    double peakDb;
  } cases[] = {
      {R"({ "layers": [ { "wave": "sine", "freq": 300, "duration": 0.2, "gain": 0.05 } ] })", -1},
      {R"({ "peak": -12, "layers": [ { "wave": "sine", "freq": 300, "duration": 0.2 } ] })", -12},
      // Four loud layers in phase would be far past full scale without the soft clip.
      {R"({ "peak": 0, "layers": [ { "wave": "square", "freq": 100, "duration": 0.2, "gain": 4 },
          { "wave": "square", "freq": 100, "duration": 0.2, "gain": 4 }, { "wave": "saw", "freq": 100, "duration": 0.2, "gain": 4 },
          { "wave": "noise", "duration": 0.2, "gain": 4 } ] })",
       0},
  };
  Log::SetEcho(false);
  for (const Case& c : cases) {
    // Without this, a warning from one recipe would count for the next.
    Log::Captured().Clear();
    auto clip = Render(c.recipe);
    ASSERT_TRUE(clip) << c.recipe;
    // The level is reached from either side: the first recipe has a gain of only 0.05 and no peak
    // of its own, yet must rise to -1 dB, about 29204, while -12 dB comes to about 8231.
    EXPECT_NEAR(Peak(*clip), std::pow(10, c.peakDb / 20) * 32767, 2) << c.recipe;
    EXPECT_LE(Peak(*clip), 32767);
    // Only the hot mix is worth a word to whoever wrote it.
    EXPECT_EQ(Log::Captured().Has(LogLevel::Warning, "clipped hard"), c.peakDb == 0) << c.recipe;
  }
  Log::SetEcho(true);
}

// A square wave jumps straight to full level, so with no attack and no release it would click at
// both ends. The renderer has to fade the edges even when the recipe asks for none; the bound of
// 100 at the end is about 50 dB below full scale.
TEST(Synth, EffectStartsAndEndsInSilence) {
  auto clip = Render(
      R"({ "layers": [ { "wave": "square", "freq": 1000, "duration": 0.1, "attack": 0, "release": 0 } ] })");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->samples.front(), 0);
  EXPECT_LT(std::abs(clip->samples.back()), 100);
}

// A refused recipe must give no clip and exactly one error, naming both the source path and the
// problem. Layers and steps are counted from 1 in the messages: H4 is the fourth entry of its
// pattern, hence "step 4".
TEST(Synth, MalformedRecipeLogsItsSourceAndTheProblemAndRendersNothing) {
  struct Case {
    const char* recipe;
    // Part of the expected message, including figures worked out from the recipe. 200 bars of four
    // 2 s beats make 1600 s. The phrases from a to f nest only six deep, within the limit of 8,
    // but expand to 8 x 8 x 8 x 8 x 8 copies of f with 8 steps each, 262144 in all, so the step
    // limit has to catch them.
    const char* problem;
  } cases[] = {
      {R"({ "layers": [ )", "not valid JSON"},
      {R"({ "bpm": 100 })", "neither 'layers'"},
      {R"({ "layers": [] })", "'layers' must be a list"},
      {R"({ "layers": [ { "wave": "sqare", "freq": 440, "duration": 0.1 } ] })",
       "layer 1: unknown wave 'sqare'"},
      {R"({ "layers": [ { "wave": "sine", "freq": 440 } ] })", "'duration' is missing"},
      {R"({ "layers": [ { "wave": "sine", "duration": 0.1 } ] })", "'freq' is missing"},
      {R"({ "layers": [ { "wave": "sine", "freq": -5, "duration": 0.1 } ] })", "'freq' is -5, outside"},
      {R"({ "layers": [ { "wave": "sine", "freq": 440, "duration": 0.1, "gain": "loud" } ] })",
       "'gain' must be a number"},
      {R"({ "layers": [ { "wave": "sine", "freq": 440, "duration": 0.1, "relase": 0.2 } ] })",
       "unknown key 'relase'"},
      {R"({ "bpm": 120, "bars": 1, "tracks": [ { "instrument": "tuba", "pattern": "C4 . . . . . . ." } ] })",
       "unknown instrument 'tuba'"},
      {R"({ "bpm": 120, "bars": 1, "tracks": [ { "instrument": "bass", "pattern": "C4 . . H4 . . . ." } ] })",
       "step 4: 'H4' is not a note"},
      {R"({ "bpm": 120, "bars": 1, "tracks": [ { "instrument": "bass", "pattern": "C4 . . . . . ." } ] })",
       "7 steps, not a whole number of bars of 8"},
      {R"({ "bpm": 120, "bars": 4, "tracks": [ { "instrument": "bass", "pattern": "@b @b @b" } ],
           "phrases": { "b": "C4 . . . . . . ." } })",
       "3 bars, which does not divide the song's 4"},
      {R"({ "bpm": 120, "bars": 1, "tracks": [ { "instrument": "bass", "pattern": "@verse" } ] })",
       "no phrase named 'verse'"},
      {R"({ "bpm": 120, "bars": 1, "phrases": { "a": "@a" }, "tracks": [ { "instrument": "bass", "pattern": "@a" } ] })",
       "nest more than 8"},
      {R"({ "bpm": 120, "tracks": [ { "instrument": "bass", "pattern": "C4 . . . . . . ." } ] })",
       "'bars' is missing"},
      {R"({ "bpm": 30, "bars": 200, "tracks": [ { "instrument": "bass", "pattern": "C4 . . . . . . ." } ] })",
       "1600 s long; 300 s at most"},
      {R"({ "bpm": 120, "bars": 1, "tracks": [ { "instrument": "bass", "pattern": "@a" } ],
           "phrases": { "a": "@b @b @b @b @b @b @b @b", "b": "@c @c @c @c @c @c @c @c", "c": "@d @d @d @d @d @d @d @d",
                        "d": "@e @e @e @e @e @e @e @e", "e": "@f @f @f @f @f @f @f @f", "f": ". . . . . . . ." } })",
       "more than 131072 steps"},
  };
  Log::SetEcho(false);
  for (const Case& c : cases) {
    Log::Captured().Clear();
    EXPECT_FALSE(Synth::RenderText(c.recipe, "Broken", "assets/audio/Broken.json")) << c.recipe;
    // This must stop the test on failure, because the next lines read entry 0. It also rules out
    // follow-on errors after the first problem.
    ASSERT_EQ(Log::Captured().Entries().size(), 1u) << c.recipe;
    const std::string& line = Log::Captured().Entries()[0].message;
    EXPECT_EQ(Log::Captured().Entries()[0].level, LogLevel::Error);
    EXPECT_NE(line.find("assets/audio/Broken.json"), std::string::npos) << line;
    EXPECT_NE(line.find(c.problem), std::string::npos) << line;
  }
  Log::SetEcho(true);
}

// The eight steps fill one bar at the default two steps per beat, so the pattern has to repeat to
// fill the second. The length is compared without slack: a ringing note may not add a single
// frame.
TEST(Synth, MusicIsExactlyItsBarsStereoAndLoopable) {
  auto clip = Render(
      R"({ "bpm": 120, "bars": 2, "tracks": [ { "instrument": "pluck", "pattern": "C4 E4 G4 C5 G4 E4 C4 ." } ] })");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->channels, 2);
  EXPECT_EQ(clip->Frames(), 2 * 4 * 22050);  // two bars of four half-second beats
  EXPECT_FLOAT_EQ(clip->lengthSeconds, 4.0f);
  EXPECT_TRUE(clip->loopable);
}

TEST(Synth, PatternStepsRestsTiesAndTheLoopPoint) {
  struct Case {
    const char* pattern;
    bool sounds[4];
  } cases[] = {
      {"A4 . . .", {true, false, false, false}},
      {"A4 - - .", {true, true, true, false}},
      {". A4 . A4", {false, true, false, true}},
      {". - A4 .", {false, false, true, false}},  // a tie after a rest holds nothing
      {"- . A4 -", {true, false, true, true}},    // the last note is held on over the loop point
  };
  for (const Case& c : cases) {
    auto clip = Render(SineSong(c.pattern));
    ASSERT_TRUE(clip) << c.pattern;
    ASSERT_EQ(clip->Frames(), 4 * 44100);
    for (int step = 0; step < 4; ++step) {
      // Only the middle half of the step is measured, so the 5 ms attack and the 10 ms release of
      // a neighbouring note cannot blur the difference between sound and silence.
      double rms = Rms(Window(*clip, step + 0.25, step + 0.75));
      if (c.sounds[step]) {
        EXPECT_GT(rms, 0.1) << c.pattern << " step " << step;
      } else {
        EXPECT_LT(rms, 0.001) << c.pattern << " step " << step;
      }
    }
  }
}

TEST(Synth, ChordsOctavesAndAccents) {
  auto single = Render(SineSong("A4 . . ."));
  auto chord = Render(SineSong("A4+E5 . . ."));
  auto up = Render(SineSong("A4 . . .", R"(, "octave": 1)"));
  ASSERT_TRUE(single && chord && up);
  // Measures how strongly one frequency is present in the middle of the first step, where the note
  // is steady.
  auto strength = [](const AudioClip& c, double f) { return Strength(Window(c, 0.25, 0.75), f, 44100); };
  EXPECT_GT(strength(*single, 440), 0.3);
  EXPECT_LT(strength(*single, 659.26), 0.01);
  EXPECT_GT(strength(*chord, 440), 0.2);
  EXPECT_GT(strength(*chord, 659.26), 0.2);
  // One octave up doubles the frequency, and the note must move there: 440 Hz has to be gone.
  EXPECT_GT(strength(*up, 880), 0.3);
  EXPECT_LT(strength(*up, 440), 0.01);

  // The mark ! makes a note louder and ? softer. Both are compared with the plain note of the same
  // render, so the song's overall level cancels out of the ratios.
  auto accents = Render(SineSong("A4! . A4 A4?"));
  ASSERT_TRUE(accents);
  double loud = Rms(Window(*accents, 0.25, 0.75)), plain = Rms(Window(*accents, 2.25, 2.75)),
         soft = Rms(Window(*accents, 3.25, 3.75));
  EXPECT_NEAR(loud / plain, 1.3, 0.02);
  EXPECT_NEAR(soft / plain, 0.55, 0.02);
}

// Played in a loop, a song must sound as if it simply went on: a one-bar song looped twice is the same
// as the same pattern rendered over two bars, release tails and many echoes crossing the loop included.
TEST(Synth, MusicLoopsWithoutASeam) {
  // A bar lasts 2 s here. The chord is held to the very end of it, so its 1.5 s release falls
  // wholly into the next pass. Echoes come every 0.75 s at 0.7 of the one before, so after 6 s,
  // three bars on, they are still at about 0.06.
  auto song = [](int bars) {
    return R"({ "bpm": 120, "bars": )" + std::to_string(bars) + R"(, "stepsPerBeat": 2,
      "instruments": { "ring": { "layers": [ { "wave": "triangle", "attack": 0.01, "decay": 0.3, "sustain": 0.4, "release": 1.5 } ] } },
      "tracks": [ { "instrument": "ring", "echo": { "beats": 1.5, "feedback": 0.7, "mix": 0.5 },
                    "pattern": ". . C5 . . . E5+G5 -" },
                  { "instrument": "kick", "pattern": "x . . . x . . ." } ] })";
  };
  auto one = Render(song(1)), two = Render(song(2));
  ASSERT_TRUE(one && two);
  ASSERT_EQ(two->samples.size(), 2 * one->samples.size());
  int worst = 0;
  // Index i wraps round the one-bar song, so each bar of the longer render is compared with the
  // same bar. A difference of 2 is left for rounding.
  for (size_t i = 0; i < two->samples.size(); ++i)
    worst = std::max(worst, std::abs(two->samples[i] - one->samples[i % one->samples.size()]));
  EXPECT_LE(worst, 2);

  // Nothing starts on the first beat, yet it rings with what the end of the bar left.
  EXPECT_GT(Rms(Window(*one, 0.0, 0.01)), 0.01);
  // And the jump from the last frame back to the first is no bigger than the song's own steps.
  int largestStep = 0;
  // Left and right samples alternate, so the previous sample of the same channel is two back.
  for (size_t i = 2; i < one->samples.size(); ++i)
    largestStep = std::max(largestStep, std::abs(one->samples[i] - one->samples[i - 2]));
  for (int c = 0; c < 2; ++c)
    EXPECT_LE(std::abs(one->samples[size_t(c)] - one->samples[one->samples.size() - 2 + size_t(c)]),
              largestStep);
}

}  // namespace
}  // namespace sw
