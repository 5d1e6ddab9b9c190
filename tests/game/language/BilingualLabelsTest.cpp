// The components that write fixed texts of their own: the quest list (every frame, by the current
// language), the HUD and panel captions (once, by the stored option, Chinese for "engLang"), the team's
// temperament word, and the scrolling banner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/UiRect.h"
#include "game/language/DropDownLang.h"
#include "game/language/LanguageManager.h"
#include "game/language/LanguagePairs.h"
#include "game/language/TextChange.h"
#include "support/Sim.h"
#include "tests/game/persistence/StoreFiles.h"

namespace sw {
namespace {

const std::string kManagers =
    R"({"name": "Managers", "components": [{"type": "SaveManager"}, {"type": "LanguageManager"}]})";

// Writes one object per name, each led by a comma so that the result can follow other objects
// directly. Labels({"Item0"}, "RichLabel", "ITEM") gives , {"name": "Item0", "tag": "ITEM",
// "components": [{"type": "RichLabel", "text": "-"}]} and without a tag that field is left out.
// The "-" marks a label that nothing has written to.
std::string Labels(const std::vector<std::string>& names, const char* type, const char* tag = "") {
  std::string out;
  for (const std::string& name : names)
    out += R"(, {"name": ")" + name + (*tag ? R"(", "tag": ")" + std::string(tag) : std::string()) +
           R"(", "components": [{"type": ")" + type + R"(", "text": "-"}]})";
  return out;
}

// A missing object yields a text naming its path, so a comparison fails readably instead of
// crashing. An object that exists must have a Label; a RichLabel is found through it too.
std::string Text(Sim& sim, const std::string& path) {
  SceneObject* o = sim.Find(path);
  return o ? o->GetComponent<Label>()->text : "(no " + path + ")";
}

// The stored settings with the given language token.
void StoreLanguage(const std::string& token) {
  // Swaps the token inside the default settings, which must contain engLang: otherwise find gives
  // npos and replace throws. Tests call this before loading the scene, since the captions are
  // written once from the stored option.
  std::string settings = test::kDefaultSettings;
  settings.replace(settings.find("engLang"), 7, token);
  test::PutStoreFile("Settings.json", settings);
}

// --- the quest list

struct QuestCase {
  const char* scene;
  LanguageOption language;
  // How many labels tagged ITEM the scene gets; `expected` needs the same number of texts, as the
  // two lists are compared whole.
  int items;
  std::vector<std::string> expected;  // the labels' texts after a frame, in order
};

// The rows cover more than the texts: with four labels the fourth stays as it was, with two the
// third quest is dropped, and a scene without quests or a language value that is neither English
// nor Chinese leaves the labels alone.
TEST(DropDownLang, WritesTheLevelsQuestsIntoTheFirstThreeItemLabels) {
  const std::string unchanged = "-";
  for (const QuestCase& c : {
           QuestCase{
               "LevelOne",
               LanguageOption::English,
               4,
               {"Construct a treatment plant to remove sewage", "Build climate regulator to regulate climate",
                "Resist rats attracted by rainy days", unchanged}},
           QuestCase{"LevelTwo",
                     LanguageOption::Chinese,
                     2,
                     {"放置污水收集器清空场上的污水", "放置两台气候调节器调整当局的雨雾天气候"}},
           QuestCase{"LevelThree",
                     LanguageOption::English,
                     3,
                     {"Place sewage collector to clear all the sewage on the field.",
                      "Place two climate regulators to adjust the current rainy and foggy weather.",
                      "Defend against the attacks of enemies, and protect your base."}},
           QuestCase{"LevelFive",
                     LanguageOption::Chinese,
                     3,
                     {"建造三台气候调节器调节雪天气候", "建立热熔垃圾回收站点回收星际轨道上的垃圾",
                      "抵挡住想要侵占基地的外来生物，同样保护基地的血量"}},
           QuestCase{"LevelSix",
                     LanguageOption::English,
                     3,
                     {"Build three climate regulators to adjust the snowy weather conditions.",
                      "Clean up all the polluted spots on the field.",
                      "Hold off the last wave of aliens, and protect your base."}},
           QuestCase{"LevelSix",
                     LanguageOption::Chinese,
                     4,
                     {"建造三台气候调节器调节雪天气候", "清理场上所有的污染点",
                      "抵挡住外星生物最后一波进攻，同样保护基地的血量", unchanged}},
           QuestCase{"OpenScene", LanguageOption::English, 3, {unchanged, unchanged, unchanged}},
           QuestCase{"LevelOne", LanguageOption(7), 3, {unchanged, unchanged, unchanged}},
       }) {
    SCOPED_TRACE(testing::Message() << c.scene << " language " << int(c.language) << ", " << c.items
                                    << " items");
    Sim sim;
    std::vector<std::string> items;
    for (int i = 0; i < c.items; ++i) items.push_back("Item" + std::to_string(i));
    ASSERT_TRUE(sim.LoadJson(R"({"objects": [)" + kManagers +
                                 R"(, {"name": "Quests", "components": [{"type": "DropDownLang"}]})" +
                                 Labels(items, "RichLabel", "ITEM") + Labels({"Other"}, "RichLabel") + "]}",
                             c.scene));
    // Set after loading, when the manager exists, and before the frame that writes the list. The
    // quest list follows this live value, unlike the captions further down, which go by the stored
    // token.
    LanguageManager::Instance()->CurrentLanguage = c.language;
    sim.Frames(1);
    std::vector<std::string> texts;
    for (const std::string& item : items) texts.push_back(Text(sim, item));
    EXPECT_EQ(texts, c.expected);
    EXPECT_EQ(Text(sim, "Other"), unchanged) << "a label not tagged ITEM";

    // Every frame: a label changed by anyone is written again.
    if (c.items > 0 && c.expected[0] != unchanged) {
      sim.Find("Item0")->GetComponent<Label>()->text = "changed";
      sim.Frames(1);
      EXPECT_EQ(Text(sim, "Item0"), c.expected[0]);
    }
  }
}

// The middle label is tagged but is a plain Label. It still uses up index 1, so Item2 gets the
// third quest and not the second. No language is set, so the English texts rest on the one the
// managers start with.
TEST(DropDownLang, AnItemWithoutARichLabelKeepsItsPlaceAndIsSkipped) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [)" + kManagers +
                               R"(, {"name": "Quests", "components": [{"type": "DropDownLang"}]})" +
                               Labels({"Item0"}, "RichLabel", "ITEM") + Labels({"Item1"}, "Label", "ITEM") +
                               Labels({"Item2"}, "RichLabel", "ITEM") + "]}",
                           "LevelOne"));
  sim.Frames(1);
  EXPECT_EQ(Text(sim, "Item0"), "Construct a treatment plant to remove sewage");
  EXPECT_EQ(Text(sim, "Item1"), "-") << "a plain label is not a quest line";
  EXPECT_EQ(Text(sim, "Item2"), "Resist rats attracted by rainy days");
}

// The language manager translates the scenes' labels by the pair file, the quest labels among them; a
// pair that disagrees with the quest table has the two writing different texts into one label.
TEST(DropDownLang, EveryLevelsQuestsArePairedInTheLanguageFile) {
  LanguagePairs pairs = LanguagePairs::Parse(Assets(STORMWARD_ASSETS_DIR).LoadText("Language").value_or(""));
  // Stops here if no pairs were read, instead of failing at each of the 36 lookups below (6
  // scenes, 3 quests, 2 directions).
  ASSERT_FALSE(pairs.Pairs().empty());
  for (const char* scene : {"LevelOne", "LevelTwo", "LevelThree", "LevelFour", "LevelFive", "LevelSix"})
    for (int item = 0; item < 3; ++item) {
      SCOPED_TRACE(testing::Message() << scene << " quest " << item);
      const char* english = DropDownLang::QuestText(scene, item, false);
      const char* chinese = DropDownLang::QuestText(scene, item, true);
      ASSERT_NE(english, nullptr);
      ASSERT_NE(chinese, nullptr);
      // Both directions, since a text shared by two quests has one translation. Levels five and
      // six open with the same Chinese quest, so their English texts must be equal as well, or the
      // way back fails for one of them.
      EXPECT_EQ(pairs.Translate(true, english), chinese);
      EXPECT_EQ(pairs.Translate(false, chinese), english);
    }
}

// --- captions by the stored language option

struct CaptionCase {
  const char* scene;
  const char* token;  // stored language option
  // In the order in which the test reads its labels: Quest, Power, Weather, Now for the HUD, and
  // the order of `names` for the panels.
  std::vector<std::string> expected;
};

// Three captions depend on the stored token alone, while the fourth is also chosen by the scene.
// OpenScene has no weather word, so that label stays at "-" while the other three are still
// written.
TEST(PraseLang, WritesTheHudCaptionsChineseForTheStoredEnglishOption) {
  for (const CaptionCase& c : {
           CaptionCase{"LevelOne", "engLang", {"本局任务列表", "储能总量", "当前气候", "太阳雨"}},
           CaptionCase{"LevelTwo", "chnLang", {"Quests List", "Power", "Weather", "SunShower"}},
           CaptionCase{"LevelThree", "chnLang", {"Quests List", "Power", "Weather", "Foggy"}},
           CaptionCase{"LevelThree", "engLang", {"本局任务列表", "储能总量", "当前气候", "雨雾天"}},
           CaptionCase{"LevelSix", "engLang", {"本局任务列表", "储能总量", "当前气候", "暴雪天"}},
           CaptionCase{"LevelFour", "chnLang", {"Quests List", "Power", "Weather", "Snowy"}},
           CaptionCase{"OpenScene", "chnLang", {"Quests List", "Power", "Weather", "-"}},
       }) {
    SCOPED_TRACE(testing::Message() << c.scene << " " << c.token);
    Sim sim;
    StoreLanguage(c.token);
    ASSERT_TRUE(sim.LoadJson(R"({"objects": [)" + kManagers +
                                 R"(, {"name": "Hud", "components": [{"type": "PraseLang", "quest": "Quest",
                                     "power": "Power", "weather": "Weather", "now": "Now"}]})" +
                                 Labels({"Quest", "Power", "Weather", "Now"}, "RichLabel") + "]}",
                             c.scene));
    sim.Frames(1);
    std::vector<std::string> texts;
    for (const char* label : {"Quest", "Power", "Weather", "Now"}) texts.push_back(Text(sim, label));
    EXPECT_EQ(texts, c.expected);
  }
}

TEST(ParseLangTwo, WritesThePanelCaptionsChineseForTheStoredEnglishOption) {
  // These serve both as the component's field names and as the names of the label objects, so case
  // matters: Return and reTurn are two labels, with different Chinese captions but the same
  // English one.
  const std::vector<std::string> names = {"Succee", "Return", "reTurn", "Continue", "Pause", "Fail"};
  for (const CaptionCase& c : {
           CaptionCase{
               "LevelThree", "engLang", {"恭喜通关", "返回", "返回星球", "继续游戏", "暂停游戏", "任务失败"}},
           CaptionCase{
               "LevelThree", "chnLang", {"Succeed", "Return", "Return", "Continue", "Pause", "Failed"}},
       }) {
    SCOPED_TRACE(c.token);
    Sim sim;
    StoreLanguage(c.token);
    std::string fields;
    for (const std::string& name : names) fields += R"(, ")" + name + R"(": ")" + name + R"(")";
    ASSERT_TRUE(sim.LoadJson(R"({"objects": [)" + kManagers +
                                 R"(, {"name": "Panels", "components": [{"type": "ParseLangTwo")" + fields +
                                 "}]}" + Labels(names, "Label") + "]}",
                             c.scene));
    sim.Frames(1);
    std::vector<std::string> texts;
    for (const std::string& name : names) texts.push_back(Text(sim, name));
    EXPECT_EQ(texts, c.expected);
  }
}

// Four of the six fields stay unset, Fail among them; an unset one must not keep the others from
// being written.
TEST(ParseLangTwo, ALevelWithoutAFailPanelGetsTheOtherCaptions) {
  Sim sim;
  StoreLanguage("chnLang");
  ASSERT_TRUE(
      sim.LoadJson(R"({"objects": [)" + kManagers +
                       R"(, {"name": "Panels", "components": [{"type": "ParseLangTwo", "Succee": "Succee",
                                   "Pause": "Pause"}]})" +
                       Labels({"Succee", "Pause"}, "Label") + "]}",
                   "LevelOne"));
  sim.Frames(1);
  EXPECT_EQ(Text(sim, "Succee"), "Succeed");
  EXPECT_EQ(Text(sim, "Pause"), "Pause");
}

// --- the team's temperament

struct TemperCase {
  const char* component;
  // The stored number: 1 is gentle, 2 aggressive, and 0 leaves the label as it was.
  int team;
  LanguageOption language;
  const char* expected;
};

TEST(TemperamentWord, NamesTheStoredTeamInTheCurrentLanguage) {
  for (const TemperCase& c : {
           TemperCase{"TextChange", 2, LanguageOption::English, "Aggressive"},
           TemperCase{"TextChange", 1, LanguageOption::Chinese, "温和"},
           TemperCase{"ChangeText", 1, LanguageOption::English, "Gentle"},
           TemperCase{"ChangeText", 2, LanguageOption::Chinese, "激进"},
           TemperCase{"ChangeText", 0, LanguageOption::English, "-"},
           TemperCase{"TextChange", 0, LanguageOption::Chinese, "-"},
       }) {
    SCOPED_TRACE(testing::Message() << c.component << " team " << c.team << " language " << int(c.language));
    Sim sim;
    std::string progress = test::kDefaultLevelSettings;
    // The number is stored as a string. The 11 characters of "Angel":"0" are replaced, so team 2
    // gives "Angel":"2"; the default progress must contain that exact spelling, without spaces, or
    // replace throws.
    progress.replace(progress.find(R"("Angel":"0")"), 11, R"("Angel":")" + std::to_string(c.team) + R"(")");
    test::PutStoreFile("LevelSettings.json", progress);
    ASSERT_TRUE(sim.LoadJson(R"({"objects": [)" + kManagers + R"(, {"name": "Temper", "components": [
                                 {"type": "Label", "text": "-"}, {"type": ")" +
                                 c.component + R"("}]}]})",
                             "OpenScene"));
    LanguageManager::Instance()->CurrentLanguage = c.language;
    sim.Frames(1);
    EXPECT_EQ(Text(sim, "Temper"), c.expected);
    // Runs for the TextChange rows. The scene names no label for it, so `text` must have been
    // filled with the Label on the same object.
    if (auto* change = sim.Find("Temper")->GetComponent<TextChange>()) {
      EXPECT_EQ(change->num, c.team);
      EXPECT_EQ(change->text.Get(), sim.Find("Temper")->GetComponent<Label>());
    }
  }
}

// --- the banner

TEST(TextScrolling, BothTextsScrollLeftAtTheirSpeedAndJumpBackAfterOneGap) {
  // The gap is B's start less A's, 100 - 0 = 100. The scene sets no speed, so the test counts on a
  // default of 10 units a second. Both texts jump from x = -100 to x = 100: A gets there after 10
  // seconds, and B, which starts 100 further right, after 20.
  Sim sim;
  ASSERT_TRUE(
      sim.LoadJson(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Banner", "components": [{"type": "TextScrolling", "firstText": "Canvas/A", "secondText": "Canvas/B"}]},
      {"name": "A", "rect": {"position": [0, 500], "size": [300, 60]}, "components": [{"type": "Label", "text": "News"}]},
      {"name": "B", "rect": {"position": [100, 500], "size": [300, 60]}, "components": [{"type": "Label", "text": "More"}]}
    ]}]})"));
  auto x = [&](const char* name) {
    return sim.Find(std::string("Canvas/") + name)->GetComponent<UiRect>()->anchoredPosition.x;
  };
  const float frame = 10 * Sim::kFrameStep;  // one frame's travel at speed 10
  sim.Seconds(1);
  EXPECT_NEAR(x("A"), -10, 0.01f);
  EXPECT_NEAR(x("B"), 90, 0.01f);
  sim.Seconds(4);
  EXPECT_NEAR(x("A"), -50, 0.01f);
  EXPECT_NEAR(sim.Find("Canvas/A")->GetComponent<UiRect>()->anchoredPosition.y, 500, 1e-4f) << "left only";

  // A has travelled the gap (100) past its start: it goes to where B started and goes on from there.
  sim.Seconds(5.5f);
  // 10.5 seconds in total: A jumped at about 10 and has gone 5 units since, so it is near 95. The
  // extra frame and the tolerance of 1.5 frames allow for the jump falling a frame earlier or
  // later.
  EXPECT_NEAR(x("A"), 100 - 5 + frame, 1.5f * frame);
  EXPECT_NEAR(x("B"), -5, 0.01f);
  sim.Seconds(10);
  // 20.5 seconds in total: B jumped at about 20 and is near 95, while A has gone 100 further, from
  // 95 to near -5. The two have swapped places and are still 100 apart.
  EXPECT_NEAR(x("B"), 100 - 5 + frame, 1.5f * frame) << "B follows the same loop";
  EXPECT_NEAR(x("A"), -5 + frame, 1.5f * frame);
}

}  // namespace
}  // namespace sw
