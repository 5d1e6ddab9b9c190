#include "game/levels/QuestProgress.h"

#include "engine/core/World.h"
#include "game/language/LanguageManager.h"
#include "game/levels/ReleaseSchedule.h"

namespace sw {

namespace {

// The objective each quest row tells, in the rows' order: the first three levels list the water first.
struct Rows {
  const char* scene;
  std::array<int, 3> objective;
};
constexpr Rows kRows[] = {
    {"LevelOne", {2, 1, 3}},  {"LevelTwo", {2, 1, 3}},  {"LevelThree", {2, 1, 3}},
    {"LevelFour", {1, 2, 3}}, {"LevelFive", {1, 2, 3}}, {"LevelSix", {1, 2, 3}},
};

}  // namespace

int QuestProgress::ObjectiveOfRow(std::string_view scene, int row) {
  if (row < 0 || row >= 3) return 0;
  for (const Rows& rows : kRows)
    if (scene == rows.scene) return rows.objective[size_t(row)];
  return 0;
}

void QuestProgress::OnStart() {
  for (const Ref<SceneObject>& item : items) {
    const Label* label = item ? item->GetComponent<Label>() : nullptr;
    itemColors_.push_back(label ? label->color : Color::White());
  }
  shownMet_.assign(items.size(), -1);
  if (const Label* label = now.Get()) {
    const LanguageManager* languages = LanguageManager::Instance();
    // Kept in English, the pair file's side, whatever the label shows at the start.
    weatherText_ = languages ? std::string(languages->UpdateLanguageText(LanguageOption::English, label->text))
                             : label->text;
  }
  if (const Image* icon = nowIcon.Get()) weatherIcon_ = icon->sprite;
}

void QuestProgress::ShowRow(size_t row, bool met) {
  SceneObject* item = items[row].Get();
  if (!item) return;
  if (Label* label = item->GetComponent<Label>()) label->color = met ? doneColor : itemColors_[row];
  if (SceneObject* tick = item->FindChild("Tick")) tick->SetActive(met);
}

void QuestProgress::ShowWeather(bool clear, LanguageOption language) {
  if (Label* label = now.Get()) {
    const LanguageManager* languages = LanguageManager::Instance();
    const std::string& english = clear ? cleared : weatherText_;
    label->SetText(languages ? std::string(languages->UpdateLanguageText(language, english)) : english);
  }
  if (Image* icon = nowIcon.Get()) icon->sprite = clear ? clearedIcon : weatherIcon_;
}

void QuestProgress::OnFrame() {
  LevelFrame* level = level_.Get();
  if (!level) {
    level_ = level = FindLevelFrame(GetWorld());
    if (!level) return;
  }
  const std::string& scene = GetWorld().ActiveSceneName();
  const bool stars[] = {level->isStarOne, level->isStarTwo, level->isStarThree};
  for (size_t row = 0; row < items.size(); ++row) {
    const int objective = ObjectiveOfRow(scene, int(row));
    const int met = objective > 0 && stars[objective - 1];
    if (met == shownMet_[row]) continue;
    shownMet_[row] = met;
    ShowRow(row, met);
  }
  const LanguageManager* languages = LanguageManager::Instance();
  const LanguageOption language = languages ? languages->CurrentLanguage : LanguageOption::English;
  const int clear = level->isStarOne;
  if (clear == shownClear_ && language == shownLanguage_) return;
  shownClear_ = clear;
  shownLanguage_ = language;
  ShowWeather(clear, language);
}

SW_COMPONENT(QuestProgress)

}  // namespace sw
