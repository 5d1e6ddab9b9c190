// Language switching: labels of the active scene translated both ways, the per-frame work (only on a
// change in the title scene, every frame elsewhere) and the stored tokens' inverted meaning.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Label.h"
#include "engine/ui/RichLabel.h"
#include "game/language/LanguageManager.h"
#include "game/menus/TitleController.h"
#include "game/persistence/SaveManager.h"
#include "support/Sim.h"
#include "tests/game/persistence/StoreFiles.h"

namespace sw {
namespace {

// A small table of its own keeps these tests independent of the wording in the authored language
// file.
constexpr const char* kPairs = "Start : 开始\nQuit : 退出\n";

// Managers in the scene itself, and a canvas of labels: plain, rich, one in no pair, one hidden below an
// inactive parent.
std::string LabelScene(bool withTitleCanvas = false) {
  // The title part ends in a comma so that it fits between the managers and the canvas; left
  // empty, the JSON stays valid. Its controller's CN and EN lists name the two root objects that
  // are shown in turn.
  std::string title = withTitleCanvas ? R"(
  {"name": "TitleCanvas", "components": [{"type": "TitleController", "CN": ["CN"], "EN": ["EN"]}]},
  {"name": "CN"}, {"name": "EN"},)"
                                      : "";
  return R"({"objects": [
  {"name": "Managers", "components": [{"type": "SaveManager"}, {"type": "LanguageManager"}]},)" +
         title + R"(
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Plain", "components": [{"type": "Label", "text": "Start"}]},
    {"name": "Rich", "components": [{"type": "RichLabel", "text": "Quit"}]},
    {"name": "Other", "components": [{"type": "Label", "text": "Stormward!"}]},
    {"name": "Panel", "active": false, "children": [
      {"name": "Hidden", "components": [{"type": "Label", "text": "Start"}]}]}]}]})";
}

class LanguageManagerTest : public ::testing::Test {
 protected:
  // Some tests load several scenes, so the manager is fetched and its table replaced on each load,
  // not once per test.
  void Load(const std::string& sceneName, bool withTitleCanvas = false) {
    ASSERT_TRUE(sim.LoadJson(LabelScene(withTitleCanvas), sceneName));
    language = LanguageManager::Instance();
    ASSERT_NE(language, nullptr);
    language->gameDictionary = LanguagePairs::Parse(kPairs);
  }
  // Any object of the scene by path, hidden ones too.
  SceneObject* Object(std::string_view path) {
    // Without a slash, find gives npos and root is the whole path. "Canvas/Panel/Hidden" splits
    // into the root "Canvas" and "Panel/Hidden" for FindChild.
    std::string_view root = path.substr(0, path.find('/'));
    for (auto* o : sim->SceneRoots())
      if (o->Name() == root)
        return root.size() == path.size() ? o : o->FindChild(path.substr(root.size() + 1));
    return nullptr;
  }
  // Asking for a Label also finds a RichLabel, so this serves both kinds. A wrong path yields a
  // text naming it, which fails the comparison readably instead of dereferencing null.
  std::string Text(std::string_view path) {
    SceneObject* o = Object(path);
    return o ? o->GetComponent<Label>()->text : "(no object " + std::string(path) + ")";
  }
  Sim sim;
  LanguageManager* language = nullptr;
};

TEST_F(LanguageManagerTest, SwitchingTranslatesEveryLabelBothWays) {
  Load("Fixture");
  language->SwitchLanguage(LanguageOption::Chinese);
  EXPECT_EQ(language->CurrentLanguage, LanguageOption::Chinese);
  EXPECT_EQ(language->previousLanguage, LanguageOption::English);
  EXPECT_EQ(Text("Canvas/Plain"), "开始");
  EXPECT_EQ(Text("Canvas/Rich"), "退出");
  EXPECT_EQ(Text("Canvas/Other"), "Stormward!");
  EXPECT_EQ(Text("Canvas/Panel/Hidden"), "开始")
      << "hidden labels are translated too, so they show right when shown";

  // Two rounds show that nothing drifts: each switch must bring back the exact text that the next
  // one looks up.
  for (int round = 0; round < 2; ++round) {
    language->SwitchLanguage(LanguageOption::English);
    EXPECT_EQ(Text("Canvas/Plain"), "Start");
    EXPECT_EQ(Text("Canvas/Rich"), "Quit");
    EXPECT_EQ(Text("Canvas/Other"), "Stormward!");
    EXPECT_EQ(Text("Canvas/Panel/Hidden"), "Start");
    language->SwitchLanguage(LanguageOption::Chinese);
    EXPECT_EQ(Text("Canvas/Plain"), "开始");
    EXPECT_EQ(Text("Canvas/Rich"), "退出");
  }
}

TEST_F(LanguageManagerTest, ObjectsKeptAcrossLoadsAreNotPartOfTheScene) {
  Load("Fixture");
  SceneObject* kept = sim->CreateObject("KeptLabel");
  sim->KeepAcrossLoads(kept);
  // "Start" has a pair, so the label would change if the switch reached it; the scene's own label
  // below proves that the switch did run.
  kept->AddComponent<Label>()->text = "Start";
  language->SwitchLanguage(LanguageOption::Chinese);
  EXPECT_EQ(kept->GetComponent<Label>()->text, "Start");
  EXPECT_EQ(Text("Canvas/Plain"), "开始");
}

TEST_F(LanguageManagerTest, TranslationLooksUpEachDirectionSeparately) {
  Load("Fixture");
  // Two English texts share one Chinese text, and one pair has equal sides: the cases where the
  // two directions could be mixed up.
  language->gameDictionary = LanguagePairs::Parse("Start : 开始\nBegin : 开始\nOK : OK\n");
  EXPECT_EQ(language->UpdateLanguageText(LanguageOption::Chinese, "Start"), "开始");
  EXPECT_EQ(language->UpdateLanguageText(LanguageOption::Chinese, "Begin"), "开始");
  EXPECT_EQ(language->UpdateLanguageText(LanguageOption::English, "开始"), "Start") << "the first pair wins";
  // Towards Chinese only the English side is searched, so a text that is already Chinese passes
  // through unchanged.
  EXPECT_EQ(language->UpdateLanguageText(LanguageOption::Chinese, "开始"), "开始");
  EXPECT_EQ(language->UpdateLanguageText(LanguageOption::English, "Start"), "Start");
  EXPECT_EQ(language->UpdateLanguageText(LanguageOption::Chinese, "OK"), "OK");
  EXPECT_EQ(language->UpdateLanguageText(LanguageOption(7), "Start"), "Start") << "neither language";
}

TEST_F(LanguageManagerTest, DescendantsComeDepthFirstEachChildBeforeItsChildren) {
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [{"name": "A", "children": [
      {"name": "B", "children": [{"name": "C"}, {"name": "D", "active": false, "children": [{"name": "E"}]}]},
      {"name": "F"}]}]})"));
  std::vector<SceneObject*> objects;
  // The starting object itself is not in the list, while the inactive D and its child E are.
  LanguageManager::GetAllObjectsInScene(sim.Find("A"), objects);
  std::vector<std::string> names;
  for (auto* o : objects) names.push_back(o->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"B", "C", "D", "E", "F"}));
}

TEST_F(LanguageManagerTest, ALabelAlreadyInTheLanguageIsLeftAloneFrameAfterFrame) {
  Load("LevelOne");
  // The Chinese text takes 27 bytes in UTF-8, more than the usual std::string implementations
  // store inline, so data() points to a heap buffer and a swapped one shows. A short text would
  // sit inside the label and keep its address either way.
  language->gameDictionary = LanguagePairs::Parse("Thanks for playing, see you soon : 感谢游玩，下次再见\n");
  Label* label = Object("Canvas/Plain")->GetComponent<Label>();
  label->text = "Thanks for playing, see you soon";
  // Only the field is set; the translation comes from the manager's own work in the next frames,
  // not from SwitchLanguage.
  language->CurrentLanguage = LanguageOption::Chinese;
  sim.Frames(2);
  ASSERT_EQ(label->text, "感谢游玩，下次再见");
  const char* storage = label->text.data();
  const int renders = label->RenderCount();
  // Without a first render, the equal counts below would hold for a label that is never drawn.
  ASSERT_GT(renders, 0) << "the canvas draws the label";
  sim.Frames(5);
  EXPECT_EQ(label->text.data(), storage) << "re-translated to the same text: no new copy";
  EXPECT_EQ(label->RenderCount(), renders) << "and no new render";
}

struct SceneCase {
  const char* scene;
  // True where a label set back to English is translated again although the language has not
  // changed.
  bool everyFrame;
};

TEST_F(LanguageManagerTest, TheTitleSceneTranslatesOnlyOnAChangeOtherScenesEveryFrame) {
  for (const SceneCase c : {SceneCase{"TitleScene", false}, SceneCase{"LevelOne", true}}) {
    SCOPED_TRACE(c.scene);
    Load(c.scene, true);
    sim.Frames(2);  // the title start has run (first-run files: "engLang", so Chinese follows)
    language->CurrentLanguage = LanguageOption::Chinese;
    sim.Frames(1);
    ASSERT_EQ(Text("Canvas/Plain"), "开始");

    // A label that appears in English (a spawned panel, a new dialog line).
    Object("Canvas/Plain")->GetComponent<Label>()->text = "Start";
    sim.Frames(3);
    EXPECT_EQ(Text("Canvas/Plain"), c.everyFrame ? "开始" : "Start");

    // In the title scene Plain already reads "Start" by now, so it is Rich, still Chinese until
    // this frame, that shows the change was taken up.
    language->CurrentLanguage = LanguageOption::English;
    sim.Frames(1);
    EXPECT_EQ(Text("Canvas/Plain"), "Start");
    EXPECT_EQ(Text("Canvas/Rich"), "Quit");
  }
}

TEST_F(LanguageManagerTest, ALanguageChangeOnTheTitleSwapsItsDecorations) {
  Load("TitleScene", true);
  auto* title = Object("TitleCanvas")->GetComponent<TitleController>();
  sim.Frames(3);
  EXPECT_FALSE(title->hasLangChangeInTitle);
  ASSERT_EQ(language->CurrentLanguage, LanguageOption::Chinese) << "the first run stores engLang";
  // Object walks the scene roots itself, so it also finds whichever of the two is inactive at the
  // moment.
  auto active = [&](const char* name) { return Object(name)->ActiveSelf(); };
  EXPECT_TRUE(active("CN"));
  EXPECT_FALSE(active("EN"));

  // Setting the field is enough: the manager notices the change within the next frame, and the
  // title swaps its objects in that same frame.
  language->CurrentLanguage = LanguageOption::English;
  sim.Frames(1);
  EXPECT_FALSE(active("CN"));
  EXPECT_TRUE(active("EN"));
  EXPECT_FALSE(title->hasLangChangeInTitle) << "set by the switch, cleared by the title in the same frame";
}

struct TokenCase {
  const char* token;
  const char* scene;
  LanguageOption shown;
  const char* plainText;
};

// The stored option means the opposite language: the settings page and the stored files rely on it.
TEST_F(LanguageManagerTest, StoredTokensShowTheOtherLanguageTwoFramesAfterLoading) {
  // The label starts as "Start", so the "engLang" rows need a real translation while the "chnLang"
  // rows check that it stays untouched.
  const std::vector<TokenCase> cases = {
      {"engLang", "LevelOne", LanguageOption::Chinese, "开始"},
      {"chnLang", "LevelOne", LanguageOption::English, "Start"},
      {"engLang", "TitleScene", LanguageOption::Chinese, "开始"},
      {"chnLang", "TitleScene", LanguageOption::English, "Start"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.token) + " in " + c.scene);
    // The file has to be in place before the scene runs, because the title start reads it in its
    // first frame.
    test::PutStoreFile("Settings.json",
                       std::string(R"({"ResoOpt":"highReso","SFXvalue":"0.5","BGMvalue":"0.5","LangOpt":")") +
                           c.token + R"("})");
    bool title = std::string(c.scene) == "TitleScene";
    Load(c.scene, title);
    if (title) {
      sim.Frames(2);  // the title start loads the settings in the first of them
    } else {
      // No title controller exists in this scene, so the test loads the settings itself, after one
      // frame in which the scene has started running.
      sim.Frames(1);
      SaveManager::Instance()->LoadSettings();
      sim.Frames(2);
    }
    EXPECT_EQ(language->CurrentLanguage, c.shown);
    // By now the change has been handled; a flag still set would mean that it was pending.
    EXPECT_FALSE(language->hasLanguageChanged);
    EXPECT_EQ(Text("Canvas/Plain"), c.plainText);
  }
}

TEST_F(LanguageManagerTest, AMissingLanguageFileLeavesTheTableEmpty) {
  Load("Fixture");
  // Clearing the log makes sure that the error found below comes from this load and not from the
  // scene's start.
  sim.Log().Clear();
  // The fixture had filled the table with its two pairs, so an empty one shows that a failed load
  // drops the old pairs. The switch afterwards still works and finds nothing to translate.
  language->LoadLanguageFile("NoSuchLanguageFile");
  EXPECT_TRUE(language->gameDictionary.Pairs().empty());
  EXPECT_TRUE(sim.Log().Has(LogLevel::Error, "NoSuchLanguageFile"));
  language->SwitchLanguage(LanguageOption::Chinese);
  EXPECT_EQ(Text("Canvas/Plain"), "Start");
}

}  // namespace
}  // namespace sw
