// The guided preparation before level one: what its start shows, the course of a first visit (first
// dialog, team, second dialog with its card, card pool, deck choice) and of a repeat visit (closing text,
// then a click to the deck editor), and short picture lists. The dialog player's state is set by hand
// here, as the player would leave it; the whole scene with real clicks is played in tests/play.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/language/DialogManager.h"
#include "game/language/LanguageManager.h"
#include "game/levels/BELevelText.h"
#include "game/persistence/SaveManager.h"
#include "support/Sim.h"

namespace sw {
namespace {

std::shared_ptr<DialogContent> Lines(int lines) {
  auto content = std::make_shared<DialogContent>();
  for (int i = 0; i < lines; ++i) {
    content->CNdialogList.push_back("第" + std::to_string(i) + "行");
    content->ENdialogList.push_back("Line " + std::to_string(i));
  }
  return content;
}

struct StoryOptions {
  bool poolFinished = false;  // on file before the scene starts
  LanguageOption language = LanguageOption::English;
  std::string pictures = R"(["Canvas/CG0", "Canvas/CG1"])";
};

class Story {
 public:
  explicit Story(Sim& sim, StoryOptions options = {}) : sim_(sim) {
    EXPECT_TRUE(sim.LoadJson(R"({"objects": [{"template": "ManagersLoader"}]})", "Managers"));
    SaveManager* save = SaveManager::Instance();
    save->Init();
    save->IsPoolFinshed = options.poolFinished;
    save->SaveLevel();
    save->IsPoolFinshed = false;  // the story reads it back from the file
    sim.Frames(1);                // the stored settings take effect (and turn the language over, as they do)
    LanguageManager::Instance()->CurrentLanguage = options.language;

    std::string objects;
    for (const char* name : {"CG0", "CG1", "TextOne", "TextTwo", "TextThree", "TextThreeEN", "TextFour",
                             "CG2", "BlackCard", "Panel1", "Panel2", "CardPool", "DeckInfo", "DeckChoice"})
      objects += R"({"name": ")" + std::string(name) + R"(", "rect": {"size": [10, 10]}},)";
    EXPECT_TRUE(sim.LoadJson(R"({"objects": [
      {"name": "Story", "components": [{"type": "BELevelText", "introCG": )" +
                                 options.pictures + R"(,
        "teamSelect": "Canvas/Team", "introTextOne": "Canvas/TextOne", "introTextTwo": "Canvas/TextTwo",
        "introTextFour": "Canvas/TextFour", "introTextThree": "Canvas/TextThree",
        "introTextThreeEN": "Canvas/TextThreeEN", "introCG2": "Canvas/CG2", "blackCard": "Canvas/BlackCard",
        "panelAndHover": ["Canvas/Panel1", "Canvas/Panel2"], "cardSystem": "Canvas/CardSystem",
        "cardPool": "Canvas/CardPool", "deckInfo": "Canvas/DeckInfo", "deckChoice": "Canvas/DeckChoice",
        "teamFinish": true}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
                                 objects + R"(
        {"name": "Team", "rect": {"size": [400, 400]}, "children": [
          {"name": "Yes", "rect": {"position": [0, -100], "size": [200, 80]}, "components": [
            {"type": "Image", "sprite": "ui/white"},
            {"type": "Button", "onClick": [{"object": "Story", "call": "BELevelText.SetTeamFalse"}]}]}]},
        {"name": "CardSystem", "rect": {"size": [400, 400]}, "children": [
          {"name": "Save", "rect": {"position": [0, -100], "size": [200, 80]}, "components": [
            {"type": "Image", "sprite": "ui/white"},
            {"type": "Button", "onClick": [{"object": "Story", "call": "BELevelText.SetCardPoolFinished"}]}]}]},
        {"name": "Away", "rect": {"anchor": [0, 0], "position": [60, 60], "size": [40, 40]}}]}]})",
                             "BELevelText fixture"));
    text_ = sim.Find("Story")->GetComponent<BELevelText>();
    text_->IntroDialog = Lines(4);
    text_->OtherDialog = Lines(2);
    sim.Frames(1);
  }

  BELevelText& Text() { return *text_; }
  DialogManager& Player() { return *DialogManager::Instance(); }
  // The dialog player as it is with line `index` next to show (`ended`: the dialog is over).
  void Dialog(int index, bool ended = false) {
    Player().index = index;
    Player().isIntroFinished = ended;
    sim_.Frames(1);
  }
  bool Shown(const std::string& name) {
    SceneObject* o = World::FindPath("Canvas/" + name, {&sim_->SceneRoots()}, false);
    EXPECT_NE(o, nullptr) << name;
    return o && o->ActiveSelf();
  }
  // Which of `names` are shown, as "A B" (for readable failures).
  std::string ShownOf(std::initializer_list<const char*> names) {
    std::string out;
    for (const char* n : names)
      if (Shown(n)) out += (out.empty() ? "" : " ") + std::string(n);
    return out;
  }
  void Tap() { sim_.Click("Canvas/Away"); }

 private:
  Sim& sim_;
  BELevelText* text_ = nullptr;
};

constexpr std::initializer_list<const char*> kAll = {
    "CG0",       "CG1",  "TextOne", "TextTwo", "TextThree",  "TextThreeEN", "TextFour", "CG2",
    "BlackCard", "Team", "Panel1",  "Panel2",  "CardSystem", "CardPool",    "DeckInfo", "DeckChoice"};

}  // namespace

TEST(BELevelText, StartsTheFirstDialogOverTheFirstPictureWithTheStoryMusic) {
  Sim sim;
  Story story(sim);
  EXPECT_EQ(story.ShownOf(kAll), "CG0 CG1 TextOne Panel1 Panel2");  // CG1 waits as authored
  EXPECT_FALSE(story.Text().teamFinish) << "cleared at start-up";
  EXPECT_EQ(story.Player().DContent, story.Text().IntroDialog);
  EXPECT_TRUE(story.Player().isBEfinished);
  EXPECT_FALSE(story.Player().isIntroFinished);
  EXPECT_TRUE(sim.Audio().Played("IntroScene"));
}

TEST(BELevelText, AFirstVisitGoesFromTheDialogToTheTeamTheSecondDialogThePoolAndTheDeck) {
  Sim sim;
  Story story(sim);
  sim.Find("Canvas/CG1")->SetActive(false);

  story.Dialog(3);  // the fourth line starts: the second picture
  EXPECT_EQ(story.ShownOf({"CG0", "CG1"}), "CG1");

  story.Dialog(4, true);  // the first dialog ends
  EXPECT_TRUE(story.Text().firstFinish);
  sim.Frames(1);
  EXPECT_EQ(story.ShownOf(kAll), "TextTwo Team Panel1 Panel2");

  ASSERT_TRUE(sim.Click("Canvas/Team/Yes"));  // a team is confirmed
  EXPECT_TRUE(story.Text().teamFinish);
  EXPECT_EQ(story.ShownOf({"TextTwo", "CG2", "Team", "Panel1", "Panel2"}), "TextTwo CG2 Panel1 Panel2");
  EXPECT_TRUE(sim.Audio().Played("Beep"));
  EXPECT_EQ(story.Player().DContent, story.Text().OtherDialog);
  EXPECT_FALSE(story.Player().isIntroFinished);

  story.Dialog(1);  // the second dialog's first line: the card
  EXPECT_TRUE(story.Text().cardFinish);
  EXPECT_EQ(story.ShownOf(kAll), "TextTwo CG2 BlackCard Panel1 Panel2");
  EXPECT_TRUE(sim.Audio().Played("CardPlace"));

  story.Dialog(2, true);  // the second dialog ends: the card system and the pool
  EXPECT_EQ(story.ShownOf(kAll), "TextFour CardSystem CardPool");

  ASSERT_TRUE(sim.Click("Canvas/CardSystem/Save"));  // the pack is saved
  sim.Frames(5);
  EXPECT_EQ(story.ShownOf(kAll), "TextFour DeckInfo DeckChoice");
  EXPECT_FALSE(story.Text().poolFinish);
  EXPECT_FALSE(story.Text().cardFinish);

  story.Tap();
  EXPECT_FALSE(sim->Transition().Busy()) << "a click leaves a first visit alone";
}

TEST(BELevelText, ARepeatVisitEndsInTheClosingTextOfTheLanguageAndAClickOpensTheDeckEditor) {
  for (LanguageOption language : {LanguageOption::English, LanguageOption::Chinese}) {
    bool chinese = language == LanguageOption::Chinese;
    SCOPED_TRACE(chinese ? "Chinese" : "English");
    Sim sim;
    Story story(sim, {.poolFinished = true, .language = language});
    sim.Find("Canvas/CG1")->SetActive(false);
    story.Dialog(3);
    story.Tap();
    EXPECT_FALSE(sim->Transition().Busy()) << "not before the dialog has ended";

    story.Dialog(4, true);
    sim.Frames(1);
    EXPECT_EQ(story.ShownOf(kAll),
              std::string("CG1 TextTwo ") + (chinese ? "TextThree" : "TextThreeEN") + " Panel1 Panel2");
    story.Tap();
    EXPECT_TRUE(sim->Transition().Busy());
    EXPECT_EQ(sim->Transition().Target(), "BBLevelOne");
  }
}

TEST(BELevelText, WithFewerThanTwoPicturesItSaysSoOnceAndTheCourseGoesOn) {
  for (const char* pictures : {R"([])", R"(["Canvas/CG0"])"}) {
    SCOPED_TRACE(pictures);
    Sim sim;
    Story story(sim, {.pictures = pictures});
    story.Dialog(3);
    story.Dialog(4, true);
    sim.Frames(1);
    EXPECT_TRUE(story.Shown("Team"));
    EXPECT_EQ(sim.Log().Count("introCG needs two story pictures"), 1);
  }
}

}  // namespace sw
