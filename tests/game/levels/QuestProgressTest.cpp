// The level's top bar shows its progress: a quest row is ticked off while its objective holds, and the
// weather caption and icon follow the weather, in the language shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/language/LanguageManager.h"
#include "game/levels/LevelFrame.h"
#include "game/levels/QuestProgress.h"
#include "support/Player.h"

namespace sw {
namespace {

struct Bar {
  Sim& sim;
  bool Ticked(int row) {
    // The list is folded into its button; its rows are ticked all the same.
    SceneObject* item = World::FindPath("HUD/Quests/Item" + std::to_string(row), {&sim->SceneRoots()}, false);
    SceneObject* tick = World::FindPath("Tick", {&item->Children()}, false);
    const bool shown = tick && tick->ActiveSelf();
    const bool green = item->GetComponent<Label>()->color == sim->FindFirst<QuestProgress>()->doneColor;
    EXPECT_EQ(shown, green) << "the tick and the colour agree, row " << row;
    return shown;
  }
  std::string Weather() { return sim.Find("HUD/WeatherPanel/Now")->GetComponent<Label>()->text; }
  std::string Icon() { return sim.Find("HUD/WeatherPanel/Icon")->GetComponent<Image>()->sprite; }
};

std::vector<SceneObject*> AddRegulators(Sim& sim, int count) {
  std::vector<SceneObject*> added;
  for (int i = 0; i < count; ++i)
    added.push_back(sim->Instantiate(sim->GetAssets().LoadTemplate("buildings/ClimateRegulator"),
                                     Vec3(-6.0f + 2.5f * float(i), -3.5f, 1)));
  return added;
}

TEST(QuestProgress, TheClimateQuestIsTickedOffAndTheWeatherClearsWhileItHolds) {
  struct Case {
    const char* level;
    int regulators;     // what the climate objective needs
    int climateRow;     // its row in the quest list
    const char* weather;  // the level's own, English and Chinese
    const char* weatherChinese;
    const char* icon;
  };
  for (const Case& c : {Case{"LevelOne", 1, 1, "SunShower", "太阳雨", "world/sun_shower"},
                        Case{"LevelThree", 2, 1, "Foggy", "雨雾天", "world/fog"},
                        Case{"LevelFour", 2, 0, "Snowy", "暴雪天", "world/snowflake"}}) {
    SCOPED_TRACE(c.level);
    Sim sim;
    Player player{sim};
    LevelFrame* level = player.StartLevel(c.level);
    ASSERT_NE(level, nullptr);
    sim.TapScreen({960, 540}, 1);  // a right click ends the introduction
    sim.Frames(2);
    LanguageManager::Instance()->CurrentLanguage = LanguageOption::English;
    sim.Frames(2);
    Bar bar{sim};
    for (int row = 0; row < 3; ++row) EXPECT_FALSE(bar.Ticked(row)) << row;
    EXPECT_EQ(bar.Weather(), c.weather);
    EXPECT_EQ(bar.Icon(), c.icon);

    std::vector<SceneObject*> regulators = AddRegulators(sim, c.regulators);
    sim.Frames(2);
    ASSERT_TRUE(level->isStarOne);
    for (int row = 0; row < 3; ++row) EXPECT_EQ(bar.Ticked(row), row == c.climateRow) << row;
    EXPECT_EQ(bar.Weather(), "Sunny");
    EXPECT_EQ(bar.Icon(), "world/sunny");
    LanguageManager::Instance()->CurrentLanguage = LanguageOption::Chinese;
    sim.Frames(2);
    EXPECT_EQ(bar.Weather(), "晴天");

    // Where the objective can be lost again (every level but the first), the bar follows it back.
    if (std::string(c.level) == "LevelOne") continue;
    sim->Destroy(regulators.back());
    sim.Frames(2);
    ASSERT_FALSE(level->isStarOne);
    EXPECT_FALSE(bar.Ticked(c.climateRow));
    EXPECT_EQ(bar.Weather(), c.weatherChinese);
    EXPECT_EQ(bar.Icon(), c.icon);
  }
}

TEST(QuestProgress, EachRowNamesTheObjectiveOfItsQuestText) {
  // The water (or waste) and the weather swap places after level three; the defence is always last.
  for (const char* level : {"LevelOne", "LevelTwo", "LevelThree"}) {
    EXPECT_EQ(QuestProgress::ObjectiveOfRow(level, 0), 2) << level;
    EXPECT_EQ(QuestProgress::ObjectiveOfRow(level, 1), 1) << level;
  }
  for (const char* level : {"LevelFour", "LevelFive", "LevelSix"}) {
    EXPECT_EQ(QuestProgress::ObjectiveOfRow(level, 0), 1) << level;
    EXPECT_EQ(QuestProgress::ObjectiveOfRow(level, 1), 2) << level;
  }
  for (const char* level : {"LevelOne", "LevelSix"}) EXPECT_EQ(QuestProgress::ObjectiveOfRow(level, 2), 3);
  EXPECT_EQ(QuestProgress::ObjectiveOfRow("OpenScene", 0), 0);
  EXPECT_EQ(QuestProgress::ObjectiveOfRow("LevelOne", 3), 0);
}

}  // namespace
}  // namespace sw
