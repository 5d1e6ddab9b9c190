/*
 * Sets the panel captions at start, choosing one language for all of them. The settings are loaded
 * before the option is read, since the choice depends on it; without a SaveManager the captions
 * are English.
 */
#include "game/language/ParseLangTwo.h"

#include "game/persistence/SaveManager.h"

namespace sw {

namespace {

// An unset label is skipped, so a panel may lack some captions.
void Write(const Ref<Label>& label, bool chinese, const char* chineseText, const char* englishText) {
  if (Label* l = label.Get()) l->SetText(chinese ? chineseText : englishText);
}

}  // namespace

void ParseLangTwo::OnStart() {
  SaveManager* save = SaveManager::Instance();
  if (save) save->LoadSettings();
  // The stored English option shows Chinese (see LanguageManager); the captions follow it.
  const bool chinese = save && save->IsEnglishLanguage;
  Write(Succee, chinese, "恭喜通关", "Succeed");
  Write(Return, chinese, "返回", "Return");
  Write(reTurn, chinese, "返回星球", "Return");
  Write(Continue, chinese, "继续游戏", "Continue");
  Write(Pause, chinese, "暂停游戏", "Pause");
  Write(Fail, chinese, "任务失败", "Failed");
}

SW_COMPONENT(ParseLangTwo)

}  // namespace sw
