// Whole-game runs from the bootstrap scene, as the executable starts: the managers, the first-run save
// files, the title screen with its music, a click on its button, Escape. (A second run's untouched
// files are shown in tests/game/persistence/FirstRunTest.cpp.)
#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Label.h"
#include "game/language/LanguageManager.h"
#include "game/services/AudioManager.h"
#include "game/services/ManagersLoader.h"
#include "support/Sim.h"

namespace sw {
namespace {

std::string SaveFile(const Sim& sim, const char* name) {
  return Files::ReadText(Files::Join(Files::Join(sim.DataFolder(), "KTR"), name)).value_or("<missing>");
}

void Boot(Sim& sim) {
  ASSERT_TRUE(sim.Boot());
  ASSERT_EQ(sim->ActiveSceneName(), "TitleScene");
}

TEST(TitleScreen, BootsIntoTheTitleWithManagersSaveFilesAndMusic) {
  Sim sim;
  Boot(sim);
  EXPECT_TRUE(ManagersLoader::isInit);
  EXPECT_EQ(sim->KeptRoots().size(), 9u);
  EXPECT_NE(AudioManager::Instance(), nullptr);
  EXPECT_EQ(SaveFile(sim, "Settings.json"),
            R"({"ResoOpt":"highReso","SFXvalue":"0.5","BGMvalue":"0.5","LangOpt":"engLang"})");
  EXPECT_NE(SaveFile(sim, "LevelSettings.json"), "<missing>");
  EXPECT_EQ(Screen::Width(), 1920);
  EXPECT_TRUE(sim.Audio().IsPlaying("TitleScene"));
  EXPECT_FALSE(sim.Log().Has(LogLevel::Error, ""));

  // The stored "engLang" ends with Chinese on screen; the labels follow.
  EXPECT_EQ(LanguageManager::Instance()->CurrentLanguage, LanguageOption::Chinese);
  ASSERT_NE(sim.Find("TitleCanvas/MainMenu/StartButton/Text"), nullptr);
  EXPECT_EQ(sim.Find("TitleCanvas/MainMenu/StartButton/Text")->GetComponent<Label>()->text, "开始");
  SceneObject* decorations = sim.Find("TitleCanvas/MainBackground");
  ASSERT_NE(decorations, nullptr);
  EXPECT_TRUE(decorations->FindChild("TaglineCN")->ActiveSelf());
  EXPECT_FALSE(decorations->FindChild("TaglineEN")->ActiveSelf());
}

TEST(TitleScreen, TheStartButtonClicksAndAsksBeforeANewGame) {
  Sim sim;
  Boot(sim);
  int before = sim.Audio().PlayCount("Click");
  ASSERT_TRUE(sim.Click("TitleCanvas/MainMenu/StartButton"));
  EXPECT_EQ(sim.Audio().PlayCount("Click"), before + 1);
  EXPECT_TRUE(sim.Audio().Played("Select")) << "pointing at the button";
  EXPECT_TRUE(sim.Find("TitleCanvas/NullMenu")) << "the confirmation";
  EXPECT_TRUE(sim.Find("TitleCanvas/NewGameInfo"));
  EXPECT_FALSE(sim.Find("TitleCanvas/MainMenu"));
  // No button of the confirmation lies under the pointer, so nothing more is heard (scripts/window-check
  // listens for exactly the pointing and the click).
  int selects = sim.Audio().PlayCount("Select");
  sim.Frames(10);
  EXPECT_EQ(sim.Audio().PlayCount("Select"), selects);
}

TEST(TitleScreen, EscapeReloadsTheTitleOnceAndKeepsTheManagers) {
  Sim sim;
  Boot(sim);
  SceneObject* oldCanvas = sim.Find("TitleCanvas");
  sim.Key(Key::Escape);
  sim.Frames(3);
  sim.Key(Key::Escape);  // during the transition: nothing more
  sim.Seconds(1.5f);
  EXPECT_EQ(sim->ActiveSceneName(), "TitleScene");
  EXPECT_NE(sim.Find("TitleCanvas"), oldCanvas);
  EXPECT_EQ(sim->KeptRoots().size(), 9u);
  EXPECT_FALSE(sim->Transition().Busy());
}

}  // namespace
}  // namespace sw
