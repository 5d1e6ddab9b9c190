// Typewriter: types a line into the RichLabel on its object (or `label`), one character (UTF-8 code
// point; markup tags are not characters) after another, waiting `delayPerCharacter` seconds of game time
// after each ordinary character and `delayAfterPunctuation` after a sentence mark (. , ! ? ; : and their
// CJK forms), so a paused game pauses the typing.
//
//   ShowText(text)      replaces the line and types it from the start (fires onTypewriterStart)
//   SkipTypewriter()    shows the rest of the line at once (fires onTextShowed, once)
//   StopShowingText()   holds the typing where it is; StartShowingText() goes on (or types the label's
//                       text again from the start when it was fully shown)
//
// Each event exists twice: as a Binding for scene data and as an Event<> for code. A character typed by
// the clock fires onCharacterVisible; the characters shown by SkipTypewriter do not.
//
//   { "type": "Typewriter", "delayPerCharacter": 0.04, "delayAfterPunctuation": 0.2,
//     "onTextShowed": [ { "object": "Level", "call": "LevelOneController.SetFinished" } ],
//     "onTypewriterStart": [ { "object": "Level", "call": "LevelOneController.SetFinishedFalse" } ] }
#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/data/Binding.h"
#include "engine/ui/RichLabel.h"

namespace sw {

class Typewriter : public Component {
 public:
  float delayPerCharacter = 0.04f;
  float delayAfterPunctuation = 0.2f;
  Ref<RichLabel> label;
  Binding onTextShowed;
  Binding onTypewriterStart;
  Binding onCharacterVisible;  // passes the character as a text

  Event<> textShowed;
  Event<> typewriterStarted;
  Event<> characterVisible;

  void ShowText(std::string text);
  void SkipTypewriter();
  void StartShowingText();
  void StopShowingText();
  // Typing now (not held, not finished).
  bool IsShowingText() const { return typing_; }
  // The line on the label is fully shown.
  bool IsFinished() const;

  void OnCreate() override;
  void OnFrame() override;

  static void Declare(Declaration<Typewriter>& d) {
    d.Field("delayPerCharacter", &Typewriter::delayPerCharacter)
        .Field("delayAfterPunctuation", &Typewriter::delayAfterPunctuation)
        .Field("label", &Typewriter::label)
        .Field("onTextShowed", &Typewriter::onTextShowed)
        .Field("onTypewriterStart", &Typewriter::onTypewriterStart)
        .Field("onCharacterVisible", &Typewriter::onCharacterVisible)
        .Operation("ShowText", &Typewriter::ShowText)
        .Operation("SkipTypewriter", &Typewriter::SkipTypewriter)
        .Operation("StartShowingText", &Typewriter::StartShowingText)
        .Operation("StopShowingText", &Typewriter::StopShowingText);
  }

  static bool IsPunctuation(char32_t c);

 private:
  RichLabel* Target();
  void Begin();
  void Finish();

  bool typing_ = false;
  uint32_t line_ = 0;  // counts started lines, so a listener that starts a new one ends the old loop
  float wait_ = 0;     // game time left before the next character
};

}  // namespace sw
