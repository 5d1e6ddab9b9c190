#include "game/skilltree/SkillManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/UiGraphic.h"
#include "game/language/LanguageManager.h"
#include "game/persistence/SaveManager.h"
#include "game/services/Notice.h"

namespace sw {

// The tables hold member pointers, applied to the current SaveManager and to this screen at the
// moment of use, so they can be static and shared. The order in the array is the order of
// purchase.
const std::array<SkillManager::Buff, 3>& SkillManager::Path(Team team) {
  static const std::array<Buff, 3> angel{{{&SaveManager::isBuffOne, &SkillManager::skillOne},
                                          {&SaveManager::isBuffThree, &SkillManager::skillThree},
                                          {&SaveManager::isBuffFive, &SkillManager::skillFive}}};
  static const std::array<Buff, 3> demon{{{&SaveManager::isBuffTwo, &SkillManager::skillTwo},
                                          {&SaveManager::isBuffFour, &SkillManager::skillFour},
                                          {&SaveManager::isBuffSix, &SkillManager::skillSix}}};
  return team == Team::Angel ? angel : demon;
}

void SkillManager::OnEnable() {
  SaveManager* save = SaveManager::Instance();
  if (!save) return;
  save->LoadLevel();
  // With any other value both button groups stay as they are.
  if (save->IsAngel == 1 || save->IsAngel == 2) {
    if (SceneObject* angel = AngleBtn.Get()) angel->SetActive(save->IsAngel == 1);
    if (SceneObject* demon = DemonBtn.Get()) demon->SetActive(save->IsAngel == 2);
  }
  // Both teams' pictures are coloured, whichever team was chosen; only the buttons depend on the
  // choice.
  for (Team team : {Team::Angel, Team::Demon})
    for (const Buff& buff : Path(team))
      if (save->*buff.bought) Colour(buff, team);
}

void SkillManager::Buy(Team team, int price) {
  SaveManager* save = SaveManager::Instance();
  if (!save) return;
  save->LoadLevel();
  const Buff* next = nullptr;
  for (const Buff& buff : Path(team))
    if (!(save->*buff.bought)) {
      next = &buff;
      break;
    }
  if (!next) return;  // the path is complete: nothing is spent
  const int stars = Preferences::GetInt(SaveManager::starsKey, 0);
  if (stars < price) {
    Notice::Show(GetWorld(), "This needs {0} stars; you have {1}", {std::to_string(price), std::to_string(stars)});
    return;
  }
  Preferences::SetInt(SaveManager::starsKey, stars - price);
  save->*next->bought = true;
  save->SaveLevel();
  save->LoadLevel();
  Colour(*next, team);
}

// A missing object and an object without a UiGraphic are treated alike: one warning for the whole
// screen, whichever buff it was, and the purchase stands.
void SkillManager::Colour(const Buff& buff, Team team) {
  SceneObject* picture = (this->*buff.picture).Get();
  UiGraphic* graphic = picture ? picture->GetComponent<UiGraphic>() : nullptr;
  if (graphic) {
    graphic->color = BoughtColour(team);
  } else if (!reportedNoPicture_) {
    Log::Warning("SkillManager on " + Object().Path() + ": a bought buff has no picture to colour");
    reportedNoPicture_ = true;
  }
}

void SkillManager::DisplaySkillInfo() {
  if (!activeSkill) {
    if (!reportedNoSkill_) Log::Warning("SkillManager on " + Object().Path() + ": no skill entry to show");
    reportedNoSkill_ = true;
    return;
  }
  const LanguageManager* language = LanguageManager::Instance();
  if (!language) return;
  const bool chinese = language->CurrentLanguage == LanguageOption::Chinese;
  // In a language other than these two the labels keep their previous text, as they do without a
  // LanguageManager.
  if (!chinese && language->CurrentLanguage != LanguageOption::English) return;
  if (Label* name = skillNameText.Get())
    name->SetText(chinese ? activeSkill->skillNameCN : activeSkill->skillNameEN);
  if (Label* detail = skillDesText.Get())
    detail->SetText(chinese ? activeSkill->skillDetailCN : activeSkill->skillDetailEN);
}

void SkillManager::Declare(Declaration<SkillManager>& d) {
  d.Field("activeSkill", &SkillManager::activeSkill)
      .Field("skillNameText", &SkillManager::skillNameText)
      .Field("skillDesText", &SkillManager::skillDesText)
      .Field("AngleBtn", &SkillManager::AngleBtn)
      .Field("DemonBtn", &SkillManager::DemonBtn)
      .Field("skillOne", &SkillManager::skillOne)
      .Field("skillTwo", &SkillManager::skillTwo)
      .Field("skillThree", &SkillManager::skillThree)
      .Field("skillFour", &SkillManager::skillFour)
      .Field("skillFive", &SkillManager::skillFive)
      .Field("skillSix", &SkillManager::skillSix)
      .Operation("AngleTwoClick", &SkillManager::AngleTwoClick)
      .Operation("AngleFourClick", &SkillManager::AngleFourClick)
      .Operation("DemonTwoClick", &SkillManager::DemonTwoClick)
      .Operation("DemonFourClick", &SkillManager::DemonFourClick)
      .Operation("DisplaySkillInfo", &SkillManager::DisplaySkillInfo);
}

SW_COMPONENT(SkillManager)

}  // namespace sw
