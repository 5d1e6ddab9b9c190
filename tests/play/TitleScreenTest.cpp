// Whole-game runs from the bootstrap scene, as the executable starts: the managers, the first-run save
// files, the title screen with its music, a click on its button, Escape. (A second run's untouched
// files are shown in tests/game/persistence/FirstRunTest.cpp.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/platform/Files.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "game/language/LanguageManager.h"
#include "game/menus/ButtonEvent.h"
#include "game/menus/SettingBtnCust.h"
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

// The title drawn by the SDL renderer into memory: every menu label stands out from the face behind it in
// each colour its ButtonEvent gives it, and pictures of each page in both languages for looking at
// (in the run's data folder, and in the folder $STORMWARD_TITLE_SHOTS when that is set).
class TitleOnScreen : public testing::Test {
 protected:
  void SetUp() override {
    screen = sim.DrawOffscreen();
    ASSERT_NE(screen, nullptr);
    Boot(sim);
    Away();
  }

  Color Pixel(int x, int y) {
    SDL_Surface* s = screen->Surface();
    SDL_LockSurface(s);
    Uint32 p = 0;
    std::memcpy(&p, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                s->format->BytesPerPixel);
    SDL_UnlockSurface(s);
    Uint8 r, g, b, a;
    SDL_GetRGBA(p, s->format, &r, &g, &b, &a);
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
  }
  // The worst contrast of the label's colour with the face beside and between its letters' row: points
  // left and right of the text, at the height of its middle and lower part.
  float LabelContrast(const char* button) {
    SceneObject* o = sim.Find(button);
    EXPECT_NE(o, nullptr) << button;
    if (!o) return 0;
    Color label = o->GetComponentInChildren<Label>()->DrawnColor();
    Rect r = UiRect::ScreenRectOf(*o);
    float worst = 21;
    for (float fx : {0.1f, 0.9f})
      for (float fy : {0.5f, 0.65f})
        worst = std::min(worst,
                         ButtonEvent::ContrastRatio(label, Pixel(int(r.x + r.w * fx), int(r.y + r.h * fy))));
    return worst;
  }
  void Away() {
    sim.GetInput().MoveMouse({4, 4});
    sim.Frames(15);  // past the buttons' tint fade
  }
  void PointAt(const char* path) {
    Rect r = UiRect::ScreenRectOf(*sim.Find(path));
    sim.GetInput().MoveMouse({r.x + r.w / 2, r.y + r.h / 2});
    sim.Frames(15);
  }
  void Shot(const std::string& name) {
    sim.Frames(2);
    EXPECT_TRUE(screen->SavePng(Files::Join(sim.DataFolder(), name + ".png")));
    if (const char* folder = std::getenv("STORMWARD_TITLE_SHOTS")) {
      EXPECT_TRUE(screen->SavePng(Files::Join(folder, name + ".png")));
    }
  }
  Color LabelColor(const char* button) { return sim.Find(button)->GetComponentInChildren<Label>()->color; }

  Sim sim;
  SdlRenderBackend* screen = nullptr;
};

TEST_F(TitleOnScreen, EveryMenuLabelReadsAtThreeToOneInEachOfItsColours) {
  const char* kStart = "TitleCanvas/MainMenu/StartButton";
  const char* kContinue = "TitleCanvas/MainMenu/ContinueButton";
  const char* kSettings = "TitleCanvas/MainMenu/SettingsButton";
  EXPECT_EQ(LabelColor(kStart), ButtonEvent::kBlack);
  EXPECT_GE(LabelContrast(kStart), 3.0f) << "black, at rest";
  Shot("title-zh");

  PointAt(kContinue);
  EXPECT_EQ(LabelColor(kContinue), ButtonEvent::kBlue);
  EXPECT_GE(LabelContrast(kContinue), 3.0f) << "blue, under the pointer";
  sim.GetInput().PressMouse(0);
  sim.Frames(15);
  EXPECT_GE(LabelContrast(kContinue), 3.0f) << "blue, pressed";
  // Released away from the button: a click would leave the title for the story.
  Away();
  sim.GetInput().ReleaseMouse(0);
  sim.Frames(1);
  ASSERT_EQ(sim->ActiveSceneName(), "TitleScene");
  sim.Find(kContinue)->GetComponent<ButtonEvent>()->OnMouseClick();
  sim.Frames(15);
  EXPECT_EQ(LabelColor(kContinue), ButtonEvent::kLightBlue);
  EXPECT_GE(LabelContrast(kContinue), 3.0f) << "after the click";
  // The click's colour with the pointer on the button (it lasts a frame there before the cover comes).
  PointAt(kContinue);
  sim.Find(kContinue)->GetComponent<ButtonEvent>()->OnMouseClick();
  sim.Frames(15);
  EXPECT_GE(LabelContrast(kContinue), 3.0f) << "light blue, under the pointer";
  Away();

  // The settings page: chosen options show their face, the others only their label on the panel.
  ASSERT_TRUE(sim.Click(kSettings));
  Away();
  for (const char* option : {"ResoSetting/HighButton", "ResoSetting/LowButton", "LangSetting/ChineseButton",
                             "LangSetting/EnglishButton"}) {
    std::string path = std::string("TitleCanvas/SettingMenu/") + option;
    EXPECT_GE(LabelContrast(path.c_str()), 3.0f) << option;
  }
  EXPECT_GE(LabelContrast("TitleCanvas/SettingMenu/BackButton"), 3.0f);
  Shot("settings-zh");
  PointAt("TitleCanvas/SettingMenu/ResoSetting/LowButton");
  EXPECT_GE(LabelContrast("TitleCanvas/SettingMenu/ResoSetting/LowButton"), 3.0f)
      << "an option under the pointer";

  // Back on the main menu, the Settings label is still the clicked light blue.
  ASSERT_TRUE(sim.Click("TitleCanvas/SettingMenu/BackButton"));
  Away();
  EXPECT_EQ(LabelColor(kSettings), ButtonEvent::kLightBlue);
  EXPECT_GE(LabelContrast(kSettings), 3.0f);
}

TEST_F(TitleOnScreen, PicturesOfEveryPageInBothLanguages) {
  for (const char* language : {"zh", "en"}) {
    SCOPED_TRACE(language);
    std::string suffix = std::string("-") + language;
    if (std::string(language) == "en") {
      ASSERT_TRUE(sim.Click("TitleCanvas/MainMenu/SettingsButton"));
      ASSERT_TRUE(sim.Click("TitleCanvas/SettingMenu/LangSetting/EnglishButton"));
      Away();
      Shot("settings" + suffix);
      ASSERT_TRUE(sim.Click("TitleCanvas/SettingMenu/BackButton"));
      Away();
      Shot("title" + suffix);
    }
    ASSERT_TRUE(sim.Click("TitleCanvas/MainMenu/DevelopersButton"));
    Away();
    Shot("developers" + suffix);
    ASSERT_TRUE(sim.Click("TitleCanvas/DeveloperMenu/BackButton"));
    ASSERT_TRUE(sim.Click("TitleCanvas/MainMenu/StartButton"));
    Away();
    Shot("new-game" + suffix);
    EXPECT_GE(LabelContrast("TitleCanvas/NullMenu/YesButton"), 3.0f);
    EXPECT_GE(LabelContrast("TitleCanvas/NullMenu/NoButton"), 3.0f);
    ASSERT_TRUE(sim.Click("TitleCanvas/NullMenu/NoButton"));
    Away();
  }
  EXPECT_EQ(LanguageManager::Instance()->CurrentLanguage, LanguageOption::English);
  EXPECT_EQ(sim.Find("TitleCanvas/MainMenu/StartButton/Text")->GetComponent<Label>()->text, "Start");
}

}  // namespace
}  // namespace sw
