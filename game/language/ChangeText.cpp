/*
 * Picks a word by the saved team and the current language and puts it on a label once, at start.
 * Without a language manager, a matching word or a label, the text stays as it was.
 */
#include "game/language/ChangeText.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/language/LanguageManager.h"
#include "game/persistence/SaveManager.h"

namespace sw {

const char* ChangeText::TemperamentWord(std::int32_t team, LanguageOption language) {
  const bool chinese = language == LanguageOption::Chinese;
  // Other languages leave here, so the cases below choose between two words only.
  if (!chinese && language != LanguageOption::English) return nullptr;
  switch (team) {
    case 1:
      return chinese ? "温和" : "Gentle";
    case 2:
      return chinese ? "激进" : "Aggressive";
    default:
      return nullptr;
  }
}

std::int32_t ChangeText::LoadTeam() {
  SaveManager* save = SaveManager::Instance();
  if (!save) return 0;
  save->LoadLevel();
  // Despite its name this is a number, not a yes or no: 1 and 2 each have a word.
  return save->IsAngel;
}

void ChangeText::OnStart() {
  const std::int32_t team = LoadTeam();
  const LanguageManager* language = LanguageManager::Instance();
  const char* word = language ? TemperamentWord(team, language->CurrentLanguage) : nullptr;
  Label* label = Object().GetComponent<Label>();
  if (word && label) label->SetText(word);
}

SW_COMPONENT(ChangeText)

}  // namespace sw
