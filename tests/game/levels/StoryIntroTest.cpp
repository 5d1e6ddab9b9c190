// The opening and closing stories: the first box's two lines, the main part over the story pictures, the
// move on (with the intro marked seen in the file for the opening story), and story pictures missing from
// the scene's list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "game/language/DialogContent.h"
#include "game/language/DialogManager.h"
#include "game/language/LanguageManager.h"
#include "game/levels/IntroController.h"
#include "tests/game/levels/StoryScenes.h"

namespace sw {
namespace {

using test::BoxText;
using test::Shown;
using test::Stored;
using test::Tap;

constexpr const char* kBeforeBox = "TextCanvas/Before/Box";
constexpr const char* kMainBox = "TextCanvas/Main/Box";
constexpr const char* kFirstPicture = "StoryCanvas/Frame/Pictures/First";
constexpr const char* kSecondPicture = "StoryCanvas/Frame/Pictures/Second";

struct StoryCase {
  const char* scene;
  const char* before;  // the first box's dialog
  const char* main;    // the main part's dialog
  int mainLines;       // the lines the main part shows before the scene moves on
  const char* music;
  const char* next;
  bool marksIntro;  // the opening story marks the intro seen
};

TEST(StoryScenes, EachStoryTellsTwoLinesThenItsMainPartOverThePicturesAndMovesOn) {
  for (const StoryCase& c : {
           StoryCase{"IntroScene", "IntroSceneBefore", "IntroSceneMain", 5, "IntroScene", "OpenScene", true},
           StoryCase{"EndScene", "EndSceneBefore", "EndSceneMain", 3, "End", "TitleScene", false},
       }) {
    SCOPED_TRACE(c.scene);
    Sim sim;
    ASSERT_TRUE(sim.Boot());  // a first start: the title made the record, nothing seen yet
    ASSERT_FALSE(Stored(&SaveManager::IsIntroEnd));
    TransManager::Instance()->ChangeScene(c.scene);
    ASSERT_TRUE(test::WaitForScene(sim, c.scene));
    EXPECT_TRUE(sim.Audio().IsPlaying(c.music));

    // The boot leaves Chinese on screen.
    ASSERT_EQ(LanguageManager::Instance()->CurrentLanguage, LanguageOption::Chinese);
    auto before = sim->GetAssets().Load<DialogContent>(std::string("dialogs/") + c.before, sim.GetWorld());
    auto main = sim->GetAssets().Load<DialogContent>(std::string("dialogs/") + c.main, sim.GetWorld());
    ASSERT_TRUE(before && main);
    ASSERT_GE(int(main->CNdialogList.size()), c.mainLines);

    // The first part, alone on the dark screen.
    for (int line = 0; line < 2; ++line) {
      EXPECT_EQ(BoxText(sim, kBeforeBox), before->CNdialogList[size_t(line)]);
      EXPECT_TRUE(Shown(sim, "TextCanvas/Before"));
      EXPECT_FALSE(Shown(sim, "TextCanvas/Main"));
      Tap(sim);  // completes the line being typed
      Tap(sim);  // goes on
    }
    // The main part, in the box along the bottom over the pictures.
    for (int line = 0; line < c.mainLines; ++line) {
      SCOPED_TRACE(line);
      ASSERT_EQ(sim->ActiveSceneName(), c.scene);
      EXPECT_FALSE(Shown(sim, "TextCanvas/Before"));
      EXPECT_TRUE(Shown(sim, "TextCanvas/Main"));
      EXPECT_EQ(BoxText(sim, kMainBox), main->CNdialogList[size_t(line)]);
      EXPECT_EQ(BoxText(sim, kBeforeBox), before->CNdialogList[1]) << "the first box keeps its last line";
      // The second picture replaces the first when the fourth line starts.
      EXPECT_EQ(Shown(sim, kFirstPicture), line < 3);
      EXPECT_EQ(Shown(sim, kSecondPicture), line >= 3);
      Tap(sim);
      Tap(sim);
    }
    ASSERT_TRUE(test::WaitForScene(sim, c.next));
    EXPECT_EQ(Stored(&SaveManager::IsIntroEnd), c.marksIntro);
    EXPECT_FALSE(Stored(&SaveManager::IsOpenEnd));
  }
}

TEST(StoryScenes, ThePicturesTheSceneLacksAreSaidOnceAndTheStoryStillEnds) {
  // One picture where the story needs two, or an empty entry in its place.
  for (const char* storyboards : {R"(["Canvas/Picture"])", R"(["Canvas/Picture", null])"}) {
    SCOPED_TRACE(storyboards);
    Sim sim;
    ASSERT_TRUE(sim.Boot());
    auto box = [](const char* name, const char* tag, bool active) {
      return std::string(R"({"name": ")") + name + R"(", "tag": ")" + tag + R"(", "active": )" +
             (active ? "true" : "false") + R"(, "components": [{"type": "RichLabel"},
          {"type": "Typewriter", "onTextShowed": [{"object": "Story", "call": "IntroController.SetFinished"}],
           "onTypewriterStart": [{"object": "Story", "call": "IntroController.SetFinishedFalse"}]}]})";
    };
    const std::string scene = R"({"objects": [
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "Picture", "components": [{"type": "Image"}]}, )" +
                              box("Before", "BETEXT", true) + ", " + box("Main", "TEXT", false) + R"(]},
        {"name": "Story", "components": [{"type": "IntroController", "introSave": "Canvas/Before",
          "introText": "Canvas/Main", "BeforeIntroDialog": "dialogs/IntroSceneBefore",
          "IntroDialog": "dialogs/IntroSceneMain", "storyboards": )" +
                              storyboards + R"(}]}]})";
    ASSERT_TRUE(sim.LoadJson(scene, "IntroScene"));
    for (int tap = 0; tap < 2 * (2 + 5) && sim->ActiveSceneName() == "IntroScene"; ++tap) Tap(sim);
    EXPECT_TRUE(DialogManager::Instance()->isBEfinished);
    EXPECT_EQ(sim.Log().Count("no story picture 1"), 1) << "said once, though asked every frame of the line";
    EXPECT_TRUE(test::Shown(sim, "Canvas/Picture")) << "the picture there is left as it was";
    EXPECT_TRUE(test::WaitForScene(sim, "OpenScene"));
    EXPECT_TRUE(Stored(&SaveManager::IsIntroEnd));
  }
}

TEST(StoryScenes, TheStoryPagePlaysTheStoryMusicAndLeadsBackToTheTitle) {
  Sim sim;
  ASSERT_TRUE(sim.Boot());
  TransManager::Instance()->ChangeScene("IntroTwoScene");
  ASSERT_TRUE(test::WaitForScene(sim, "IntroTwoScene"));
  EXPECT_TRUE(sim.Audio().IsPlaying("IntroScene"));
  EXPECT_FALSE(sim.Audio().IsPlaying("TitleScene"));
  ASSERT_TRUE(sim.Click("StoryCanvas/Back"));
  EXPECT_TRUE(test::WaitForScene(sim, "TitleScene"));
}

}  // namespace
}  // namespace sw
