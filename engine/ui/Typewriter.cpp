/*
 * Reveals a label's text by raising its visibleCharacters from the frame clock. ShowText and
 * StartShowingText set `typing_`, OnFrame spends the elapsed time on characters, and Finish ends
 * the line and fires the events. Listeners run in the middle of this, so state is updated before
 * each call to them.
 */
#include "engine/ui/Typewriter.h"

#include "engine/core/Log.h"

namespace sw {

SW_COMPONENT(Typewriter)

bool Typewriter::IsPunctuation(char32_t c) {
  switch (c) {
    case '.':
    case ',':
    case '!':
    case '?':
    case ';':
    case ':':
    case U'。':
    case U'，':
    case U'！':
    case U'？':
    case U'；':
    case U'：':
    case U'、':
    case U'…':
      return true;
    default:
      return false;
  }
}

void Typewriter::OnCreate() {
  if (!label) label = Object().GetComponent<RichLabel>();
}

RichLabel* Typewriter::Target() {
  if (!label) label = Object().GetComponent<RichLabel>();
  return label.Get();
}

void Typewriter::ShowText(std::string text) {
  RichLabel* l = Target();
  if (!l) {
    Log::Error("Typewriter on " + Object().Path() + " has no RichLabel to type into; the line is not shown");
    return;
  }
  l->text = std::move(text);
  Begin();
}

// Callers must have checked that Target() is not null.
void Typewriter::Begin() {
  RichLabel* l = Target();
  l->visibleCharacters = 0;
  typing_ = true;
  ++line_;
  wait_ = 0;  // the first character comes with the next tick
  onTypewriterStart.Invoke();
  typewriterStarted.Invoke();
}

void Typewriter::StartShowingText() {
  RichLabel* l = Target();
  if (!l || typing_) return;
  // A held line just resumes, keeping its count and remaining wait.
  if (IsFinished())
    Begin();
  else
    typing_ = true;
}

void Typewriter::StopShowingText() { typing_ = false; }

bool Typewriter::IsFinished() const {
  const RichLabel* l = label.Get();
  // A negative count means the whole text is visible. No label also counts as finished.
  return !l || l->visibleCharacters < 0 || l->visibleCharacters >= l->CharacterCount();
}

void Typewriter::SkipTypewriter() {
  RichLabel* l = Target();
  if (!l || IsFinished()) return;
  Finish();
}

void Typewriter::Finish() {
  label->visibleCharacters = -1;
  // Cleared before the events, so a listener that starts another line is not stopped by this one.
  typing_ = false;
  onTextShowed.Invoke();
  textShowed.Invoke();
}

void Typewriter::OnFrame() {
  RichLabel* l = typing_ ? Target() : nullptr;
  if (!l) return;
  // Time left over carries on, so a long frame types several characters: from a wait of 0, a 0.1 s
  // frame with 0.04 s delays goes -0.1, -0.06, -0.02, 0.02 and types three.
  wait_ -= DeltaTime();
  uint32_t line = line_;
  while (typing_ && line == line_ && wait_ <= 0 && l->visibleCharacters < l->CharacterCount()) {
    const std::string& plain = l->Parsed().plain;
    // The count is in code points while substr needs bytes, hence the two offsets.
    size_t at = RichText::OffsetOfCodePoint(plain, l->visibleCharacters);
    size_t next = RichText::OffsetOfCodePoint(plain, l->visibleCharacters + 1);
    std::string character = plain.substr(at, next - at);
    ++l->visibleCharacters;
    wait_ += IsPunctuation(RichText::CodePointAt(character, 0)) ? delayAfterPunctuation : delayPerCharacter;
    // Listeners may replace the line, skip or stop; the loop then ends with this character.
    onCharacterVisible.Invoke(character);
    characterVisible.Invoke();
  }
  // Finishes in the same frame as the last character, without its delay; a line with no characters
  // finishes on its first tick.
  if (typing_ && line == line_ && l->visibleCharacters >= l->CharacterCount()) Finish();
}

}  // namespace sw
