// The whole game played as a person plays it, from a fresh data folder and through clicks and taps only:
// the title, a new game, the opening story, the world map and its dialog, the guided preparation of level
// one, then each level from its preparation scene to its success panel by the level's plan (the same one
// the balance test plays), a buff bought in the skill tree, the language switched to Chinese in the
// settings page halfway and back through the title's switch (the cards following), the closing story and
// the title again. Afterwards the files hold every end flag and the stars add up, and a second run on the
// same folder continues where this one stopped.
//
// With STORMWARD_SCREENS=<folder> the run also draws into a picture in memory now and then and saves each
// of the game's scenes at a moment that shows what it is for (<folder>/<scene>-<en|zh>.png, both languages by
// running twice with STORMWARD_SCREENS_LANGUAGE=zh; the two scenes the way does not pass are loaded at the
// end): that is how docs/screens is made (scripts/screens).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "engine/ui/Label.h"
#include "game/cards/CardDisplay.h"
#include "game/language/LanguageManager.h"
#include "game/levels/LevelSelection.h"
#include "game/persistence/SaveManager.h"
#include "support/Player.h"
#include "support/Sim.h"
#include "support/TempDataFolder.h"
#include "tests/game/persistence/StoreFiles.h"

namespace sw {
namespace {

const char* const kLevels[] = {"LevelOne", "LevelTwo", "LevelThree", "LevelFour", "LevelFive", "LevelSix"};
const char* const kNodes[] = {"One", "Two", "Three", "Four", "Five", "Six", "Seven"};

class WholeGame : public testing::Test {
 protected:
  void SetUp() override {
    if (const char* folder = std::getenv("STORMWARD_SCREENS")) {
      screens = folder;
      const char* language = std::getenv("STORMWARD_SCREENS_LANGUAGE");
      suffix = language && std::string(language) == "zh" ? "zh" : "en";
    }
  }

  // The game as the executable starts it, on `folder`.
  void Start(Sim& sim) { ASSERT_TRUE(sim.Boot()); }
  // A picture of the scene after `settle` seconds more of play (a story line typed out...). Only these
  // frames are drawn into a picture in memory (drawing every frame of the game would take long); the
  // first of them rasterises whatever is shown.
  void Shot(Sim& sim, const std::string& name, float settle = 0) {
    if (screens.empty()) return;
    SdlRenderBackend* screen = sim.DrawOffscreen();
    ASSERT_NE(screen, nullptr);
    sim.Seconds(settle);
    sim.Frames(3);
    EXPECT_TRUE(screen->SavePng(Files::Join(screens, name + "-" + suffix + ".png"), 640));
    // In English also on a 20:9 phone and a 4:3 tablet, then back to 16:9.
    struct Shape {
      int width, height;
      const char* name;
    };
    for (Shape shape : {Shape{2400, 1080, "20x9"}, Shape{2048, 1536, "4x3"}}) {
      if (suffix != "en") break;
      sim.SetScreenSize(shape.width, shape.height);
      SdlRenderBackend* other = sim.DrawOffscreen();
      ASSERT_NE(other, nullptr);
      sim.Frames(3);
      EXPECT_TRUE(other->SavePng(Files::Join(screens, name + "-en-" + shape.name + ".png"), 640));
    }
    sim.SetScreenSize(1920, 1080);
    sim->Get<RenderSystem>().SetBackend(nullptr);  // back to drawing nothing
  }

  // Taps the middle of the screen `times` times, two frames apart (a story page: each line takes two).
  static void Taps(Sim& sim, int times) {
    for (int i = 0; i < times; ++i) sim.TapScreen({960, 400});
  }

  // The settings page of the title, its language row, and back to the main menu.
  static void ChooseLanguage(Sim& sim, const char* button) {
    ASSERT_TRUE(sim.Click("TitleCanvas/MainMenu/SettingsButton"));
    ASSERT_TRUE(sim.Click(std::string("TitleCanvas/SettingMenu/LangSetting/") + button));
    ASSERT_TRUE(sim.Click("TitleCanvas/SettingMenu/BackButton"));
  }

  static std::string LabelText(Sim& sim, const std::string& path) {
    SceneObject* o = sim.Find(path);
    Label* label = o ? o->GetComponentInChildren<Label>(true) : nullptr;
    return label ? label->text : "<no label at " + path + ">";
  }

  // From the world map into level `index` and through it to its success panel and on.
  void PlayLevel(Sim& sim, Player& player, int index);

  TempDataFolder folder;
  std::string screens, suffix = "en";
};

void WholeGame::PlayLevel(Sim& sim, Player& player, int index) {
  const std::string level = kLevels[index];
  ASSERT_TRUE(sim.Click(std::string("MapCanvas/Map/") + kNodes[index] + "/Icon")) << level;
  ASSERT_TRUE(player.ArriveAt("BE" + level));
  sim.Frames(2);
  if (index == 0) {
    // The guided preparation: the first dialog, a team, the free pack, a deck of three.
    ASSERT_TRUE(player.ClickThroughDialog("Canvas/DialogBox", "Canvas/TeamSelect"));
    Shot(sim, "BELevelOne");
    ASSERT_TRUE(sim.Click("Canvas/TeamSelect/Angel"));
    ASSERT_TRUE(sim.Click("Canvas/TeamSelect/AngelConfirm/Dialog/Confirm"));
    sim.Frames(3);
    ASSERT_TRUE(player.ClickThroughDialog("Canvas/DialogBox", "Canvas/CardSystem"));
    ASSERT_TRUE(sim.Click("Canvas/CardSystem/Open"));
    sim.Frames(2);
    ASSERT_TRUE(sim.Click("Canvas/CardSystem/Keep"));
    sim.Frames(4);
  } else {
    Shot(sim, "BE" + level);
  }
  // The cards read in the language shown, whichever language they were first loaded in.
  const bool chinese = LanguageManager::Instance()->CurrentLanguage == LanguageOption::Chinese;
  for (SceneObject* view : sim.Find("Canvas/DeckChoice/Library")->Children()) {
    const std::string name = view->GetComponent<CardDisplay>()->cardName->text;
    EXPECT_EQ(std::any_of(name.begin(), name.end(), [](char c) { return c & 0x80; }), chinese)
        << level << ": " << name;
  }
  // The deck editor: the deck kept from the visit before, or the first three cards of the library.
  for (int i = 0; i < 3 && player.Children("Canvas/DeckChoice/Deck") < 3; ++i) {
    ASSERT_TRUE(sim.Click("Canvas/DeckChoice/Library/CardView"));
    sim.Frames(2);
  }
  ASSERT_TRUE(sim.Click("Canvas/DeckChoice/Confirm"));
  ASSERT_TRUE(player.ArriveAt(level)) << level;

  for (int i = 0; i < 60 && player.Shown("IntroCanvas/IntroPanel"); ++i) {
    ASSERT_TRUE(sim.Click("IntroCanvas/IntroPanel"));
    sim.Frames(2);
  }
  ASSERT_FALSE(player.Shown("IntroCanvas/IntroPanel")) << level << ": the introduction hands over";
  ASSERT_TRUE(player.SetSpeed("Fast"));
  std::string problem;
  const Json plan = Player::ReadPlan(level);
  // The battle's picture a few seconds after the last building stands.
  ASSERT_TRUE(player.PlayPlan(plan, problem, [&] { Shot(sim, level, 3); })) << level << ": " << problem;
  sim.Frames(150);  // the stars fill first, then the way on shows
  ASSERT_TRUE(sim.Click("ResultCanvas/SuccessPanel/Box/Return"));
}

TEST_F(WholeGame, FromTheTitleThroughEveryLevelToTheEndAndOnInASecondRun) {
  {
    Sim sim({.dataFolder = folder.Path()});
    Player player(sim);
    Start(sim);
    if (HasFatalFailure()) return;
    ASSERT_EQ(sim->ActiveSceneName(), "TitleScene");
    ChooseLanguage(sim, suffix == "zh" ? "ChineseButton" : "EnglishButton");
    Shot(sim, "TitleScene");

    ASSERT_TRUE(sim.Click("TitleCanvas/MainMenu/StartButton"));
    ASSERT_TRUE(sim.Click("TitleCanvas/NullMenu/YesButton"));
    ASSERT_TRUE(player.ArriveAt("IntroScene"));
    Taps(sim, 2 * 2 + 4);
    Shot(sim, "IntroScene", 4);
    Taps(sim, 6);
    ASSERT_TRUE(player.ArriveAt("OpenScene", 10));
    Taps(sim, 2 * 4);
    sim.Frames(3);
    ASSERT_TRUE(player.Shown("MapCanvas/Map/One/Icon")) << "the map's opening dialog is over";

    for (int index = 0; index < 6; ++index) {
      PlayLevel(sim, player, index);
      if (HasFatalFailure()) return;
      if (index == 5) break;
      ASSERT_TRUE(player.ArriveAt("OpenScene"));
      sim.Frames(3);
      const auto* next =
          sim.Find(std::string("MapCanvas/Map/") + kNodes[index + 1])->GetComponent<LevelSelection>();
      ASSERT_TRUE(next->isUnlocked) << kLevels[index + 1] << " opens after " << kLevels[index];
      if (index == 0) Shot(sim, "OpenScene");

      if (index == 1) {
        // Six stars: the first Angel buff, for four.
        ASSERT_EQ(Preferences::GetInt(SaveManager::starsKey, -1), 6);
        ASSERT_TRUE(sim.Click("TopCanvas/Whole/SkillTree"));
        ASSERT_TRUE(sim.Click("TopCanvas/SkillTree/Panel/Angel/One"));
        ASSERT_TRUE(sim.Click("TopCanvas/SkillTree/Panel/Angel/Buy/Low"));
        EXPECT_TRUE(SaveManager::Instance()->isBuffOne);
        EXPECT_EQ(Preferences::GetInt(SaveManager::starsKey, -1), 2);
        ASSERT_TRUE(sim.Click("TopCanvas/SkillTree/Panel/Close"));
      }
      if (index == 2 || index == 3) {
        // Halfway the player reads the game in Chinese for a level, then goes back.
        const bool toChinese = suffix == "zh" ? index == 3 : index == 2;
        ASSERT_TRUE(sim.Click("TopCanvas/Whole/Title"));
        ASSERT_TRUE(player.ArriveAt("TitleScene"));
        if (index == 2) {
          ChooseLanguage(sim, toChinese ? "ChineseButton" : "EnglishButton");
        } else {  // back through the main menu's own switch
          ASSERT_TRUE(sim.Click(std::string("TitleCanvas/MainMenu/LanguageSwitch/") +
                                (toChinese ? "Chinese" : "English")));
          sim.Frames(2);
        }
        EXPECT_EQ(LabelText(sim, "TitleCanvas/MainMenu/StartButton"), toChinese ? "开始" : "Start");
        ASSERT_TRUE(sim.Click("TitleCanvas/MainMenu/ContinueButton"));
        ASSERT_TRUE(player.ArriveAt("OpenScene"));
        sim.Frames(3);
      }
    }
    ASSERT_TRUE(player.ArriveAt("EndScene"));
    Taps(sim, 2 * 2 + 2);
    Shot(sim, "EndScene", 4);
    Taps(sim, 2 * 2);
    ASSERT_TRUE(player.ArriveAt("TitleScene", 10)) << "the closing story ends at the title";

    const std::string progress = test::StoreFileBytes("LevelSettings.json");
    for (const char* flag :
         {R"("LevelOne":"True")", R"("LevelTwo":"True")", R"("isLevelThreeEnd":"True")",
          R"("isLevelFourEnd":"True")", R"("isLevelFiveEnd":"True")", R"("isLevelSixEnd":"True")",
          R"("LevelOneStar":"3")", R"("LevelTwoStar":"3")", R"("isBuffOne":"True")"})
      EXPECT_NE(progress.find(flag), std::string::npos) << flag << " in " << progress;
    EXPECT_EQ(Preferences::GetInt(SaveManager::starsKey, -1), 6 * 3 - 4) << "three per level, four spent";

    // The two scenes this way does not pass: the deck editor of a repeat visit, and the story page.
    if (!screens.empty())
      for (const char* scene : {"BBLevelOne", "IntroTwoScene"}) {
        ASSERT_TRUE(sim.Load(scene));
        sim.Seconds(1);
        Shot(sim, scene);
      }
  }

  // A second run on the same folder continues on the map with every node as it was.
  Sim again({.dataFolder = folder.Path()});
  Player player(again);
  ASSERT_TRUE(again.Boot());
  ASSERT_TRUE(again.Click("TitleCanvas/MainMenu/ContinueButton"));
  ASSERT_TRUE(player.ArriveAt("OpenScene"));
  again.Frames(3);
  for (const char* node : kNodes) {
    const auto* selection = again.Find(std::string("MapCanvas/Map/") + node)->GetComponent<LevelSelection>();
    EXPECT_TRUE(selection->isUnlocked) << node;
  }
  for (int star = 1; star <= 3; ++star)
    EXPECT_TRUE(player.Shown("MapCanvas/Map/Six/Star" + std::to_string(star)));
  EXPECT_EQ(Preferences::GetInt(SaveManager::starsKey, -1), 14);
}

}  // namespace
}  // namespace sw
