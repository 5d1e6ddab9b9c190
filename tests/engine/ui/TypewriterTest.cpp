// The typewriter: events in order (a started line, each character, the shown line), characters counted
// in code points without markup, its clock in game time, and showing the whole line at once.
#include <gtest/gtest.h>

#include "UiTestProbe.h"
#include "engine/ui/Typewriter.h"
#include "support/Sim.h"

namespace sw {
namespace {

// The character event binds Note without an "arg", so the probe notes the character itself, while
// the start and showed events pass fixed words. One list thus holds the whole order of events.
const char* kTypewriter = R"({"objects": [
  {"name": "Probe", "components": [{"type": "UiTestProbe"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Text", "rect": {"size": [800, 200]}, "components": [
      {"type": "RichLabel"},
      {"type": "Typewriter", "delayPerCharacter": 0.04, "delayAfterPunctuation": 0.2,
       "onTypewriterStart": [{"object": "Probe", "call": "UiTestProbe.Note", "arg": "start"}],
       "onCharacterVisible": [{"object": "Probe", "call": "UiTestProbe.Note"}],
       "onTextShowed": [{"object": "Probe", "call": "UiTestProbe.Note", "arg": "showed"}]}]} ]} ]})";

// Watches the same typewriter in two ways: the operations bound in the data fill calls, and
// listeners added in code raise the three counters, so both kinds of binding are covered.
struct TypewriterScene {
  Sim sim;
  Typewriter* typewriter;
  RichLabel* label;
  std::vector<std::string>* calls;
  int started = 0, characters = 0, showed = 0;
  TypewriterScene() {
    EXPECT_TRUE(sim.LoadJson(kTypewriter));
    typewriter = sim.Find("Canvas/Text")->GetComponent<Typewriter>();
    label = sim.Find("Canvas/Text")->GetComponent<RichLabel>();
    calls = &sim.Find("Probe")->GetComponent<UiTestProbe>()->calls;
    // The listeners capture this, so a scene has to stay where it was built: a copied or moved one
    // would leave them counting into the old object.
    typewriter->typewriterStarted.Add([this] { ++started; });
    typewriter->characterVisible.Add([this] { ++characters; });
    typewriter->textShowed.Add([this] { ++showed; });
  }
};

using Calls = std::vector<std::string>;

TEST(Typewriter, EventsFireInOrderForEachCodePointWithoutMarkup) {
  TypewriterScene s;
  // Three code points remain once the tags are left out. 雨 takes several bytes in UTF-8 but must
  // still give a single event.
  s.typewriter->ShowText("<color=#ff0000>雨</color>a<b>!</b>");
  EXPECT_EQ(*s.calls, Calls{"start"});
  // The start event fires inside ShowText, before any frame has run, while the first character
  // waits for a frame.
  EXPECT_EQ(s.label->visibleCharacters, 0);
  s.sim.Seconds(1);
  EXPECT_EQ(*s.calls, (Calls{"start", "雨", "a", "!", "showed"}));
  EXPECT_EQ(s.started, 1);
  EXPECT_EQ(s.characters, 3);
  EXPECT_EQ(s.showed, 1);
  EXPECT_TRUE(s.typewriter->IsFinished());
  EXPECT_FALSE(s.typewriter->IsShowingText());
}

TEST(Typewriter, CharactersComeAfterTheirDelaysInGameTime) {
  TypewriterScene s;
  s.typewriter->ShowText("ab.cd");
  // Counted from the start of the line, in frames of 1/60 s: a in the first frame, b once 0.04 s have
  // passed (frame 3), '.' at 0.08 s (frame 5), c 0.2 s after the '.' (0.28 s, frame 17).
  struct Step {
    int frames;
    int visible;
  };
  // The steps end at frames 1, 2, 3, 5, 16 and 17, on both sides of the long wait: frame 16 is at
  // 0.267 s, still short of 0.28 s, and frame 17 at 0.283 s is past it.
  const Step steps[] = {{1, 1}, {1, 1}, {1, 2}, {2, 3}, {11, 3}, {1, 4}};
  int frame = 0;
  for (const auto& step : steps) {
    s.sim.Frames(step.frames);
    frame += step.frames;
    EXPECT_EQ(s.label->visibleCharacters, step.visible) << "after frame " << frame;
  }
  s.sim->time.timeScale = 0;  // paused
  s.sim.Frames(60);
  EXPECT_EQ(s.label->visibleCharacters, 4);
  s.sim->time.timeScale = 1;
  // The d is due 0.04 s after the c, at 0.32 s of game time. Frame 20 (17 + 3) is at 0.333 s, so
  // the 60 paused frames must not have counted.
  s.sim.Frames(3);
  EXPECT_EQ(s.label->visibleCharacters, -1);  // all shown
  EXPECT_EQ(s.showed, 1);
}

TEST(Typewriter, SkipShowsTheWholeLineAndFiresShowedOnce) {
  TypewriterScene s;
  s.typewriter->ShowText("abcdef");
  s.sim.Frames(1);
  // The five characters not yet typed appear without events of their own, so characters stays at 1
  // while showed still fires.
  s.typewriter->SkipTypewriter();
  EXPECT_EQ(s.label->visibleCharacters, -1);
  EXPECT_EQ(*s.calls, (Calls{"start", "a", "showed"}));
  // Skipping a line that is already whole must not fire showed again, nor may the frames after it.
  s.typewriter->SkipTypewriter();
  s.sim.Frames(30);
  EXPECT_EQ(*s.calls, (Calls{"start", "a", "showed"}));
  EXPECT_EQ(s.showed, 1);
  EXPECT_EQ(s.characters, 1);
}

TEST(Typewriter, StopHoldsStartGoesOnOrTypesAgain) {
  TypewriterScene s;
  s.typewriter->ShowText("abc");
  s.sim.Frames(1);
  s.typewriter->StopShowingText();
  // Half a second would be enough to type b and c, so a count still at 1 proves the stop holds.
  s.sim.Frames(30);
  EXPECT_EQ(s.label->visibleCharacters, 1);
  s.typewriter->StartShowingText();  // goes on from where it stopped
  s.sim.Frames(30);
  EXPECT_EQ(*s.calls, (Calls{"start", "a", "b", "c", "showed"}));
  s.typewriter->StartShowingText();  // a fully shown line types again from the start
  s.sim.Frames(30);
  // Typing again fires start a second time, which going on after a stop did not.
  EXPECT_EQ(*s.calls, (Calls{"start", "a", "b", "c", "showed", "start", "a", "b", "c", "showed"}));
}

TEST(Typewriter, ANewLineReplacesTheOneTyping) {
  TypewriterScene s;
  s.typewriter->ShowText("abcdef");
  s.sim.Frames(1);
  s.typewriter->ShowText("xy");
  EXPECT_EQ(s.label->text, "xy");
  s.sim.Frames(30);
  // The replaced line never gets its showed event, and none of its later characters turn up among
  // those of the new line.
  EXPECT_EQ(*s.calls, (Calls{"start", "a", "start", "x", "y", "showed"}));
}

TEST(Typewriter, AnEmptyLineIsShownAtOnce) {
  TypewriterScene s;
  // Markup alone leaves no code points, so showed follows start with no character event between
  // them.
  s.typewriter->ShowText("<b></b>");
  s.sim.Frames(1);
  EXPECT_EQ(*s.calls, (Calls{"start", "showed"}));
}

TEST(Typewriter, WithoutALabelSaysSoAndTheGameGoesOn) {
  Sim sim;
  // No RichLabel sits beside this Typewriter. Showing and skipping must log an error and still end
  // as finished, so that code waiting for the line can go on.
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [{"name": "Box", "components": [{"type": "Typewriter"}]}]})"));
  auto* typewriter = sim.Find("Box")->GetComponent<Typewriter>();
  typewriter->ShowText("hello");
  sim.Frames(5);
  typewriter->SkipTypewriter();
  EXPECT_TRUE(sim.Log().Has(LogLevel::Error, "Typewriter on Box has no RichLabel"));
  EXPECT_TRUE(typewriter->IsFinished());
}

}  // namespace
}  // namespace sw
