// Every dialog the game ships (each file of assets/data/dialogs, so later ones are checked too): both
// languages line for line, no empty line, and at least the lines that its scene's click rules count on.
// Too few lines there and a phone, which has no secondary button to skip a dialog, gets stuck: the
// level never hands over, the story never ends. The same holds for a level four to six whose controller
// is not where the dialog player looks for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Assets.h"
#include "game/language/DialogContent.h"
#include "support/Sim.h"

namespace sw {
namespace {

struct Minimum {
  const char* pattern;  // a content's name; one '*' stands for any text
  size_t lines;
};

// What each scene's rules need: the preparation switches its picture at the fourth line and needs a
// second line to show its card; the story scenes end on fixed lines.
constexpr Minimum kMinimums[] = {
    {"BELevelOneIntro", 3}, {"BELevelOneOther", 2}, {"Level*Intro", 1},  {"IntroSceneBefore", 2},
    {"IntroSceneMain", 5},  {"EndSceneBefore", 2},  {"EndSceneMain", 3}, {"OpenSceneIntro", 1},
};

bool Matches(std::string_view pattern, std::string_view name) {
  size_t star = pattern.find('*');
  if (star == std::string_view::npos) return pattern == name;
  std::string_view head = pattern.substr(0, star), tail = pattern.substr(star + 1);
  return name.size() >= head.size() + tail.size() && name.starts_with(head) && name.ends_with(tail);
}

size_t MinimumLines(const std::string& name) {
  size_t lines = 1;  // a dialog of no lines ends before it is seen
  for (const Minimum& m : kMinimums)
    if (Matches(m.pattern, name)) lines = std::max(lines, m.lines);
  return lines;
}

bool Blank(const std::string& line) {
  return std::all_of(line.begin(), line.end(), [](unsigned char c) { return std::isspace(c); });
}

std::vector<std::string> ShippedDialogs() {
  std::vector<std::string> names;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(STORMWARD_ASSETS_DIR) + "/data/dialogs"))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(DialogContents, TheNamePatternsMatchAsTheTableMeans) {
  EXPECT_TRUE(Matches("Level*Intro", "LevelOneIntro"));
  EXPECT_TRUE(Matches("Level*Intro", "LevelSixIntro"));
  EXPECT_FALSE(Matches("Level*Intro", "BELevelOneIntro"));
  EXPECT_FALSE(Matches("Level*Intro", "LevelOneOutro"));
  EXPECT_EQ(MinimumLines("IntroSceneMain"), 5u);
  EXPECT_EQ(MinimumLines("SomethingNew"), 1u);
}

TEST(DialogContents, EveryShippedDialogHasBothLanguagesLineForLineAndEnoughLines) {
  const std::vector<std::string> names = ShippedDialogs();
  for (const char* expected : {"LevelOneIntro", "BELevelOneIntro", "BELevelOneOther"})
    EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected << " is missing";

  Sim sim;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    auto content = sim->GetAssets().Load<DialogContent>("dialogs/" + name, sim.GetWorld());
    ASSERT_NE(content, nullptr) << "does not load as a DialogContent";
    EXPECT_EQ(content->CNdialogList.size(), content->ENdialogList.size())
        << "the advance test counts the Chinese lines in both languages";
    EXPECT_GE(content->CNdialogList.size(), MinimumLines(name));
    for (const auto* list : {&content->CNdialogList, &content->ENdialogList})
      for (size_t i = 0; i < list->size(); ++i)
        EXPECT_FALSE(Blank((*list)[i]))
            << (list == &content->CNdialogList ? "Chinese" : "English") << " line " << i;
  }
}

// Levels four to six are known to the dialog player by their controller on the object named
// "BackgroundCanvas"; anywhere else their introduction never advances.
void CheckLevelControllers(const Json& object, const std::string& scene, int& found) {
  if (!object.is_object()) return;
  if (auto components = object.find("components"); components != object.end() && components->is_array())
    for (const Json& component : *components) {
      std::string type = component.value("type", "");
      if (type != "LevelFourController" && type != "LevelFiveController" && type != "LevelSixController")
        continue;
      ++found;
      EXPECT_EQ(object.value("name", ""), "BackgroundCanvas") << scene << ": the " << type;
    }
  if (auto children = object.find("children"); children != object.end() && children->is_array())
    for (const Json& child : *children) CheckLevelControllers(child, scene, found);
}

TEST(DialogContents, LevelsFourToSixKeepTheirControllerOnTheBackgroundCanvas) {
  Assets assets(STORMWARD_ASSETS_DIR);
  int scenes = 0, found = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(STORMWARD_ASSETS_DIR) + "/scenes")) {
    if (entry.path().extension() != ".json") continue;
    const std::string file = "scenes/" + entry.path().filename().string();
    Json scene = Assets::ParseJson(assets.ReadFile(file).value_or("{}"), file);
    ++scenes;
    for (const Json& object : scene.value("objects", Json::array()))
      CheckLevelControllers(object, file, found);
  }
  EXPECT_GT(scenes, 0);
  RecordProperty("levelControllersChecked", found);
}

}  // namespace
}  // namespace sw
