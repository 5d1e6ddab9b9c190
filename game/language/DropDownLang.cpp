/*
 * Puts a level's three quest texts, in the current language, on the scene's tagged labels, taking
 * them from a table compiled into the program. OnFrame settles that the scene has quests and which
 * language holds before it looks for a label, then asks QuestText for each one. Because it runs
 * every frame, a change of language or a label reset by other code is picked up without a
 * notification.
 */
#include "game/language/DropDownLang.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/World.h"
#include "engine/ui/RichLabel.h"
#include "game/language/LanguageManager.h"

namespace sw {

namespace {

struct Quest {
  const char* chinese;
  const char* english;
};

// The position in `quests` is the label's position in the tagged list, so swapping two entries
// swaps the texts on screen.
struct LevelQuests {
  const char* scene;
  std::array<Quest, 3> quests;
};

// The levels' objectives, in the order of their labels.
constexpr LevelQuests kQuests[] = {
    {"LevelOne",
     {{{"修建一座污水治理器并成功治理污水", "Construct a treatment plant to remove sewage"},
       {"修建一台气候调节器调节太阳雨气候", "Build climate regulator to regulate climate"},
       {"抵挡住被雨天吸引的老鼠", "Resist rats attracted by rainy days"}}}},
    {"LevelTwo",
     {{{"放置污水收集器清空场上的污水", "Place sewage collector to clear all the sewage on the field."},
       {"放置两台气候调节器调整当局的雨雾天气候",
        "Place two climate regulators to adjust the current rainy and foggy weather."},
       {"抵挡住被雨天气候吸引的老鼠的攻击", "Defend against the attacks of enemies."}}}},
    {"LevelThree",
     {{{"放置污水收集器清空场上的污水", "Place sewage collector to clear all the sewage on the field."},
       {"放置两台气候调节器调整当局的雨雾天气候",
        "Place two climate regulators to adjust the current rainy and foggy weather."},
       {"抵挡住被雨天气候吸引的敌人的攻击，同样保护基地的血量",
        "Defend against the attacks of enemies, and protect your base."}}}},
    {"LevelFour",
     {{{"建造两台气候调节器调节雪天气候",
        "Build two climate regulators to adjust the snowy weather conditions."},
       {"建立热熔垃圾回收站点回收星际轨道上的垃圾",
        "Establish a thermal waste recycling station to recycle the garbage in the interstellar orbit."},
       {"抵挡住想要侵占基地的外来生物，同样保护基地的血量",
        "Defend against the alien creatures that want to invade the base, and protect your base."}}}},
    {"LevelFive",
     {{{"建造三台气候调节器调节雪天气候",
        "Build three climate regulators to adjust the snowy weather conditions."},
       {"建立热熔垃圾回收站点回收星际轨道上的垃圾",
        "Establish a thermal waste recycling station to recycle the garbage in the interstellar orbit."},
       {"抵挡住想要侵占基地的外来生物，同样保护基地的血量",
        "Defend against the alien creatures that want to invade the base, and protect your base."}}}},
    {"LevelSix",
     {{{"建造三台气候调节器调节雪天气候",
        "Build three climate regulators to adjust the snowy weather conditions."},
       {"清理场上所有的污染点", "Clean up all the polluted spots on the field."},
       {"抵挡住外星生物最后一波进攻，同样保护基地的血量",
        "Hold off the last wave of aliens, and protect your base."}}}},
};

}  // namespace

// ("LevelTwo", 2, false) gives "Defend against the attacks of enemies." The range test comes first
// because `item` indexes the array directly: -1 or 3 gives null.
const char* DropDownLang::QuestText(std::string_view scene, int item, bool chinese) {
  if (item < 0 || item >= 3) return nullptr;
  for (const LevelQuests& level : kQuests)
    if (scene == level.scene)
      return chinese ? level.quests[size_t(item)].chinese : level.quests[size_t(item)].english;
  return nullptr;
}

void DropDownLang::OnFrame() {
  World& world = GetWorld();
  const std::string& scene = world.ActiveSceneName();
  // Quest 0 serves as the test for a level scene. Once it passes, QuestText cannot give null for 0
  // to 2, which the label comparison below relies on.
  if (!QuestText(scene, 0, false)) return;
  const LanguageManager* language = LanguageManager::Instance();
  if (!language) return;
  const LanguageOption current = language->CurrentLanguage;
  if (current != LanguageOption::Chinese && current != LanguageOption::English) return;
  // Without a tagged object the frame ends before `itemList` is refilled, so the list keeps its
  // earlier pointers.
  if (!world.FindWithTag(itemTag)) return;
  world.FindAllWithTag(itemTag, itemList);
  const int count = std::min(int(itemList.size()), 3);
  // An object without a RichLabel is passed over but uses up its place: if the second has none,
  // the third still gets the third quest.
  for (int i = 0; i < count; ++i)
    if (auto* label = itemList[size_t(i)]->GetComponent<RichLabel>()) {
      // Compared first: a label that already reads the text costs no string made every frame.
      const char* quest = QuestText(scene, i, current == LanguageOption::Chinese);
      if (label->text != quest) label->SetText(quest);
    }
}

SW_COMPONENT(DropDownLang)

}  // namespace sw
