// QuestProgress: the level's progress on its top bar. A quest row whose objective is met (the level
// controller's isStarOne: the weather, isStarTwo: the water or the waste, isStarThree: the defence) shows
// its "Tick" child and turns `doneColor`; one no longer met (a regulator lost) goes back. The weather
// caption `now` and its icon follow the weather: `cleared` ("Sunny", through the pair file in the language
// shown) with `clearedIcon` while the climate objective holds, the level's own weather otherwise.
//
//   { "type": "QuestProgress", "items": ["HUD/Quests/Item0", "HUD/Quests/Item1", "HUD/Quests/Item2"],
//     "now": "HUD/WeatherPanel/Now", "nowIcon": "HUD/WeatherPanel/Icon",
//     "cleared": "Sunny", "clearedIcon": "world/sunny" }
//
// Which objective each row tells follows the rows' order of the quest texts (DropDownLang); the level
// controller is found at run time, so one template serves every level. Display only: it changes no rule.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/language/LanguageOption.h"
#include "game/levels/LevelFrame.h"

namespace sw {

class QuestProgress : public Component {
 public:
  std::vector<Ref<SceneObject>> items;
  Color doneColor{0.18f, 0.49f, 0.2f, 1};
  Ref<Label> now;
  Ref<Image> nowIcon;
  std::string cleared = "Sunny";
  std::string clearedIcon = "world/sunny";

  // The objective (1, 2, 3: isStarOne, Two, Three) that quest row `row` of `scene` tells; 0 for none.
  static int ObjectiveOfRow(std::string_view scene, int row);

  void OnStart() override;
  void OnFrame() override;

  static void Declare(Declaration<QuestProgress>& d) {
    d.Field("items", &QuestProgress::items)
        .Field("doneColor", &QuestProgress::doneColor)
        .Field("now", &QuestProgress::now)
        .Field("nowIcon", &QuestProgress::nowIcon)
        .Field("cleared", &QuestProgress::cleared)
        .Field("clearedIcon", &QuestProgress::clearedIcon);
  }

 private:
  void ShowRow(size_t row, bool met);
  void ShowWeather(bool clear, LanguageOption language);

  Ref<LevelFrame> level_;
  std::vector<Color> itemColors_;
  std::vector<int> shownMet_;  // -1: not shown yet
  std::string weatherText_;    // the level's own, as authored
  std::string weatherIcon_;
  int shownClear_ = -1;
  LanguageOption shownLanguage_ = LanguageOption::English;
};

}  // namespace sw
