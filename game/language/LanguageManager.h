// LanguageManager: the language the game shows, the English-Chinese pair table of the "Language" text
// file, and the rewriting of the scene's labels into the current language.
//
//   LanguageManager::Instance()->CurrentLanguage = LanguageOption::Chinese;  // next frame: labels follow
//
// Each frame: a changed CurrentLanguage is applied; a settings load (hasLanguageChanged) turns the
// language to the other one, so the stored "engLang" ends up showing Chinese and "chnLang" English,
// which the stored files and the settings page rely on; outside the title scene every label of the
// scene is re-translated, which also catches labels that appeared since the last frame. That walk is
// cheap: one reused list, hash lookups, and a label given its own text again does nothing.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Declaration.h"
#include "game/language/LanguageOption.h"
#include "game/language/LanguagePairs.h"
#include "game/services/Singleton.h"

namespace sw {

class Label;

class LanguageManager : public Singleton<LanguageManager> {
 public:
  LanguageOption CurrentLanguage = LanguageOption::English;
  LanguageOption previousLanguage = LanguageOption::English;
  bool hasLanguageChanged = false;  // set by the settings loader, consumed by the next frame
  LanguagePairs gameDictionary;

  static constexpr const char* titleSceneName = "TitleScene";
  static constexpr const char* languageFileName = "Language";

  void OnCreate() override { LoadLanguageFile(languageFileName); }
  void OnFrame() override;

  // Fills the table from the text resource `path` (assets/text); a missing file leaves it empty.
  void LoadLanguageFile(const std::string& path);
  // Makes `targetLanguage` current and rewrites every label of the active scene, hidden ones too (not
  // those of an object marked FixedText).
  void SwitchLanguage(LanguageOption targetLanguage);
  // `text` in the target language, or `text` itself when no pair has it. The view points into the
  // table or is `text`.
  std::string_view UpdateLanguageText(LanguageOption targetLanguage, std::string_view text) const;
  // Appends every descendant of `parent`, depth first, each child before its own children.
  static void GetAllObjectsInScene(SceneObject* parent, std::vector<SceneObject*>& objects);
  // The settings load's turn to the other language, alone (for a control to bind to).
  void ChangeLanguage();

  static void Declare(Declaration<LanguageManager>& d);

 private:
  void Translate(Label& label, LanguageOption targetLanguage) const;

  std::vector<SceneObject*> sceneObjects;  // reused by every switch
};

}  // namespace sw
