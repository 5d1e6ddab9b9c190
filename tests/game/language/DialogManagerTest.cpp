// The dialog player: one line per advance in each scene's rules, the two clicks of a line still typing,
// the scenes that leave clicks alone, the story scenes' fixed ends, the language of each line, and a
// dialog without a text box or without a content.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/Typewriter.h"
#include "game/language/DialogManager.h"
#include "game/language/LanguageManager.h"
#include "game/levels/BELevelText.h"
#include "game/levels/IntroController.h"
#include "game/levels/LevelFourController.h"
#include "game/levels/LevelNewIntro.h"
#include "game/levels/LevelOneController.h"
#include "game/levels/LevelThreeController.h"
#include "game/levels/LevelTwoController.h"
#include "game/persistence/SaveManager.h"
#include "support/Sim.h"

namespace sw {
namespace {

std::shared_ptr<DialogContent> Content(int cnLines, int enLines) {
  auto content = std::make_shared<DialogContent>();
  for (int i = 0; i < cnLines; ++i) content->CNdialogList.push_back("第" + std::to_string(i) + "句对白");
  for (int i = 0; i < enLines; ++i)
    content->ENdialogList.push_back("English line number " + std::to_string(i));
  return content;
}
std::string English(int i) { return "English line number " + std::to_string(i); }
std::string Chinese(int i) { return "第" + std::to_string(i) + "句对白"; }

struct FixtureOptions {
  bool boxes = true;                       // a shown "BETEXT" and "TEXT" box
  bool hiddenBox = false;                  // a hidden "TEXT" box (with or without the shown ones)
  const char* backgroundCanvas = nullptr;  // a component type on an object named "BackgroundCanvas"
  const char* otherController = nullptr;   // the same on an object of another name
  const char* managersName = "Managers";   // null: no managers in the scene (the kept ones serve)
};

// The managers, the two text boxes (each a RichLabel typed by a Typewriter at 0.1 s per character),
// and optionally a level controller.
std::string DialogScene(const FixtureOptions& o) {
  std::string boxes;
  auto box = [](const char* name, const char* tag, bool active) {
    return std::string(R"({"name": ")") + name + R"(", "tag": ")" + tag + R"(", "active": )" +
           (active ? "true" : "false") + R"(, "rect": {"anchor": [0.5, 0.15], "size": [1600, 200]},
        "components": [{"type": "RichLabel", "fontSize": 40},
                       {"type": "Typewriter", "delayPerCharacter": 0.1, "delayAfterPunctuation": 0.1}]})";
  };
  if (o.hiddenBox) boxes += box("HiddenBox", "TEXT", false);
  if (o.boxes) {
    if (!boxes.empty()) boxes += ",";
    boxes += box("BeforeBox", "BETEXT", true) + "," + box("Box", "TEXT", true);
  }
  std::string controllers;
  if (o.backgroundCanvas)
    controllers += std::string(R"(, {"name": "BackgroundCanvas", "components": [{"type": ")") +
                   o.backgroundCanvas + R"("}]})";
  if (o.otherController)
    controllers +=
        std::string(R"(, {"name": "Level", "components": [{"type": ")") + o.otherController + R"("}]})";
  std::string managers;
  if (o.managersName)
    managers =
        std::string(R"({"name": ")") + o.managersName +
        R"(", "components": [{"type": "SaveManager"}, {"type": "LanguageManager"}, {"type": "DialogManager"}]},)";
  return R"({"objects": [)" + managers +
         R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" + boxes + "]}" +
         controllers + "]}";
}

class DialogTest : public ::testing::Test {
 protected:
  void Load(const std::string& scene, const FixtureOptions& options = {}) {
    ASSERT_TRUE(sim.LoadJson(DialogScene(options), scene));
    dialog = DialogManager::Instance();
    ASSERT_NE(dialog, nullptr);
  }
  // What the scene's typewriter bindings do: a fully shown line sets the controller's flag, a started
  // line clears it (levels two to six and the story scenes bind them; level one has no such operations).
  void BindLineDone(bool& flag) {
    for (const char* box : {"Canvas/BeforeBox", "Canvas/Box"}) {
      auto* typewriter = sim.Find(box)->GetComponent<Typewriter>();
      typewriter->textShowed.Add([&flag] { flag = true; });
      typewriter->typewriterStarted.Add([&flag] { flag = false; });
    }
  }
  // A box by path, shown or hidden.
  RichLabel& Label(const char* box = "Canvas/Box") {
    return *World::FindPath(box, {&sim->SceneRoots()}, false)->GetComponent<RichLabel>();
  }
  static bool FullyShown(const RichLabel& label) { return label.visibleCharacters < 0; }
  void Click() { sim.TapScreen({960, 540}); }
  void TypeOut() { sim.Seconds(3); }

  Sim sim;
  DialogManager* dialog = nullptr;
};

// --- advancing

struct SceneRule {
  const char* scene;
  bool* lineDone;
  bool* gate;  // the controller's onlyOnce, set for the introduction; null where there is none
  const char* backgroundCanvas = nullptr;
};

TEST_F(DialogTest, EachDoneLineTakesOneClickAndTheClickAfterTheLastEndsTheDialog) {
  for (const SceneRule& rule : {
           SceneRule{"LevelTwo", &LevelTwoController::isFinished, &LevelTwoController::onlyOnce},
           SceneRule{"LevelThree", &LevelThreeController::isFinished, &LevelThreeController::onlyOnce},
           SceneRule{"LevelFour", &LevelFourController::isFinished, &LevelFourController::onlyOnce,
                     "LevelFourController"},
           SceneRule{"BELevelOne", &BELevelText::isFinished, nullptr},
           SceneRule{"OpenScene", &LevelNewIntro::isFinished, nullptr},
       }) {
    SCOPED_TRACE(rule.scene);
    FixtureOptions options;
    options.backgroundCanvas = rule.backgroundCanvas;
    Load(rule.scene, options);
    BindLineDone(*rule.lineDone);
    if (rule.gate) *rule.gate = true;
    dialog->isIntroFinished = false;
    dialog->Init("Intro", Content(3, 3));
    EXPECT_EQ(Label().text, English(0)) << "the first line starts during Init";
    EXPECT_EQ(dialog->index, 1);
    for (int line = 1; line < 3; ++line) {
      TypeOut();
      ASSERT_TRUE(*rule.lineDone);
      Click();
      EXPECT_EQ(Label().text, English(line));
      EXPECT_EQ(dialog->index, line + 1);
      EXPECT_FALSE(dialog->isIntroFinished);
    }
    TypeOut();
    Click();
    EXPECT_TRUE(dialog->isIntroFinished);
    EXPECT_EQ(dialog->index, 3);
    EXPECT_EQ(Label().text, English(2)) << "the end shows nothing new";
    EXPECT_EQ(Label("Canvas/BeforeBox").text, "") << "\"Intro\" uses the TEXT box";
  }
}

TEST_F(DialogTest, AClickOnALineStillTypingCompletesItAndOnlyTheNextClickAdvances) {
  // Level one binds no line-done operations: every line takes two clicks, typed out or not. A touch that
  // begins counts as a click, a finger held still does not.
  for (bool touch : {false, true}) {
    SCOPED_TRACE(touch ? "touch" : "mouse");
    Load("LevelOne");
    LevelOneController::onlyOnce = true;
    LevelOneController::isFinished = false;
    auto click = [&] {
      if (!touch) return Click();
      sim.Touch(0, {900, 500}, TouchPhase::Began);
      sim.Frames(1);
      sim.Touch(0, {900, 500}, TouchPhase::Stationary);
      sim.Frames(1);
      sim.Touch(0, {900, 500}, TouchPhase::Ended);
      sim.Frames(1);
    };
    dialog->Init("Intro", Content(3, 3));
    sim.Frames(2);
    ASSERT_FALSE(FullyShown(Label())) << "still typing";

    click();
    EXPECT_TRUE(FullyShown(Label())) << "completed at once";
    EXPECT_TRUE(LevelOneController::isFinished);
    EXPECT_EQ(dialog->index, 1);
    EXPECT_EQ(Label().text, English(0));

    click();
    EXPECT_EQ(dialog->index, 2);
    EXPECT_EQ(Label().text, English(1));
    EXPECT_FALSE(FullyShown(Label()));
    EXPECT_FALSE(LevelOneController::isFinished);

    TypeOut();  // typed out by the clock, but nothing tells the level so
    click();
    EXPECT_EQ(dialog->index, 2) << "the first click only confirms the line";
    click();
    EXPECT_EQ(dialog->index, 3);
  }
}

TEST_F(DialogTest, EnglishLinesTypeAtFourHundredthsChineseKeepTheTypewritersDelay) {
  Load("LevelTwo");
  BindLineDone(LevelTwoController::isFinished);
  LevelTwoController::onlyOnce = true;
  auto* language = LanguageManager::Instance();
  auto* typewriter = sim.Find("Canvas/Box")->GetComponent<Typewriter>();

  language->CurrentLanguage = LanguageOption::Chinese;
  dialog->Init("Intro", Content(3, 3));
  EXPECT_EQ(Label().text, Chinese(0));
  EXPECT_FLOAT_EQ(typewriter->delayPerCharacter, 0.1f);

  // The language is chosen for every line: a switch shows from the next one.
  language->CurrentLanguage = LanguageOption::English;
  TypeOut();
  Click();
  EXPECT_EQ(Label().text, English(1));
  EXPECT_FLOAT_EQ(typewriter->delayPerCharacter, 0.04f);
  EXPECT_FLOAT_EQ(typewriter->delayAfterPunctuation, 0.1f) << "only the ordinary characters' delay";
}

// --- scenes whose clicks belong to someone else

struct IdleCase {
  const char* scene;
  const char* why;
  const char* otherController = nullptr;
  const char* backgroundCanvas = nullptr;
};

TEST_F(DialogTest, ClicksLeaveTheDialogAloneWhereNoRuleHoldsThem) {
  for (const IdleCase& c : {
           // Even with a level's controller on its background canvas, which would hold the clicks elsewhere.
           IdleCase{"TitleScene", "the title screen ignores clicks", nullptr, "LevelFourController"},
           IdleCase{"LevelOne", "after the hand-over (onlyOnce clear)"},
           IdleCase{"OpenScene", "the map has taken over (IsOpenEnd)"},
           IdleCase{"LevelFour", "its controller is not on the object named BackgroundCanvas",
                    "LevelFourController"},
           IdleCase{"IntroTwoScene", "a scene without a rule"},
       }) {
    SCOPED_TRACE(c.why);
    FixtureOptions options;
    options.otherController = c.otherController;
    options.backgroundCanvas = c.backgroundCanvas;
    Load(c.scene, options);
    LevelOneController::onlyOnce = false;
    LevelFourController::onlyOnce = true;
    SaveManager::Instance()->IsOpenEnd = true;
    dialog->Init("Intro", Content(3, 3));
    sim.Frames(2);
    for (bool lineDone : {false, true}) {
      LevelOneController::isFinished = LevelFourController::isFinished = LevelNewIntro::isFinished = lineDone;
      Click();
      Click();
      EXPECT_EQ(dialog->index, 1);
      EXPECT_EQ(Label().text, English(0));
      EXPECT_EQ(LevelOneController::isFinished, lineDone);
      EXPECT_EQ(LevelFourController::isFinished, lineDone);
      EXPECT_EQ(LevelNewIntro::isFinished, lineDone);
      if (!lineDone) {
        EXPECT_FALSE(FullyShown(Label())) << "not completed either";
      }
    }
    EXPECT_FALSE(dialog->isIntroFinished);
  }
}

// --- the story scenes

TEST_F(DialogTest, TheStoryScenesFirstBoxEndsAfterItsSecondLineWhateverItsLength) {
  for (int beforeLines : {2, 4}) {
    SCOPED_TRACE(beforeLines);
    Load("IntroScene");
    BindLineDone(IntroController::isFinished);
    IntroController::isInit = false;
    dialog->isIntroFinished = false;
    dialog->Init(DialogManager::beforeIntroName, Content(beforeLines, beforeLines));
    EXPECT_EQ(Label("Canvas/BeforeBox").text, English(0));
    EXPECT_EQ(Label().text, "");
    TypeOut();
    Click();
    EXPECT_EQ(Label("Canvas/BeforeBox").text, English(1));
    EXPECT_FALSE(dialog->isIntroFinished);
    Click();  // on the second line still typing: completes it
    EXPECT_FALSE(dialog->isIntroFinished);
    EXPECT_TRUE(FullyShown(Label("Canvas/BeforeBox")));
    Click();
    EXPECT_TRUE(dialog->isIntroFinished);
    EXPECT_EQ(Label().text, "") << "the main part is the story controller's to start";
  }
}

TEST_F(DialogTest, TheStoryScenesEndOnTheClickAfterTheirFifthOrThirdMainLine) {
  struct Case {
    const char* scene;
    int lastLine;
  };
  for (Case c : {Case{"IntroScene", 5}, Case{"EndScene", 3}}) {
    SCOPED_TRACE(c.scene);
    Load(c.scene);
    BindLineDone(IntroController::isFinished);
    IntroController::isInit = false;
    dialog->isIntroFinished = false;
    dialog->isBEfinished = false;

    dialog->Init(DialogManager::beforeIntroName, Content(2, 2));
    TypeOut();
    Click();
    TypeOut();
    Click();
    ASSERT_TRUE(dialog->isIntroFinished) << "the first box's part is over";

    // What the story controller does next: the main part in the TEXT box.
    IntroController::isInit = true;
    dialog->Init("Intro", Content(7, 7));
    for (int line = 1; line < c.lastLine; ++line) {
      TypeOut();
      Click();
      EXPECT_EQ(Label().text, English(line));
    }
    EXPECT_FALSE(dialog->isBEfinished);
    Click();  // on a line still typing: completes it
    EXPECT_FALSE(dialog->isBEfinished);
    for (int extra = 0; extra < 2; ++extra) {
      Click();
      EXPECT_TRUE(dialog->isBEfinished);
      EXPECT_EQ(dialog->index, c.lastLine) << "the scene ends without another line";
    }
  }
}

TEST_F(DialogTest, TheKeptPlayerTellsTheShippedLevelOneIntroductionAndKeepsItsPlaceAcrossLoads) {
  ASSERT_TRUE(sim.Boot());  // the managers of a run; the first-run settings show Chinese
  ASSERT_EQ(LanguageManager::Instance()->CurrentLanguage, LanguageOption::Chinese);
  FixtureOptions options;
  options.managersName = nullptr;
  Load("LevelOne", options);
  auto content = sim->GetAssets().Load<DialogContent>("dialogs/LevelOneIntro", sim.GetWorld());
  ASSERT_NE(content, nullptr);
  const int lines = int(content->CNdialogList.size());
  LevelOneController::onlyOnce = true;
  dialog->isIntroFinished = false;
  dialog->Init("Intro", content);
  for (int line = 0; line < lines; ++line) {
    EXPECT_EQ(Label().text, content->CNdialogList[size_t(line)]);
    EXPECT_FALSE(dialog->isIntroFinished);
    Click();  // completes the line
    Click();  // advances
  }
  EXPECT_TRUE(dialog->isIntroFinished);
  EXPECT_EQ(dialog->index, lines);

  Load("OpenScene", options);
  EXPECT_EQ(dialog->index, lines) << "the dialog's place stays until the next Init";
  EXPECT_EQ(dialog->DContent, content);
  EXPECT_TRUE(dialog->isIntroFinished);
}

// --- missing parts

TEST_F(DialogTest, WithoutAShownTextBoxTheDialogStillRunsToItsEndAndSaysSoOnce) {
  FixtureOptions options;
  options.boxes = false;
  options.hiddenBox = true;  // a hidden box is no box
  Load("LevelTwo", options);
  LevelTwoController::onlyOnce = true;
  LevelTwoController::isFinished = false;
  dialog->Init("Intro", Content(2, 2));
  EXPECT_FALSE(dialog->textObject);
  EXPECT_FALSE(dialog->typewriter);
  EXPECT_EQ(dialog->index, 1);
  for (int click = 0; click < 4; ++click) Click();
  EXPECT_TRUE(dialog->isIntroFinished) << "each line took a confirming click and an advancing one";
  EXPECT_EQ(sim.Log().Count("no shown text box tagged \"TEXT\""), 1);
  EXPECT_EQ(Label("Canvas/HiddenBox").text, "") << "hidden boxes are left alone";

  dialog->Init("Intro", Content(2, 2));
  EXPECT_EQ(sim.Log().Count("no shown text box tagged \"TEXT\""), 2) << "once per Init";
}

TEST_F(DialogTest, AMissingContentHasNoLines) {
  Load("LevelTwo");
  LevelTwoController::onlyOnce = true;
  LevelTwoController::isFinished = false;

  // Clicks before any Init (a level started without its controller's start-up).
  Click();
  EXPECT_TRUE(LevelTwoController::isFinished);
  Click();
  EXPECT_TRUE(dialog->isIntroFinished);

  dialog->isIntroFinished = false;
  dialog->Init("Intro", nullptr);
  EXPECT_TRUE(dialog->isIntroFinished) << "nothing to show: the dialog is over at once";
  EXPECT_TRUE(sim.Log().Has("was started without a dialog content"));
  EXPECT_EQ(dialog->index, 0);
  EXPECT_EQ(Label().text, "");
}

TEST_F(DialogTest, APositionBeyondTheChosenLinesShowsNothingAndKeepsTheIndex) {
  // The first box of the opening story with one line only: its second advance has nothing to show.
  Load("IntroScene");
  BindLineDone(IntroController::isFinished);
  dialog->Init(DialogManager::beforeIntroName, Content(1, 1));
  TypeOut();
  for (int click = 0; click < 3; ++click) {
    Click();
    EXPECT_EQ(dialog->index, 1);
    EXPECT_EQ(Label("Canvas/BeforeBox").text, English(0));
  }

  // More English lines than Chinese: the advance test counts the Chinese ones, so the extra English
  // lines past them are never reached by a click (a level then ends through its hand-over).
  Load("LevelTwo");
  BindLineDone(LevelTwoController::isFinished);
  LevelTwoController::onlyOnce = true;
  dialog->isIntroFinished = false;
  dialog->Init("Intro", Content(1, 4));
  TypeOut();
  Click();
  EXPECT_EQ(Label().text, English(1));
  TypeOut();
  Click();
  Click();
  EXPECT_EQ(dialog->index, 2);
  EXPECT_EQ(Label().text, English(1));
  EXPECT_FALSE(dialog->isIntroFinished);
}

TEST_F(DialogTest, UnInitTakesTheBoxByThePlayersOwnNameAndKeepsTheDialog) {
  struct Case {
    const char* managersName;
    const char* box;
  };
  for (Case c : {Case{"Managers", "Canvas/Box"}, Case{"beforeIntro", "Canvas/BeforeBox"}}) {
    SCOPED_TRACE(c.managersName);
    FixtureOptions options;
    options.managersName = c.managersName;
    Load("OpenScene", options);
    auto content = Content(3, 3);
    dialog->Init("Intro", content);
    dialog->index = 2;
    dialog->isIntroFinished = true;
    dialog->textObject = nullptr;
    dialog->text = nullptr;
    dialog->typewriter = nullptr;
    dialog->UnInit();
    EXPECT_EQ(dialog->textObject.Get(), sim.Find(c.box));
    EXPECT_EQ(dialog->text.Get(), sim.Find(c.box)->GetComponent<RichLabel>());
    EXPECT_EQ(dialog->typewriter.Get(), sim.Find(c.box)->GetComponent<Typewriter>());
    EXPECT_EQ(dialog->index, 2);
    EXPECT_EQ(dialog->DContent, content);
    EXPECT_TRUE(dialog->isIntroFinished);
  }
}

}  // namespace
}  // namespace sw
