// The world map scene around its map: the opening dialog of the first visit and its single save, the way
// back to the opening story (whose reset must reach the file), later visits with the top bar of their
// progress, and the way back to the title.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/Assets.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Image.h"
#include "game/language/DialogContent.h"
#include "game/language/DialogManager.h"
#include "game/language/LanguageManager.h"
#include "game/services/Notice.h"
#include "tests/game/levels/StoryScenes.h"

namespace sw {
namespace {

using test::BoxText;
using test::Shown;
using test::Stored;
using test::Tap;

constexpr const char* kBox = "DialogCanvas/IntroText/Box";

// Boots, puts `change` into the record and goes to the map through the scene changer.
void OpenMap(Sim& sim, const std::function<void(SaveManager&)>& change) {
  ASSERT_TRUE(sim.Boot());
  test::SetProgress(change);
  TransManager::Instance()->ChangeScene("OpenScene");
  ASSERT_TRUE(test::WaitForScene(sim, "OpenScene"));
}

// Taps through the opening dialog, checking each line, until its end has been taken in.
void TellOpeningDialog(Sim& sim) {
  auto dialog = sim->GetAssets().Load<DialogContent>("dialogs/OpenSceneIntro", sim.GetWorld());
  ASSERT_TRUE(dialog);
  for (const std::string& line : dialog->CNdialogList) {
    EXPECT_EQ(BoxText(sim, kBox), line);
    EXPECT_FALSE(Stored(&SaveManager::IsOpenEnd)) << "nothing is saved before the dialog ends";
    Tap(sim);
    Tap(sim);
  }
  sim.Frames(2);
}

void ExpectNoMap(Sim& sim) {
  for (const char* node : {"One", "Two", "Seven"})
    EXPECT_FALSE(Shown(sim, (std::string("MapCanvas/Map/") + node + "/Icon").c_str())) << node;
  EXPECT_FALSE(Shown(sim, "TopCanvas/Small"));
  EXPECT_FALSE(Shown(sim, "TopCanvas/Whole"));
}

TEST(StoryOpenScene, TheFirstVisitTellsTheOpeningDialogOverAnEmptyMapThenSavesOnce) {
  Sim sim;
  OpenMap(sim, [](SaveManager& s) { s.IsIntroEnd = true; });
  EXPECT_TRUE(sim.Audio().IsPlaying("TitleScene"));
  EXPECT_TRUE(Shown(sim, "DialogCanvas/IntroBG"));
  EXPECT_TRUE(Shown(sim, "DialogCanvas/IntroText"));
  EXPECT_FALSE(Shown(sim, "MapCanvas/Hint")) << "what the map shows instead of the dialog";
  ExpectNoMap(sim);

  TellOpeningDialog(sim);
  EXPECT_TRUE(Stored(&SaveManager::IsOpenEnd));
  EXPECT_TRUE(Stored(&SaveManager::IsIntroEnd));
  EXPECT_FALSE(Shown(sim, "DialogCanvas/IntroText"));
  EXPECT_FALSE(Shown(sim, "DialogCanvas/IntroBG"));
  EXPECT_TRUE(Shown(sim, "MapCanvas/Hint"));
  EXPECT_TRUE(Shown(sim, "MapCanvas/Map/One/Icon"));
  EXPECT_TRUE(Shown(sim, "TopCanvas/Small")) << "level one is not won yet";
  EXPECT_FALSE(Shown(sim, "TopCanvas/Whole"));

  // The end was saved once: the rest of the visit, taps included, leaves the file alone.
  test::BackDateLevelFile();
  sim.Frames(60);
  Tap(sim);
  Tap(sim);
  EXPECT_FALSE(test::LevelFileRewrittenSinceBackDating());
}

TEST(StoryOpenScene, ReplayingTheStoryFromTheFirstVisitClearsTheStoryFlagsInTheFileAndKeepsTheResults) {
  Sim sim;
  // Level one was won before the story was replayed once already: the map's first visit comes again.
  OpenMap(sim, [](SaveManager& s) {
    s.IsIntroEnd = true;
    s.IsLevelOneEnd = true;
    s.LevelOneStar = 3;
  });
  TellOpeningDialog(sim);
  ASSERT_TRUE(Shown(sim, "TopCanvas/Whole"));
  ASSERT_TRUE(sim.Click("TopCanvas/Whole/ReplayStory"));
  ASSERT_TRUE(test::WaitForScene(sim, "IntroScene"));

  EXPECT_FALSE(Stored(&SaveManager::IsIntroEnd));
  EXPECT_FALSE(Stored(&SaveManager::IsOpenEnd)) << "the leaving map must not write its end again";
  EXPECT_TRUE(Stored(&SaveManager::IsLevelOneEnd));
  EXPECT_EQ(SaveManager::Instance()->LevelOneStar, 3);

  // So the next visit of the map tells its opening dialog again.
  TransManager::Instance()->ChangeScene("OpenScene");
  ASSERT_TRUE(test::WaitForScene(sim, "OpenScene"));
  EXPECT_TRUE(Shown(sim, "DialogCanvas/IntroText"));
  EXPECT_FALSE(BoxText(sim, kBox).empty());
  ExpectNoMap(sim);
}

TEST(StoryOpenScene, LaterVisitsShowTheTopBarOfTheirProgressAndNoDialog) {
  for (bool levelOneWon : {false, true}) {
    SCOPED_TRACE(levelOneWon ? "level one won" : "level one ahead");
    Sim sim;
    OpenMap(sim, [&](SaveManager& s) {
      s.IsIntroEnd = s.IsOpenEnd = true;
      s.IsLevelOneEnd = levelOneWon;
    });
    EXPECT_FALSE(Shown(sim, "DialogCanvas/IntroText"));
    EXPECT_FALSE(Shown(sim, "DialogCanvas/IntroBG"));
    EXPECT_TRUE(Shown(sim, "MapCanvas/Hint"));
    EXPECT_EQ(Shown(sim, "TopCanvas/Small"), !levelOneWon);
    EXPECT_EQ(Shown(sim, "TopCanvas/Whole"), levelOneWon);
    EXPECT_EQ(Shown(sim, "TopCanvas/Whole/SkillTree"), levelOneWon) << "the skill tree opens with level one";
    const int index = DialogManager::Instance()->index;
    Tap(sim);
    Tap(sim);
    EXPECT_EQ(DialogManager::Instance()->index, index) << "no dialog runs";
  }
}

TEST(StoryOpenScene, TheTitleButtonBlanksTheBarAndLeavesTheProgressAsItIs) {
  Sim sim;
  OpenMap(sim, [](SaveManager& s) { s.IsIntroEnd = s.IsOpenEnd = true; });
  const int clicks = sim.Audio().PlayCount("CardPlace");
  ASSERT_TRUE(sim.Click("TopCanvas/Small/Title"));
  EXPECT_EQ(sim.Audio().PlayCount("CardPlace"), clicks + 1);
  auto* bar = test::Object(sim, "TopCanvas/Small")->GetComponent<Image>();
  EXPECT_EQ(bar->color.a, 0.0f) << "blanked as the scene is left";
  EXPECT_FALSE(Shown(sim, "TopCanvas/Small/Stars"));
  ASSERT_TRUE(test::WaitForScene(sim, "TitleScene"));
  EXPECT_TRUE(Stored(&SaveManager::IsOpenEnd));
  EXPECT_TRUE(Stored(&SaveManager::IsIntroEnd));
}

}  // namespace
}  // namespace sw

namespace sw {
namespace {

TEST(StoryOpenScene, ATapOnALockedPlaceSaysWhatOpensItInTheLanguageShown) {
  Sim sim;
  OpenMap(sim, [](SaveManager& s) {
    s.IsIntroEnd = s.IsOpenEnd = true;
    s.IsLevelOneEnd = true;  // level two open, three locked behind it
  });
  struct Case {
    const char* place;
    LanguageOption language;
    const char* line;  // empty: an open place says nothing
  };
  const Case cases[] = {
      {"Three", LanguageOption::English, "Win Level Two first"},
      {"Three", LanguageOption::Chinese, "先通关第二关"},
      {"Five", LanguageOption::English, "Win Level Four first"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    LanguageManager::Instance()->CurrentLanguage = c.language;
    sim.Seconds(4);  // the last line has gone
    ASSERT_EQ(Notice::Shown(sim.GetWorld()), "");
    ASSERT_TRUE(sim.Click(std::string("MapCanvas/Map/") + c.place + "/Icon"));
    EXPECT_EQ(Notice::Shown(sim.GetWorld()), c.line);
    EXPECT_EQ(sim->ActiveSceneName(), "OpenScene") << "a locked place opens nothing";
  }
  sim.Seconds(4);
  ASSERT_TRUE(sim.Click("MapCanvas/Map/Two/Icon"));
  EXPECT_EQ(Notice::Shown(sim.GetWorld()), "") << "an open place just opens";
}

}  // namespace
}  // namespace sw
