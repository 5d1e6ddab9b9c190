// The title screen's stacked menus on the shipped scene, clicked as a player clicks them: the first start,
// the settings and developers pages and back, Continue, a new game asked and declined or confirmed,
// quitting, and a close of the last menu (which leaves it shown).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleEffect.h"
#include "game/menus/MainMenu.h"
#include "game/menus/NullMenu.h"
#include "game/menus/TitleController.h"
#include "game/persistence/PlayerCardFile.h"
#include "game/persistence/SaveManager.h"
#include "support/Sim.h"

namespace sw {
namespace {

// Boots the game to its title scene for each fixture test, clicks buttons by scene path and then
// compares the controller's menu stack, the objects that can be found, and what the save files,
// the preferences and the pending transition hold. The fixture owns the Sim and keeps a plain
// pointer to the TitleController found on TitleCanvas. Its helpers turn the stack and the save
// files into text, so one comparison covers both order and content. The CloudDrift and
// TitleMenuData tests need no title scene and load small JSON scenes into a Sim of their own.
class TitleMenus : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sim.Boot());
    ASSERT_EQ(sim->ActiveSceneName(), "TitleScene");
    title = sim.Find("TitleCanvas")->GetComponent<TitleController>();
    ASSERT_NE(title, nullptr);
  }

  // A file that cannot be read comes back as "<missing>", which keeps it apart from a file that
  // exists but is empty.
  std::string SaveFile(const char* name) {
    return Files::ReadText(Files::Join(Files::Join(sim.DataFolder(), "KTR"), name)).value_or("<missing>");
  }
  // A hidden page must not be found by Find, so any non-null result counts as shown.
  bool Shown(const char* path) { return sim.Find(path) != nullptr; }
  // The stack as the names of its menus' objects, bottom first.
  std::string Stack() {
    std::string names;
    // An open settings page gives "MainMenu SettingMenu". A null entry prints as "?" and fails the
    // comparison instead of crashing the test.
    for (auto& menu : title->menuStack)
      names += (names.empty() ? "" : " ") + (menu ? menu->Object().Name() : "?");
    return names;
  }
  // The stack alone does not prove what is on screen, so both backgrounds and the four other pages
  // are checked with it.
  void ExpectMainMenuAlone() {
    EXPECT_EQ(Stack(), "MainMenu");
    EXPECT_TRUE(Shown("TitleCanvas/MainMenu"));
    EXPECT_TRUE(Shown("TitleCanvas/MainBackground"));
    EXPECT_FALSE(Shown("TitleCanvas/SubBackground"));
    for (const char* page : {"NullMenu", "SettingMenu", "DeveloperMenu", "NewGameInfo"})
      EXPECT_FALSE(Shown(("TitleCanvas/" + std::string(page)).c_str())) << page;
  }

  Sim sim;
  // Points into the loaded scene. The Continue test leaves that scene and therefore uses neither
  // this pointer nor Stack().
  TitleController* title = nullptr;
};

TEST_F(TitleMenus, AFirstStartMakesBothFilesAndShowsTheMainMenuAloneWithTheTitleMusic) {
  EXPECT_NE(SaveFile("Settings.json"), "<missing>");
  EXPECT_NE(SaveFile("LevelSettings.json"), "<missing>");
  ExpectMainMenuAlone();
  EXPECT_TRUE(sim.Audio().IsPlaying("TitleScene"));
}

struct Page {
  const char* button;
  const char* page;
};

TEST_F(TitleMenus, APageOverTheSubBackgroundAndBackLeavesTheMainMenuAloneOnTheStack) {
  // Both pages run in one boot, so the second pass also proves that going back restored a state
  // from which a page can be opened again.
  for (Page p : {Page{"SettingsButton", "SettingMenu"}, Page{"DevelopersButton", "DeveloperMenu"}}) {
    SCOPED_TRACE(p.page);
    std::string page = std::string("TitleCanvas/") + p.page;
    ASSERT_TRUE(sim.Click(std::string("TitleCanvas/MainMenu/") + p.button));
    EXPECT_EQ(Stack(), std::string("MainMenu ") + p.page);
    EXPECT_TRUE(Shown(page.c_str()));
    EXPECT_FALSE(Shown("TitleCanvas/MainMenu"));
    EXPECT_TRUE(Shown("TitleCanvas/SubBackground"));
    EXPECT_FALSE(Shown("TitleCanvas/MainBackground"));

    ASSERT_TRUE(sim.Click(page + "/BackButton"));
    ExpectMainMenuAlone();
  }
}

TEST_F(TitleMenus, ContinueGoesToTheMapOnceTheIntroWasSeenAndToTheIntroBefore) {
  for (bool introEnd : {false, true}) {
    SCOPED_TRACE(introEnd);
    // Set in memory only, and after each reload of the title scene, so the click sees this value
    // whatever the reload read from the file.
    SaveManager::Instance()->IsIntroEnd = introEnd;
    ASSERT_TRUE(sim.Click("TitleCanvas/MainMenu/ContinueButton"));
    const char* target = introEnd ? "OpenScene" : "IntroScene";
    // The target is known right after the click, while the active scene changes only as simulated
    // time runs.
    EXPECT_EQ(sim->Transition().Target(), target);
    sim.Seconds(2);
    ASSERT_FALSE(sim->Transition().Busy());
    EXPECT_EQ(sim->ActiveSceneName(), target);
    // The next pass needs the ContinueButton again, and that exists only in the title scene.
    ASSERT_TRUE(sim.Load("TitleScene"));
    sim.Frames(2);
  }
}

TEST_F(TitleMenus, ANewGameDeclinedKeepsTheProgressAndConfirmedResetsItAndStartsTheIntro) {
  // Progress worth keeping: a won level, stars, a card file.
  auto* save = SaveManager::Instance();
  save->IsIntroEnd = save->IsLevelOneEnd = true;
  save->LevelOneStar = 3;
  save->SaveLevel();
  // The star total lives in the preferences and the cards in their own file, so SaveLevel covers
  // neither. A new game has to reset all three places.
  Preferences::SetInt(SaveManager::starsKey, 7);
  ASSERT_TRUE(Files::WriteTextAtomic(PlayerCardFile::Path(), "1,2,3\n"));
  const std::string progress = SaveFile("LevelSettings.json");

  ASSERT_TRUE(sim.Click("TitleCanvas/MainMenu/StartButton"));
  // StartButton only asks: it stacks NullMenu with the NewGameInfo text, and nothing is reset
  // until YesButton.
  EXPECT_EQ(Stack(), "MainMenu NullMenu");
  EXPECT_TRUE(Shown("TitleCanvas/NullMenu"));
  EXPECT_TRUE(Shown("TitleCanvas/NewGameInfo"));
  EXPECT_FALSE(Shown("TitleCanvas/MainMenu"));

  ASSERT_TRUE(sim.Click("TitleCanvas/NullMenu/NoButton"));
  ExpectMainMenuAlone();
  EXPECT_EQ(SaveFile("LevelSettings.json"), progress);
  EXPECT_EQ(Preferences::GetInt(SaveManager::starsKey), 7);
  EXPECT_TRUE(Files::IsFile(PlayerCardFile::Path()));
  EXPECT_TRUE(save->IsLevelOneEnd);
  EXPECT_FALSE(sim->Transition().Busy());

  const std::string settings = SaveFile("Settings.json");
  ASSERT_TRUE(sim.Click("TitleCanvas/MainMenu/StartButton"));
  ASSERT_TRUE(sim.Click("TitleCanvas/NullMenu/YesButton"));
  EXPECT_EQ(sim->Transition().Target(), "IntroScene");
  // The lower-case "false" marks the default text, since SaveLevel writes "False" with a capital.
  EXPECT_NE(SaveFile("LevelSettings.json")
                .find(R"("Intro":"false","Open":"false","LevelOne":"false","LevelOneStar":"0")"),
            std::string::npos)
      << SaveFile("LevelSettings.json");
  EXPECT_FALSE(save->IsLevelOneEnd);
  EXPECT_FALSE(save->IsIntroEnd);
  EXPECT_EQ(save->LevelOneStar, 0);
  // The fallback of -1 tells a stored zero from a key that was removed.
  EXPECT_EQ(Preferences::GetInt(SaveManager::starsKey, -1), 0);
  EXPECT_FALSE(Files::IsFile(PlayerCardFile::Path()));
  EXPECT_EQ(SaveFile("Settings.json"), settings) << "a new game keeps the settings";
}

TEST_F(TitleMenus, TheMainMenusBackQuits) {
  // Without this check a quit flag already set would let the test pass with a dead button.
  EXPECT_FALSE(Screen::QuitRequested());
  ASSERT_TRUE(sim.Click("TitleCanvas/MainMenu/QuitButton"));
  EXPECT_TRUE(Screen::QuitRequested());
}

TEST_F(TitleMenus, ClosingTheLastMenuLeavesItShownAndStacked) {
  sim.Log().Clear();
  // One menu is left, so both ways to close it must refuse: the controller's and the menu's own.
  title->CloseMenu();
  title->mainMenu->Close();
  sim.Frames(1);
  EXPECT_EQ(Stack(), "MainMenu");
  EXPECT_TRUE(Shown("TitleCanvas/MainMenu"));
  EXPECT_TRUE(sim.Log().Has(LogLevel::Warning, "last menu stays open"));

  // And a page closed from its own close keeps working afterwards.
  ASSERT_TRUE(sim.Click("TitleCanvas/MainMenu/StartButton"));
  // Called directly while the stack is "MainMenu NullMenu"; the refused closes above must not have
  // disturbed the later pop.
  title->nullMenu->OnBackPressed();
  EXPECT_EQ(Stack(), "MainMenu");
  EXPECT_TRUE(Shown("TitleCanvas/MainMenu"));
  EXPECT_FALSE(Shown("TitleCanvas/NullMenu"));
}

TEST_F(TitleMenus, TheTitleIsAliveRotorsTurnCloudsDriftAndRainFallsOverTheFactory) {
  auto rotation = [&](const char* rotor) {
    return sim.Find((std::string("TitleArt/") + rotor).c_str())->GetComponent<Animator>()->CurrentRotation();
  };
  auto x = [&](const char* cloud) {
    return sim.Find((std::string("TitleArt/") + cloud).c_str())->Position().x;
  };
  float big = rotation("RotorBig"), cloud = x("CloudNear");
  sim.Seconds(1);
  // A plain less-than holds only while neither value wraps within the second, as a cloud
  // re-entering on the right would.
  EXPECT_LT(rotation("RotorBig"), big) << "clockwise, as the player sees it";
  EXPECT_LT(x("CloudNear"), cloud) << "with the wind, to the left";
  auto* rain = sim.Find("TitleArt/Rain")->GetComponent<ParticleEffect>();
  // The lower bound keeps the loop below from passing on an effect with no particles.
  ASSERT_GT(rain->ParticleCount(), 50);
  for (int i = 0; i < rain->ParticleCount(); ++i)
    EXPECT_LT(rain->GetParticle(i).position.x, 0.5f) << "the factory side";
}

TEST(CloudDrift, ACloudThatLeavesOneSideComesBackAtTheOther) {
  struct Case {
    float speed, start, after;  // one second later
  };
  // The range from -12 to 12 is 24 wide. Speed -2 from -11 reaches -13, one past the edge, and
  // returns at -13 + 24 = 11. A start outside the range wraps too: 30 - 3 = 27, and 27 - 24 = 3.
  for (Case c : {Case{-2, -11, 11}, Case{2, 11, -11}, Case{-1, 0, -1}, Case{-3, 30, 3}}) {
    Sim sim;
    ASSERT_TRUE(sim.LoadJson(R"({"objects": [ {"name": "Cloud", "position": [)" + std::to_string(c.start) +
                             R"(, 2, 1], "components": [{"type": "CloudDrift", "speed": )" +
                             std::to_string(c.speed) + R"(, "from": -12, "to": 12}]} ]})"));
    sim.Seconds(1);
    EXPECT_NEAR(sim.Find("Cloud")->Position().x, c.after, 0.05f) << c.speed << " from " << c.start;
    EXPECT_EQ(sim.Find("Cloud")->Position().y, 2);
  }
}

TEST(TitleMenuData, AMenuWithoutATitleControllerAboveItSaysSoAndGoesOn) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [
    {"name": "Lost", "active": false, "components": [{"type": "MainMenu"}]} ]})"));
  // The object starts inactive, so it is looked up from the scene roots with FindPath instead of
  // sim.Find.
  auto* menu = World::FindPath("Lost", {&sim->SceneRoots()}, false)->GetComponent<MainMenu>();
  menu->Open();
  menu->Close();
  menu->OnSettingPressed();
  // It started inactive and is active now, so Open works without a controller and the Close after
  // it did not hide the menu.
  EXPECT_TRUE(menu->Object().ActiveSelf());
  EXPECT_TRUE(sim.Log().Has(LogLevel::Error, "\"Lost\" has no TitleController"));
}

}  // namespace
}  // namespace sw
