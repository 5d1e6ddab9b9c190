/*
 * Reads the chosen team, finds the object's own label and writes the word ChangeText gives for
 * that team and the current language.
 */
#include "game/language/TextChange.h"

#include "engine/core/SceneObject.h"
#include "game/language/ChangeText.h"
#include "game/language/LanguageManager.h"

namespace sw {

void TextChange::OnStart() {
  num = ChangeText::LoadTeam();
  text = Object().GetComponent<Label>();
  const LanguageManager* language = LanguageManager::Instance();
  // Without a LanguageManager there is no word, and the label keeps its text.
  const char* word = language ? ChangeText::TemperamentWord(num, language->CurrentLanguage) : nullptr;
  if (word && text) text->SetText(word);
}

SW_COMPONENT(TextChange)

}  // namespace sw
