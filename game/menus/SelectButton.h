// SelectButton: the settings page's controller, on the page's object. The page has two rows of two
// SettingBtnCust, "ResoSetting" (high, low) and "LangSetting" (EngLang, ChnLang), each row's buttons
// as the row object's children 0 and 1, and two volume sliders.
//
// Each row has at most one chosen button, which shows its background; an unchosen one shows only its
// label until the pointer is over it. Every choice applies the resolution and the language at once
// and writes the four settings through SaveManager::SaveSettingsTwo, always in the order resolution,
// effects volume, music volume, language; the sliders' change events are bound to SaveSettings too.
// A row without a choice makes that list short, and then nothing is written.
//
// ChooseLanguage is the same choice made from outside the page (the title's language switch): the press
// of the row's button for that language, with the page set up first if it was never shown.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "game/language/LanguageOption.h"

namespace sw {

class SettingBtnCust;
class Slider;

class SelectButton : public Component {
 public:
  std::vector<Ref<SettingBtnCust>> firstButtons;    // [high resolution, EngLang]
  std::vector<Ref<SettingBtnCust>> secondButtons;   // [low resolution, ChnLang]
  std::vector<Ref<SettingBtnCust>> storageButtons;  // the chosen ones, at most one per row
  Ref<Slider> SFXSlider;
  Ref<Slider> BGMSlider;

  // Each time the page is shown: the sliders show the stored volumes, within their ranges.
  void OnEnable() override;
  // The first time: the rows' buttons, then the stored choices (each saved again).
  void OnStart() override;

  // Chooses `button` in its row and saves.
  void SettingPressedBtn(SettingBtnCust* button);
  void SettingUnpressedBtn(SettingBtnCust* button);
  void SettingHighlightedButton(SettingBtnCust* button);
  // Applies the chosen resolution and language and stores them with the slider volumes.
  void SaveSettings();
  // Presses the language row's button that shows `language`.
  void ChooseLanguage(LanguageOption language);

  // Once per page (later calls do nothing).
  void SetButtons();
  void InitializeButton(std::vector<Ref<SettingBtnCust>>& buttonList,
                        const std::vector<SceneObject*>& parentTransforms, int parentIndex, int childIndex);
  void UpdateButtonsFromSavedSettings();
  // Stacks the row's stored choice: its first button when `firstSetting`, else its second when
  // `secondSetting`.
  void UpdateButtonState(bool firstSetting, bool secondSetting, int index);
  // Chooses the same button, with its looks and a save.
  void UpdateButtonStateTwo(bool firstSetting, bool secondSetting, int index);

  static void Declare(Declaration<SelectButton>& d);

 private:
  void ShowStoredVolumes();
  static void ShowChosen(SettingBtnCust& button, bool chosen);
  SettingBtnCust* RowButton(bool firstSetting, bool secondSetting, int index) const;

  bool setUp_ = false;
};

}  // namespace sw
