// Every sound the game ships renders cleanly from assets/audio: the right shape, below full scale,
// quiet at its edges, and the music long enough and seamless in a loop.
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"

namespace sw {
namespace {

using namespace audiotest;

ClipLibrary& Shipped() {
  static ClipLibrary library(STORMWARD_ASSETS_DIR "/audio");
  return library;
}

class ShippedEffect : public ::testing::TestWithParam<const char*> {};
class ShippedMusic : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedEffect, IsShortCleanAndBelowFullScale) {
  Log::Captured().Clear();
  auto clip = Shipped().Get(GetParam());
  ASSERT_TRUE(clip);
  EXPECT_TRUE(Log::Captured().Entries().empty()) << Log::Captured().Entries()[0].message;
  EXPECT_EQ(clip->channels, 1);
  EXPECT_FALSE(clip->loopable);
  EXPECT_GE(clip->lengthSeconds, 0.01f);
  EXPECT_LE(clip->lengthSeconds, 1.5f);
  EXPECT_LT(Peak(*clip), 32767);
  EXPECT_GT(Peak(*clip), 32767 / 10);  // not inaudible next to the music (-20 dBFS)
  EXPECT_LT(std::abs(clip->samples.front()), 200);
  EXPECT_LT(std::abs(clip->samples.back()), 200);
}

TEST_P(ShippedMusic, LoopsSeamlesslyForHalfAMinuteOrMore) {
  Log::Captured().Clear();
  auto clip = Shipped().Get(GetParam());
  ASSERT_TRUE(clip);
  EXPECT_TRUE(Log::Captured().Entries().empty()) << Log::Captured().Entries()[0].message;
  EXPECT_EQ(clip->channels, 2);
  EXPECT_TRUE(clip->loopable);
  EXPECT_GE(clip->lengthSeconds, 30.0f);
  EXPECT_LE(clip->lengthSeconds, 90.0f);
  EXPECT_LT(Peak(*clip), 32767);
  // The step from the last frame to the first is an ordinary one: smaller than 99 in 100 of the song's own.
  std::vector<int> steps;
  const auto& s = clip->samples;
  for (size_t i = 2; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 2]));
  std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 99 / 100), steps.end());
  int ordinary = steps[steps.size() * 99 / 100];
  for (size_t c = 0; c < 2; ++c) EXPECT_LE(std::abs(s[c] - s[s.size() - 2 + c]), ordinary) << "channel " << c;
}

INSTANTIATE_TEST_SUITE_P(Sounds, ShippedEffect,
                         ::testing::Values("Click", "Select", "Typing", "PopUp", "UISelect", "UIPoint",
                                           "Beep", "CardPlace", "Coins", "Hit", "Shoot", "StrongShoot",
                                           "Health"));
INSTANTIATE_TEST_SUITE_P(Sounds, ShippedMusic,
                         ::testing::Values("TitleScene", "IntroScene", "LevelOneScene", "LevelTwoScene",
                                           "End"));

}  // namespace
}  // namespace sw
