// The settings page of the shipped title scene: the stored choices shown on the first visit, a press
// that applies and stores one choice, the language switched on screen, the sliders' stored levels and
// live volumes, the pointer's sounds, and a page whose stored choice is unreadable; the main menu's
// language switch, which makes the page's language choice from the title.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/platform/Files.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiRect.h"
#include "game/language/LanguageManager.h"
#include "game/menus/SelectButton.h"
#include "game/menus/SettingBtnCust.h"
#include "game/services/AudioManager.h"
#include "support/Sim.h"

namespace sw {
namespace {

// Boots the game, opens the settings page with a click and checks each choice where it should
// show: on the buttons, in the live screen, language or volume, and in the settings file on disk.
// Open has to come first in a test, since it can plant a settings file before the boot and it sets
// the page pointer and call count that later checks use. The last test works without it, on a bare
// page built from JSON.
constexpr const char* kPage = "TitleCanvas/SettingMenu";
// Compared as a whole string, so key order, spacing and number format all count, not just the
// values.
constexpr const char* kFirstRun =
    R"({"ResoOpt":"highReso","SFXvalue":"0.5","BGMvalue":"0.5","LangOpt":"engLang"})";

class SettingsPage : public testing::Test {
 protected:
  // Boots with `settings` as the stored file (none: a first run).
  void Boot(const char* settings = nullptr) {
    if (settings) {
      std::string folder = Files::Join(sim.DataFolder(), "KTR");
      ASSERT_TRUE(Files::CreateFolder(folder));
      ASSERT_TRUE(Files::WriteTextAtomic(Files::Join(folder, "Settings.json"), settings));
    }
    ASSERT_TRUE(sim.Boot());
    callsAtTitle = Screen::ResolutionCalls();
  }
  // Boots, then opens the page.
  void Open(const char* settings = nullptr) {
    Boot(settings);
    if (testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(sim.Click("TitleCanvas/MainMenu/SettingsButton"));
    sim.Frames(2);  // the page's set-up runs in the frame after it was shown
    page = sim.Find(kPage)->GetComponent<SelectButton>();
    ASSERT_NE(page, nullptr);
  }
  std::string Stored() {
    return Files::ReadText(Files::Join(Files::Join(sim.DataFolder(), "KTR"), "Settings.json"))
        .value_or("<missing>");
  }
  SettingBtnCust* Button(const char* row, const char* name) {
    SceneObject* o = sim.Find(std::string(kPage) + "/" + row + "/" + name);
    return o ? o->GetComponent<SettingBtnCust>() : nullptr;
  }
  SettingBtnCust* High() { return Button("ResoSetting", "HighButton"); }
  SettingBtnCust* Low() { return Button("ResoSetting", "LowButton"); }
  SettingBtnCust* Chinese() { return Button("LangSetting", "ChineseButton"); }
  SettingBtnCust* English() { return Button("LangSetting", "EnglishButton"); }
  // Chosen: pressed and showing its face; not chosen: only its label.
  void ExpectChosen(SettingBtnCust* button, bool chosen) {
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->isPressed, chosen) << button->Object().Path();
    EXPECT_EQ(button->colors.normal.a, chosen ? 1.0f : 0.0f) << button->Object().Path();
    EXPECT_EQ(button->colors.pressed, (Color{1, 0, 0, 1}));
    EXPECT_EQ(button->Caption()->color, SettingBtnCust::kLabelColor);
  }
  int Chosen(int row) {
    int n = 0;
    for (auto& b : page->storageButtons) n += b && int(b->nowOptions) / 2 == row;
    return n;
  }
  std::string Text(const char* path) {
    return sim.Find(std::string(kPage) + "/" + path)->GetComponent<Label>()->text;
  }
  void PointAt(SceneObject& o) {
    Rect r = UiRect::ScreenRectOf(o);
    sim.GetInput().MoveMouse({r.x + r.w / 2, r.y + r.h / 2});
    sim.Frames(1);
  }

  Sim sim;
  SelectButton* page = nullptr;
  int callsAtTitle = 0;
};

TEST_F(SettingsPage, TheFirstVisitAfterAFirstRunShowsTheStoredChoicesAndRewritesThemUnchanged) {
  Open();
  ExpectChosen(High(), true);
  ExpectChosen(Low(), false);
  ExpectChosen(Chinese(), true);  // "engLang", which shows Chinese
  ExpectChosen(English(), false);
  // One entry for each row, here High and Chinese.
  EXPECT_EQ(page->storageButtons.size(), 2u);
  EXPECT_EQ(Screen::Width(), 1920);
  EXPECT_EQ(Screen::Height(), 1080);
  EXPECT_TRUE(Screen::FullScreen());
  EXPECT_EQ(LanguageManager::Instance()->CurrentLanguage, LanguageOption::Chinese);
  EXPECT_EQ(Text("Heading"), "设置");
  // The page has saved while restoring its rows, so this shows that reading the choices and
  // writing them back loses nothing.
  EXPECT_EQ(Stored(), kFirstRun);
  EXPECT_EQ(Screen::ResolutionCalls(), callsAtTitle + 2) << "each restored row saves once";
}

TEST_F(SettingsPage, APressChoosesInItsRowAppliesAtOnceAndStoresOnlyThatChoice) {
  Open();
  int calls = Screen::ResolutionCalls();
  ASSERT_TRUE(sim.Click(std::string(kPage) + "/ResoSetting/LowButton"));
  ExpectChosen(Low(), true);
  ExpectChosen(High(), false);
  ExpectChosen(Chinese(), true);
  EXPECT_EQ(Screen::Width(), 1280);
  EXPECT_EQ(Screen::Height(), 720);
  EXPECT_TRUE(Screen::FullScreen());
  EXPECT_EQ(Stored(), R"({"ResoOpt":"lowReso","SFXvalue":"0.5","BGMvalue":"0.5","LangOpt":"engLang"})");
  EXPECT_GT(Screen::ResolutionCalls(), calls);

  // Again on the chosen one: still chosen, once in its row, and applied and saved again.
  calls = Screen::ResolutionCalls();
  ASSERT_TRUE(sim.Click(std::string(kPage) + "/ResoSetting/LowButton"));
  ExpectChosen(Low(), true);
  EXPECT_EQ(Chosen(0), 1);
  EXPECT_EQ(Chosen(1), 1);
  // A press on the chosen button is not skipped: it costs exactly one more resolution call.
  EXPECT_EQ(Screen::ResolutionCalls(), calls + 1);
}

TEST_F(SettingsPage, TheLanguageButtonsSwitchEveryLabelAndStoreTheirInvertedTokens) {
  Open();
  ASSERT_TRUE(sim.Click(std::string(kPage) + "/LangSetting/EnglishButton"));
  sim.Frames(2);
  EXPECT_EQ(LanguageManager::Instance()->CurrentLanguage, LanguageOption::English);
  EXPECT_EQ(Text("Heading"), "Settings");
  EXPECT_EQ(Text("ResoCaption"), "Resolution");
  // The token names the opposite language: the English button stores "chnLang" and the Chinese one
  // "engLang". Reading a token by its name would swap the languages for files already stored.
  EXPECT_EQ(Stored(), R"({"ResoOpt":"highReso","SFXvalue":"0.5","BGMvalue":"0.5","LangOpt":"chnLang"})");
  ExpectChosen(English(), true);
  ExpectChosen(Chinese(), false);

  // Back on the main menu the decorations follow too.
  ASSERT_TRUE(sim.Click(std::string(kPage) + "/BackButton"));
  sim.Frames(1);
  EXPECT_TRUE(sim.Find("TitleCanvas/MainBackground/TaglineEN"));
  EXPECT_FALSE(sim.Find("TitleCanvas/MainBackground/TaglineCN"));
  EXPECT_EQ(sim.Find("TitleCanvas/MainMenu/StartButton/Text")->GetComponent<Label>()->text, "Start");

  ASSERT_TRUE(sim.Click("TitleCanvas/MainMenu/SettingsButton"));
  ASSERT_TRUE(sim.Click(std::string(kPage) + "/LangSetting/ChineseButton"));
  sim.Frames(2);
  EXPECT_EQ(Text("Heading"), "设置");
  EXPECT_EQ(Stored(), kFirstRun);
}

TEST_F(SettingsPage, TheSlidersShowTheStoredLevelsWithinTheirRangeAndSetTheVolumesAtOnce) {
  Open(R"({"ResoOpt":"highReso","SFXvalue":"1.5","BGMvalue":"0.25","LangOpt":"engLang"})");
  Slider* sfx = page->SFXSlider.Get();
  Slider* bgm = page->BGMSlider.Get();
  ASSERT_TRUE(sfx && bgm);
  // The stored 1.5 lies above the slider's range and is cut to 1, while 0.25 fits and is kept.
  EXPECT_EQ(sfx->Value(), 1.0f);
  EXPECT_EQ(bgm->Value(), 0.25f);

  // A press at a fifth of the music slider: the playing title music is that loud now, and it is stored.
  Rect r = UiRect::ScreenRectOf(bgm->Object());
  sim.TapScreen({r.x + r.w * 0.2f, r.y + r.h / 2});
  EXPECT_NEAR(bgm->Value(), 0.2f, 1e-4f);
  auto* audio = AudioManager::Instance();
  EXPECT_NEAR(audio->bgm.at(0)->Volume(), 0.2f, 1e-4f);
  EXPECT_TRUE(sim.Audio().IsPlaying("TitleScene"));
  std::string stored = Stored();
  // The closing quote is part of the search, so the file must hold exactly 0.2, although the
  // slider's own value may be off by a rounding error.
  EXPECT_NE(stored.find(R"("BGMvalue":"0.2")"), std::string::npos) << stored;
  // Saving the music level writes the effects level too, taken from the slider, so the 1.5 in the
  // file becomes 1.
  EXPECT_NE(stored.find(R"("SFXvalue":"1")"), std::string::npos) << stored;
}

TEST_F(SettingsPage, ThePointerEnteringAnUnchosenButtonPlaysSelectAndTheChosenOneIsSilent) {
  Open();
  // Parks the pointer in a corner first, so that the next move really enters the High button, and
  // the count is taken only after that.
  sim.GetInput().MoveMouse({5, 5});
  sim.Frames(1);
  int selects = sim.Audio().PlayCount("Select");
  PointAt(High()->Object());
  EXPECT_EQ(sim.Audio().PlayCount("Select"), selects) << "the chosen button";
  // The highlight follows the pointer on the chosen button too; only the sound is held back.
  EXPECT_TRUE(High()->isHighlighted);
  PointAt(Low()->Object());
  EXPECT_EQ(sim.Audio().PlayCount("Select"), selects + 1) << "an unchosen button";
  EXPECT_FALSE(High()->isHighlighted);
  EXPECT_TRUE(Low()->isHighlighted);
}

TEST_F(SettingsPage, AStoredChoiceThatIsNeitherLeavesItsRowUnchosenAndTheFileAsItWas) {
  const char* odd = R"({"ResoOpt":"wide","SFXvalue":"0.5","BGMvalue":"0.5","LangOpt":"engLang"})";
  Open(odd);
  ExpectChosen(High(), false);
  ExpectChosen(Low(), false);
  ExpectChosen(Chinese(), true);
  // "wide" matches no button, which leaves one language and two volumes: three values where the
  // save needs four, so it reports an error and writes nothing.
  EXPECT_EQ(Stored(), odd) << "three settings are not written";
  EXPECT_TRUE(sim.Log().Has(LogLevel::Error, "needs four settings"));

  // Choosing a resolution completes the list.
  ASSERT_TRUE(sim.Click(std::string(kPage) + "/ResoSetting/HighButton"));
  EXPECT_EQ(Stored(), kFirstRun);
}

// The main menu's switch: one tap on a language's own name applies it at once and stores it as the page's
// button would, the stored volumes and resolution kept although the page was never shown; the page shown
// afterwards agrees, and the two names stay in their own script in either language.
TEST_F(SettingsPage, TheTitlesLanguageSwitchChoosesAsThePageDoesWithOneTap) {
  Boot(R"({"ResoOpt":"lowReso","SFXvalue":"0.3","BGMvalue":"0.7","LangOpt":"engLang"})");
  const std::string kSwitch = "TitleCanvas/MainMenu/LanguageSwitch/";
  auto label = [&](const std::string& path) { return sim.Find(path)->GetComponent<Label>()->text; };
  for (const char* name : {"English", "Chinese"}) {
    Rect r = UiRect::ScreenRectOf(*sim.Find(kSwitch + name));
    EXPECT_GE(std::min(r.w, r.h), 120.0f) << name << ": a target a thumb hits";
  }
  EXPECT_EQ(LanguageManager::Instance()->CurrentLanguage, LanguageOption::Chinese);
  EXPECT_TRUE(sim.Find(kSwitch + "Chinese/Chosen"));
  EXPECT_FALSE(sim.Find(kSwitch + "English/Chosen"));

  ASSERT_TRUE(sim.Click(kSwitch + "English"));
  sim.Frames(2);
  EXPECT_EQ(LanguageManager::Instance()->CurrentLanguage, LanguageOption::English);
  EXPECT_EQ(label("TitleCanvas/MainMenu/StartButton/Text"), "Start");
  EXPECT_TRUE(sim.Find("TitleCanvas/MainBackground/TaglineEN"));
  EXPECT_TRUE(sim.Find(kSwitch + "English/Chosen"));
  EXPECT_FALSE(sim.Find(kSwitch + "Chinese/Chosen"));
  EXPECT_EQ(label(kSwitch + "English/Text"), "English");
  EXPECT_EQ(label(kSwitch + "Chinese/Text"), "中文");
  EXPECT_EQ(Stored(), R"({"ResoOpt":"lowReso","SFXvalue":"0.3","BGMvalue":"0.7","LangOpt":"chnLang"})");
  EXPECT_EQ(Screen::Width(), 1280) << "the stored resolution, applied as the page applies it";

  // The page opened now shows the choice and leaves it as it is.
  ASSERT_TRUE(sim.Click("TitleCanvas/MainMenu/SettingsButton"));
  sim.Frames(2);
  page = sim.Find(kPage)->GetComponent<SelectButton>();
  ExpectChosen(English(), true);
  ExpectChosen(Chinese(), false);
  EXPECT_EQ(LanguageManager::Instance()->CurrentLanguage, LanguageOption::English);
  EXPECT_EQ(page->SFXSlider->Value(), 0.3f);
  ASSERT_TRUE(sim.Click(std::string(kPage) + "/BackButton"));

  ASSERT_TRUE(sim.Click(kSwitch + "Chinese"));
  sim.Frames(2);
  EXPECT_EQ(label("TitleCanvas/MainMenu/StartButton/Text"), "开始");
  EXPECT_EQ(label(kSwitch + "English/Text"), "English");
  EXPECT_EQ(label(kSwitch + "Chinese/Text"), "中文");
  EXPECT_EQ(Stored(), R"({"ResoOpt":"lowReso","SFXvalue":"0.3","BGMvalue":"0.7","LangOpt":"engLang"})");
}

// The page has a resolution row with no buttons in it, no language row and no sliders. Each gap
// has to end in a logged error or an empty list, not a crash.
TEST(SettingsPageData, APageWithoutItsRowsSaysSoAndGoesOn) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [
    {"name": "Page", "components": [{"type": "SelectButton"}],
     "children": [{"name": "ResoSetting"}]} ]})"));
  sim.Frames(2);
  EXPECT_TRUE(sim.Log().Has(LogLevel::Error, "has no row \"LangSetting\""));
  auto* page = sim.Find("Page")->GetComponent<SelectButton>();
  EXPECT_TRUE(page->firstButtons.empty());
  // Pressing with no button must be harmless even when no row was set up.
  page->SettingPressedBtn(nullptr);
  page->SaveSettings();
  EXPECT_TRUE(sim.Log().Has(LogLevel::Error, "lacks a volume slider"));
}

}  // namespace
}  // namespace sw
