/*
 * Looks up a word for the saved team and writes it to the label once, at start. The save is loaded
 * first, then the language is read, and a team other than 1 or 2 leaves the label untouched.
 */
#include "game/cards/StrategyChange.h"

#include "engine/core/Log.h"
#include "game/language/LanguageManager.h"
#include "game/persistence/SaveManager.h"

namespace sw {

const char* StrategyChange::Temperament(std::int32_t team, LanguageOption language) {
  bool chinese = language == LanguageOption::Chinese;
  if (team == 1) return chinese ? "温和" : "Gentle";
  if (team == 2) return chinese ? "激进" : "Aggresive";  // the game's own spelling
  return nullptr;
}

void StrategyChange::OnStart() {
  auto* save = SaveManager::Instance();
  if (!save) {
    Log::Error("StrategyChange: no SaveManager, the temperament stays as authored");
    return;
  }
  // Loaded before IsAngel is read below; that value goes in as the team number, not as a yes or
  // no.
  save->LoadLevel();
  auto* language = LanguageManager::Instance();
  const char* word =
      Temperament(save->IsAngel, language ? language->CurrentLanguage : LanguageOption::English);
  if (!word) return;
  if (Label* label = text.Get())
    label->SetText(word);
  else
    Log::Error("StrategyChange: no text label to write \"" + std::string(word) + "\" into");
}

SW_COMPONENT(StrategyChange)

}  // namespace sw
