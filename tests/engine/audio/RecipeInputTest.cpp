// Recipe texts that once stopped the program instead of being refused (found by fuzz_audio_recipes).
#include <gtest/gtest.h>

#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace sw {
namespace {

TEST(RecipeInput, ANumberTooLargeForADoubleIsRefusedWithALogLine) {
  const char* texts[] = {
      " 9999999999999999999999999e99999999999999999999999999999999999999",
      R"({ "layers": [ { "wave": "sine", "freq": 1e999, "duration": 0.1 } ] })",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    Log::SetEcho(false);
    Log::Captured().Clear();
    std::optional<AudioClip> clip;
    EXPECT_NO_THROW(clip = Synth::RenderText(text, "Huge", "Huge.json"));
    EXPECT_FALSE(clip);
    EXPECT_TRUE(Log::Captured().Has("Audio recipe Huge.json: not valid JSON"));
    Log::SetEcho(true);
  }
}

}  // namespace
}  // namespace sw
