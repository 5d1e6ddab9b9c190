// A phone call in the middle of level one, through SDL's events as the platform reads them: the level
// pauses as its pause button would and the player comes back to its pause panel, with the clock where it
// was and the music back; every save is written on the way out; a scene without a pause button only
// stops its clock.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/sdl/SdlEvents.h"
#include "game/cards/PlayerCards.h"
#include "game/persistence/PlayerCardFile.h"
#include "game/persistence/SaveManager.h"
#include "support/Sim.h"
#include "tests/game/persistence/StoreFiles.h"

namespace sw {
namespace {

void Push(World& world, Uint32 type) {
  static const bool queue = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
  ASSERT_TRUE(queue) << SDL_GetError();
  SDL_Event e{};
  e.type = type;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  while (SDL_PollEvent(&e)) SdlEvents::Feed(e, world);
}

std::filesystem::file_time_type Written(const std::string& path) { return std::filesystem::last_write_time(path); }

class Background : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sim.Boot());  // the title starts the save system
    ASSERT_TRUE(sim.Load("LevelOne"));
    sim.Frames(2);
    sim.TapScreen({960, 540}, 1);  // the introduction's hand-over: the level clock runs
    sim.Frames(30);
  }
  bool Shown(const char* path) {
    SceneObject* o = sim.Find(path);
    return o && o->ActiveInHierarchy();
  }
  Sim sim;
};

TEST_F(Background, ALevelPausesAwayAndThePlayerComesBackToItsPausePanelWithTheClockWhereItWas) {
  ASSERT_TRUE(Shown("PauseCanvas/PauseButton"));
  ASSERT_FALSE(Shown("PauseCanvas/PausePanel"));
  ASSERT_TRUE(sim.Audio().IsPlaying("LevelOneScene"));
  const int clicks = sim.Audio().PlayCount("UISelect");
  const float gameTime = sim->time.time;

  Push(sim.GetWorld(), SDL_APP_WILLENTERBACKGROUND);
  EXPECT_EQ(sim->time.timeScale, 0);
  EXPECT_TRUE(Shown("PauseCanvas/PausePanel"));
  EXPECT_FALSE(Shown("HUD"));
  EXPECT_EQ(sim.Audio().PlayCount("UISelect"), clicks) << "no click sound for a pause nobody pressed";
  EXPECT_TRUE(sim.Audio().Suspended());

  Push(sim.GetWorld(), SDL_APP_DIDENTERFOREGROUND);
  sim->Frame(600.0f);  // ten minutes on the phone
  sim.Frames(10);
  EXPECT_EQ(sim->time.time, gameTime);
  EXPECT_TRUE(Shown("PauseCanvas/PausePanel"));
  EXPECT_FALSE(sim.Audio().Suspended());
  EXPECT_TRUE(sim.Audio().IsPlaying("LevelOneScene")) << "the music comes back";

  ASSERT_TRUE(sim.Click("PauseCanvas/PausePanel/Box/Continue"));
  EXPECT_EQ(sim->time.timeScale, 1);
  EXPECT_TRUE(Shown("HUD"));
  sim.Seconds(1);
  EXPECT_NEAR(sim->time.time - gameTime, 1.0f, 0.05f) << "and the level goes on";
}

TEST_F(Background, AlreadyPausedOrWithItsButtonHiddenALevelOnlyStopsItsClock) {
  ASSERT_TRUE(sim.Click("PauseCanvas/PauseButton"));
  ASSERT_TRUE(sim.Click("PauseCanvas/PausePanel/Box/Fast"));
  Push(sim.GetWorld(), SDL_APP_WILLENTERBACKGROUND);
  Push(sim.GetWorld(), SDL_APP_DIDENTERFOREGROUND);
  ASSERT_TRUE(sim.Click("PauseCanvas/PausePanel/Box/Continue"));
  EXPECT_EQ(sim->time.timeScale, 2) << "the speed the player chose before survives";

  sim.Find("PauseCanvas/PauseButton")->SetActive(false);  // as with a level's result shown
  Push(sim.GetWorld(), SDL_APP_WILLENTERBACKGROUND);
  EXPECT_FALSE(Shown("PauseCanvas/PausePanel"));
  const float gameTime = sim->time.time;
  sim->Frame(30.0f);
  Push(sim.GetWorld(), SDL_APP_DIDENTERFOREGROUND);
  sim->Frame(30.0f);
  EXPECT_NEAR(sim->time.time - gameTime, 2 * AppLifecycle::kReturnStep, 1e-4f);
  sim->time.timeScale = 1;
}

TEST_F(Background, EverySaveIsWrittenOnTheWayOutAndAtTheEnd) {
  SaveManager* save = SaveManager::Instance();
  ASSERT_TRUE(save && save->Started());
  const std::string store = Files::Join(sim.DataFolder(), "KTR");
  const std::string settings = Files::Join(store, "Settings.json"), level = Files::Join(store, "LevelSettings.json");
  const std::string prefs = Preferences::FilePath(), cards = PlayerCardFile::Path();
  // The settings page chose Chinese (the manager's flags follow the file only at its next full load).
  save->SaveSettingsTwo({"lowReso", "0.25", "0.75", "chnLang"});
  ASSERT_TRUE(PlayerCards::Write(cards, PlayerCards::CardLine(3, "2", CardState::Deck)));
  Preferences::SetInt(SaveManager::starsKey, 7);
  // Writes that were lost: a star the manager holds that never reached its file, a preferences file gone.
  save->LevelOneStar = 3;
  std::filesystem::remove(prefs);
  const std::string cardBytes = *Files::ReadText(cards);
  const auto settingsAt = Written(settings), cardsAt = Written(cards);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));

  Push(sim.GetWorld(), SDL_APP_WILLENTERBACKGROUND);
  EXPECT_NE(Files::ReadText(level)->find(R"("LevelOneStar":"3")"), std::string::npos) << *Files::ReadText(level);
  ASSERT_TRUE(Files::IsFile(prefs));
  EXPECT_NE(Files::ReadText(prefs)->find(R"("Stars":7)"), std::string::npos) << *Files::ReadText(prefs);
  EXPECT_GT(Written(settings), settingsAt);
  const std::string settingsText = *Files::ReadText(settings);
  for (const char* kept : {R"("lowReso")", R"("0.25")", R"("0.75")", R"("chnLang")"})
    EXPECT_NE(settingsText.find(kept), std::string::npos) << "the settings in force are kept: " << settingsText;
  EXPECT_GT(Written(cards), cardsAt);
  EXPECT_EQ(*Files::ReadText(cards), cardBytes);
  EXPECT_TRUE(sim.Log().Has("Saving on leaving: 4 files written"));

  Push(sim.GetWorld(), SDL_APP_DIDENTERFOREGROUND);
  save->LevelOneStar = 2;
  Push(sim.GetWorld(), SDL_APP_TERMINATING);
  EXPECT_NE(Files::ReadText(level)->find(R"("LevelOneStar":"2")"), std::string::npos) << "the end saves too";
}

TEST(BackgroundSaves, NothingIsWrittenBeforeTheSaveSystemStartedOrOverADamagedStore) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [{"name": "Managers", "components": [{"type": "SaveManager"}]}]})"));
  test::PutStoreFile("LevelSettings.json", R"({"LevelOneStar":"3"})");
  Push(sim.GetWorld(), SDL_APP_WILLENTERBACKGROUND);
  EXPECT_EQ(test::StoreFileBytes("LevelSettings.json"), R"({"LevelOneStar":"3"})") << "defaults write nothing";
  EXPECT_TRUE(sim.Log().Has("the save system has not started"));
  Push(sim.GetWorld(), SDL_APP_DIDENTERFOREGROUND);

  SaveManager::Instance()->Init();
  test::PutStoreFile("LevelSettings.json", "{damaged");
  Push(sim.GetWorld(), SDL_APP_WILLENTERBACKGROUND);
  EXPECT_EQ(test::StoreFileBytes("LevelSettings.json"), "{damaged");
  EXPECT_TRUE(sim.Log().Has("LevelSettings.json is damaged and left as it is"));
}

}  // namespace
}  // namespace sw
