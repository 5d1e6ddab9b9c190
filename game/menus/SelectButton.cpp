#include "game/menus/SelectButton.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/language/LanguageManager.h"
#include "game/menus/SettingBtnCust.h"
#include "game/persistence/SaveManager.h"

namespace sw {

namespace {
// The position in this list is the row index used below, so the order has to match E_nowOptions:
// row 0 gives options 0 and 1, row 1 gives options 2 and 3.
constexpr const char* kRowNames[] = {"ResoSetting", "LangSetting"};
}  // namespace

void SelectButton::OnEnable() { ShowStoredVolumes(); }

void SelectButton::ShowStoredVolumes() {
  auto* save = SaveManager::Instance();
  if (!save) return;
  // Showing the stored level is no change of the player's: nothing to apply or save.
  if (auto* slider = SFXSlider.Get()) slider->SetValueWithoutNotify(save->SFXvalue);
  if (auto* slider = BGMSlider.Get()) slider->SetValueWithoutNotify(save->BGMvalue);
}

void SelectButton::OnStart() { SetButtons(); }

void SelectButton::ChooseLanguage(LanguageOption language) {
  if (!setUp_) {
    // The page was never shown: set it up as its first showing would, so the save below writes the
    // stored volumes and resolution, not the sliders' authored ones.
    ShowStoredVolumes();
    SetButtons();
  }
  // The language row: its first button shows Chinese ("engLang"), its second English ("chnLang").
  const auto& row = language == LanguageOption::Chinese ? firstButtons : secondButtons;
  SettingBtnCust* button = row.size() > 1 ? row[1].Get() : nullptr;
  if (!button) {
    Log::Error("The settings page \"" + Object().Path() + "\" has no language button to choose");
    return;
  }
  SettingPressedBtn(button);
}

void SelectButton::SetButtons() {
  if (setUp_) return;  // once: the buttons' callbacks are subscribed here
  setUp_ = true;
  std::vector<SceneObject*> rows;
  for (const char* name : kRowNames) {
    SceneObject* row = Object().FindChild(name);
    if (!row) {
      Log::Error("The settings page \"" + Object().Path() + "\" has no row \"" + name + "\"");
      return;
    }
    rows.push_back(row);
  }
  firstButtons.clear();
  secondButtons.clear();
  for (int r = 0; r < int(rows.size()); ++r) {
    InitializeButton(firstButtons, rows, r, 0);
    InitializeButton(secondButtons, rows, r, 1);
  }
  if (firstButtons.size() != rows.size() || secondButtons.size() != rows.size()) return;
  UpdateButtonsFromSavedSettings();
}

void SelectButton::InitializeButton(std::vector<Ref<SettingBtnCust>>& buttonList,
                                    const std::vector<SceneObject*>& parentTransforms, int parentIndex,
                                    int childIndex) {
  SceneObject* row = parentTransforms.at(size_t(parentIndex));
  const auto& children = row->Children();
  SettingBtnCust* button = size_t(childIndex) < children.size()
                               ? children[size_t(childIndex)]->GetComponent<SettingBtnCust>()
                               : nullptr;
  if (!button) {
    Log::Error("The settings row \"" + row->Path() + "\" has no SettingBtnCust as its child " +
               std::to_string(childIndex));
    return;
  }
  buttonList.emplace_back(button);
  // Row 1, child 0 gives 0 + 2 × 1 = 2, EngLang. SettingPressedBtn relies on this numbering to get
  // the row back.
  button->nowOptions = E_nowOptions(childIndex + 2 * parentIndex);
  button->isFirst = childIndex == 1;
  button->PressedBtn.Add(this, &SelectButton::SettingPressedBtn);
  button->UnPressedBtn.Add(this, &SelectButton::SettingUnpressedBtn);
  button->HighlightedBtn.Add(this, &SelectButton::SettingHighlightedButton);
}

void SelectButton::UpdateButtonsFromSavedSettings() {
  auto* save = SaveManager::Instance();
  if (!save) return;
  storageButtons.clear();
  // Both rows are stacked before either is pressed, because each press below saves. Pressing the
  // resolution while the language was still missing would give SaveSettings three entries instead
  // of four.
  UpdateButtonState(save->IsHighResolution, save->IsLowResolution, 0);
  // IsEnglishLanguage picks the EngLang button, and SaveSettings answers EngLang by setting the
  // language to Chinese.
  UpdateButtonState(save->IsEnglishLanguage, save->IsChineseLanguage, 1);
  UpdateButtonStateTwo(save->IsHighResolution, save->IsLowResolution, 0);
  UpdateButtonStateTwo(save->IsEnglishLanguage, save->IsChineseLanguage, 1);
}

// With both flags set the first button wins. With neither set, or an index beyond the list, the
// result is null and the callers skip the row.
SettingBtnCust* SelectButton::RowButton(bool firstSetting, bool secondSetting, int index) const {
  if (!firstSetting && !secondSetting) return nullptr;
  const auto& list = firstSetting ? firstButtons : secondButtons;
  return size_t(index) < list.size() ? list[size_t(index)].Get() : nullptr;
}

void SelectButton::UpdateButtonState(bool firstSetting, bool secondSetting, int index) {
  if (SettingBtnCust* button = RowButton(firstSetting, secondSetting, index))
    storageButtons.emplace_back(button);
}

void SelectButton::UpdateButtonStateTwo(bool firstSetting, bool secondSetting, int index) {
  if (SettingBtnCust* button = RowButton(firstSetting, secondSetting, index)) SettingPressedBtn(button);
}

// Serves clicks, the PressedBtn event and the replay of stored choices alike. Pressing the chosen
// button again leaves the same choice but still saves.
void SelectButton::SettingPressedBtn(SettingBtnCust* button) {
  if (!button) return;
  const auto& partners = button->isFirst ? firstButtons : secondButtons;
  // Integer division undoes the numbering: ChnLang is 3, and 3 / 2 is row 1.
  size_t row = size_t(button->nowOptions) / 2;
  SettingBtnCust* partner = row < partners.size() ? partners[row].Get() : nullptr;
  if (!partner) {
    Log::Error("The settings button \"" + button->Object().Path() + "\" has no partner in its row");
    return;
  }
  // Taking the partner out first keeps one choice per row. The new choice goes to the end, so the
  // list is not in row order: from [highReso, EngLang], pressing lowReso gives [EngLang, lowReso].
  std::erase_if(storageButtons, [&](const Ref<SettingBtnCust>& b) { return b.Get() == partner; });
  if (std::none_of(storageButtons.begin(), storageButtons.end(),
                   [&](const Ref<SettingBtnCust>& b) { return b.Get() == button; }))
    storageButtons.emplace_back(button);
  SettingUnpressedBtn(partner);
  ShowChosen(*button, true);
  button->isPressed = true;
  // Saving comes last because it reads storageButtons, which has to hold the new choice by then.
  SaveSettings();
}

// Changes only the looks and the flag. The entry in storageButtons is SettingPressedBtn's to
// remove, so this call alone does not alter what is saved.
void SelectButton::SettingUnpressedBtn(SettingBtnCust* button) {
  if (!button) return;
  ShowChosen(*button, false);
  button->isPressed = false;
}

void SelectButton::SettingHighlightedButton(SettingBtnCust* button) {
  if (button) button->isHighlighted = true;
}

void SelectButton::ShowChosen(SettingBtnCust& button, bool chosen) {
  ColorBlock look;
  // Only the normal colour depends on the choice: alpha 1 keeps the background visible, alpha 0
  // hides it until another state, such as highlighted, takes over.
  look.normal = {1, 1, 1, chosen ? 1.0f : 0.0f};
  look.highlighted = Color::White();
  look.pressed = {1, 0, 0, 1};
  look.selected = Color::White();
  look.disabled = {0.8f, 0.8f, 0.8f, 0.8f};
  look.colorMultiplier = 1;
  look.fadeDuration = 0;
  button.colors = look;
  if (Label* label = button.Caption()) label->color = SettingBtnCust::kLabelColor;
}

// Walks storageButtons twice, with the volumes in between, so the order of the presses does not
// matter: [EngLang, lowReso] is still stored as lowReso, effects volume, music volume, engLang.
void SelectButton::SaveSettings() {
  // Checked before anything is applied, so a missing slider also leaves the resolution and the
  // language untouched.
  if (!SFXSlider || !BGMSlider) {
    Log::Error("The settings page \"" + Object().Path() + "\" lacks a volume slider; nothing is saved");
    return;
  }
  std::vector<std::string> settings;
  for (auto& button : storageButtons) {
    if (!button) continue;
    if (button->nowOptions == E_nowOptions::highReso) {
      settings.emplace_back("highReso");
      Screen::SetResolution(1920, 1080, true);
    } else if (button->nowOptions == E_nowOptions::lowReso) {
      Screen::SetResolution(1280, 720, true);
      settings.emplace_back("lowReso");
    }
  }
  settings.push_back(SaveManager::VolumeText(SFXSlider->Value()));
  settings.push_back(SaveManager::VolumeText(BGMSlider->Value()));
  auto* language = LanguageManager::Instance();
  for (auto& button : storageButtons) {
    if (!button) continue;
    if (button->nowOptions == E_nowOptions::EngLang) {
      // Without a language manager the token is still added, so the list keeps its four entries.
      if (language) language->CurrentLanguage = LanguageOption::Chinese;
      settings.emplace_back("engLang");
    } else if (button->nowOptions == E_nowOptions::ChnLang) {
      if (language) language->CurrentLanguage = LanguageOption::English;
      settings.emplace_back("chnLang");
    }
  }
  if (auto* save = SaveManager::Instance()) save->SaveSettingsTwo(settings);
}

void SelectButton::Declare(Declaration<SelectButton>& d) {
  d.Field("SFXSlider", &SelectButton::SFXSlider)
      .Field("BGMSlider", &SelectButton::BGMSlider)
      .Operation("SettingPressedBtn", &SelectButton::SettingPressedBtn)
      .Operation("SettingUnpressedBtn", &SelectButton::SettingUnpressedBtn)
      .Operation("SettingHighlightedButton", &SelectButton::SettingHighlightedButton)
      .Operation("SaveSettings", &SelectButton::SaveSettings)
      .Operation("ChooseLanguage", &SelectButton::ChooseLanguage);
}

SW_COMPONENT(SelectButton)

}  // namespace sw
