#include "game/language/LanguageManager.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichLabel.h"
#include "game/language/FixedText.h"
#include "game/menus/TitleController.h"

namespace sw {

void LanguageManager::OnFrame() {
  // This must come before ChangeLanguage, which counts from `previousLanguage`. If a load sets
  // Chinese while English was applied, this step makes both fields Chinese and the turn then gives
  // English; in the reverse order the turn would start from English and give Chinese.
  if (CurrentLanguage != previousLanguage) SwitchLanguage(CurrentLanguage);
  ChangeLanguage();
  if (GetWorld().ActiveSceneName() != titleSceneName) SwitchLanguage(CurrentLanguage);
}

void LanguageManager::ChangeLanguage() {
  if (!hasLanguageChanged) return;
  hasLanguageChanged = false;
  // From English (0) this gives 1, Chinese; from Chinese (1) it gives 2 % 2 = 0, English. In the
  // title scene the labels follow on the next frame.
  CurrentLanguage = LanguageOption((int(previousLanguage) + 1) % 2);
}

void LanguageManager::LoadLanguageFile(const std::string& path) {
  std::optional<std::string> text = GetWorld().GetAssets().LoadText(path);
  if (!text) {
    Log::Error("The language file \"" + path + "\" is missing; every label keeps its own text");
    // Drops any pairs loaded earlier, so every lookup then returns the text it was given.
    gameDictionary = LanguagePairs();
    return;
  }
  gameDictionary = LanguagePairs::Parse(*text);
}

void LanguageManager::SwitchLanguage(LanguageOption targetLanguage) {
  previousLanguage = CurrentLanguage;
  CurrentLanguage = targetLanguage;
  World& world = GetWorld();
  if (world.ActiveSceneName() == titleSceneName) {
    SceneObject* canvas = world.Find("TitleCanvas");
    TitleController* title = canvas ? canvas->GetComponent<TitleController>() : nullptr;
    if (title)
      title->hasLangChangeInTitle = true;
    else
      Log::Warning("The title scene has no \"TitleCanvas\" with a TitleController to show the language");
  }
  sceneObjects.clear();
  for (SceneObject* root : world.SceneRoots()) {
    sceneObjects.push_back(root);
    GetAllObjectsInScene(root, sceneObjects);
  }
  // The two label types by their registered type, not by a cast: this runs every frame over every
  // component of the scene.
  static const ComponentType& plainType = ComponentRegistry::Get().TypeOf<Label>();
  static const ComponentType& richType = ComponentRegistry::Get().TypeOf<RichLabel>();
  static const ComponentType& fixedType = ComponentRegistry::Get().TypeOf<FixedText>();
  for (SceneObject* object : sceneObjects) {
    Label* plain = nullptr;
    Label* rich = nullptr;
    bool fixed = false;
    for (const auto& component : object->Components()) {
      const ComponentType* type = &component->Type();
      if (type == &plainType && !plain) plain = static_cast<Label*>(component.get());
      if (type == &richType && !rich) rich = static_cast<RichLabel*>(component.get());
      fixed = fixed || type == &fixedType;
    }
    if (fixed) continue;
    if (plain) Translate(*plain, targetLanguage);
    if (rich) Translate(*rich, targetLanguage);
  }
}

void LanguageManager::Translate(Label& label, LanguageOption targetLanguage) const {
  std::string_view translated = UpdateLanguageText(targetLanguage, label.text);
  // Compared first, so a label already in the right language costs no copy (this runs every frame).
  if (translated != label.text) label.SetText(std::string(translated));
}

std::string_view LanguageManager::UpdateLanguageText(LanguageOption targetLanguage,
                                                     std::string_view text) const {
  switch (targetLanguage) {
    case LanguageOption::Chinese:
      return gameDictionary.Translate(true, text);
    case LanguageOption::English:
      return gameDictionary.Translate(false, text);
  }
  return text;
}

void LanguageManager::GetAllObjectsInScene(SceneObject* parent, std::vector<SceneObject*>& objects) {
  for (SceneObject* child : parent->Children()) {
    objects.push_back(child);
    GetAllObjectsInScene(child, objects);
  }
}

void LanguageManager::Declare(Declaration<LanguageManager>& d) {
  d.Operation("ChangeLanguage", &LanguageManager::ChangeLanguage)
      .Operation("SwitchLanguage", &LanguageManager::SwitchLanguage);
}

SW_COMPONENT(LanguageManager)

}  // namespace sw
