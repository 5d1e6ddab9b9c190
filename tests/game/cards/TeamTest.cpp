// The team choice and the world map's pop-ups: a team card's pop-up and confirmation under the pointer,
// the stored team, the temperament word, and the map icons gated by the open map and the level's lock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "game/cards/InfoPoPtwo.h"
#include "game/cards/InfoPop.h"
#include "game/cards/StrategyChange.h"
#include "game/cards/TeamManager.h"
#include "game/language/LanguageManager.h"
#include "game/persistence/SaveManager.h"
#include "game/services/EventManager.h"
#include "support/Sim.h"
#include "tests/game/persistence/StoreFiles.h"

namespace sw {
namespace {

// A stand-in for the world map's node: only whether its level is open.
class TestLevelNode : public LevelLock {
 public:
  // Starts locked; the map table sets it on the loaded node, and scene JSON can also reach it
  // through the declared field.
  bool isUnlocked = false;
  bool IsUnlocked() const override { return isUnlocked; }
  static void Declare(Declaration<TestLevelNode>& d) { d.Field("isUnlocked", &TestLevelNode::isUnlocked); }
};
// Registers the type so that LoadMap's scene JSON can name "TestLevelNode" as a component.
SW_COMPONENT(TestLevelNode)

// Every `from` in `text` replaced by `to`.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  // The search goes on after the inserted text, so a `to` that contains `from` is not replaced
  // again. `from` must not be empty, or the loop would never end.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// One team card ($N, team $T, at $X from the centre) with its pop-ups above it and a confirm dialog below
// it, whose two controls confirm the team or go back.
std::string TeamCard(const std::string& name, int team, int x) {
  std::string card = R"(
    {"name": "$N", "rect": {"position": [$X, 200], "size": [300, 400]}, "components": [
      {"type": "Image", "sprite": "ui/white"},
      {"type": "TeamManager", "popInfoCN": "Canvas/$NCN", "popInfoEN": "Canvas/$NEN", "popLine": "Canvas/$NLine",
       "confirm": "Canvas/$NConfirm"}]},
    {"name": "$NCN", "rect": {"position": [$X, 460], "size": [300, 80]},
     "components": [{"type": "Label", "text": "中文"}]},
    {"name": "$NEN", "rect": {"position": [$X, 460], "size": [300, 80]},
     "components": [{"type": "Label", "text": "English"}]},
    {"name": "$NLine", "rect": {"position": [$X, 420], "size": [4, 40]},
     "components": [{"type": "Image", "sprite": "ui/white"}]},
    {"name": "$NConfirm", "rect": {"position": [$X, -300], "size": [400, 200]}, "children": [
      {"name": "Yes", "rect": {"position": [-100, 0], "size": [160, 80]}, "components": [
        {"type": "Image", "sprite": "ui/white"},
        {"type": "Button", "onClick": [{"object": "Canvas/$N", "call": "TeamManager.PlayUIConfirm", "arg": $T}]}]},
      {"name": "Back", "rect": {"position": [100, 0], "size": [160, 80]}, "components": [
        {"type": "Image", "sprite": "ui/white"},
        {"type": "Button", "onClick": [{"object": "Canvas/$N", "call": "TeamManager.Rethink"}]}]}]})";
  // "$N" is also the start of longer names, so with "Angel" the text "$NConfirm" becomes
  // "AngelConfirm" and "Canvas/$NCN" becomes "Canvas/AngelCN". The team and the position go in
  // without quotes, so -400 is read as a JSON number.
  return Replace(Replace(Replace(card, "$N", name), "$T", std::to_string(team)), "$X", std::to_string(x));
}

// Loads the managers and both cards, Angel as team 1 on the left and Demon as team 2 on the right,
// and answers questions about them. It keeps a reference to the Sim, so the Sim has to be declared
// first and outlive it.
class TeamPanel {
 public:
  explicit TeamPanel(Sim& sim, LanguageOption language = LanguageOption::English) : sim_(sim) {
    std::string json = R"({"objects": [{"template": "ManagersLoader"},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
                       TeamCard("Angel", 1, -400) + "," + TeamCard("Demon", 2, 400) + "]}]}";
    EXPECT_TRUE(sim.LoadJson(json, "BELevelOne"));
    SaveManager::Instance()->Init();
    sim.Frames(1);  // the stored settings take effect (and turn the language over, as they do)
    // Assigned only after the frame above, which would otherwise override the test's choice. The
    // frames that follow run with the chosen language.
    LanguageManager::Instance()->CurrentLanguage = language;
    sim.Frames(2);
  }
  bool Shown(const std::string& path) {
    // Most parts asked about are hidden, so the lookup passes false to reach inactive objects as
    // well. A path that does not exist fails the test and then counts as not shown, so the test
    // can go on.
    SceneObject* o = World::FindPath(path, {&sim_->SceneRoots()}, false);
    EXPECT_NE(o, nullptr) << path;
    return o && o->ActiveSelf();
  }
  // The name has to be "Angel" or "Demon", since the found object and its component are
  // dereferenced without a check.
  TeamManager& Card(const std::string& name) {
    return *sim_.Find("Canvas/" + name)->GetComponent<TeamManager>();
  }
  // A press and release where the pointer already is: no enter, no leave.
  void PressInPlace() { sim_.TapScreen(sim_.GetInput().MousePosition()); }

 private:
  Sim& sim_;
};

}  // namespace

TEST(TeamManager, StartsWithEverythingOfTheCardHiddenAndABeep) {
  Sim sim;
  TeamPanel panel(sim);
  // The constructor has already run three frames and no pointer has touched a card, so this is the
  // state the card gives itself. In the JSON all four parts start out active.
  for (const char* part : {"CN", "EN", "Line", "Confirm"})
    EXPECT_FALSE(panel.Shown(std::string("Canvas/Angel") + part)) << part;
  EXPECT_TRUE(sim.Audio().Played("Beep"));
}

TEST(TeamManager, ATapShowsThePopUpOfTheLanguageAndAsksForConfirmation) {
  // Both languages are crossed with both kinds of pointer, because the language picks the pop-up
  // while the pointer decides whether it is still open at the end.
  for (LanguageOption language : {LanguageOption::English, LanguageOption::Chinese})
    for (bool finger : {false, true}) {
      bool chinese = language == LanguageOption::Chinese;
      SCOPED_TRACE(std::string(chinese ? "Chinese" : "English") + (finger ? ", a finger" : ", the mouse"));
      // Each combination gets its own Sim, so a "PopUp" sound or an open dialog from the previous
      // one cannot satisfy the checks.
      Sim sim;
      TeamPanel panel(sim, language);
      // Both enter and press in one frame.
      if (finger) {
        // The touch is given in screen coordinates, so the card's centre is taken from its screen
        // rectangle and not from the position in the JSON.
        Rect card = UiRect::ScreenRectOf(*sim.Find("Canvas/Angel"));
        Vec2 centre{card.x + card.w / 2, card.y + card.h / 2};
        sim.Touch(0, centre, TouchPhase::Began);
        sim.Frames(1);
        // The finger lifts in a later frame than it landed, so the game sees the beginning and the
        // end of the touch as separate steps.
        sim.Touch(0, centre, TouchPhase::Ended);
        sim.Frames(1);
      } else {
        ASSERT_TRUE(sim.Click("Canvas/Angel"));
      }
      EXPECT_TRUE(panel.Shown("Canvas/AngelConfirm"));
      EXPECT_TRUE(sim.Audio().Played("PopUp"));
      EXPECT_FALSE(panel.Shown("Canvas/DemonConfirm"));
      // The mouse stays on the card with its pop-up open; a finger's end leaves the card and puts it away.
      EXPECT_EQ(panel.Shown("Canvas/AngelCN"), chinese && !finger);
      EXPECT_EQ(panel.Shown("Canvas/AngelEN"), !chinese && !finger);
      // The line belongs to both languages, so only the pointer matters here: shown under the
      // mouse, gone after the finger.
      EXPECT_EQ(panel.Shown("Canvas/AngelLine"), !finger);
    }
}

TEST(TeamManager, AfterRethinkThePressOpensThePopUpAndOnlyTheNextPressAsksAgain) {
  Sim sim;
  TeamPanel panel(sim);
  ASSERT_TRUE(sim.Click("Canvas/Angel"));
  ASSERT_TRUE(panel.Shown("Canvas/AngelConfirm"));

  // Called directly because a click on the Back control would move the pointer off the card, and
  // returning would count as entering it again.
  panel.Card("Angel").Rethink();  // the pointer stays on the card
  EXPECT_FALSE(panel.Shown("Canvas/AngelConfirm"));
  EXPECT_FALSE(panel.Card("Angel").onlyOnce);

  // With no enter event to open the pop-up, this press is spent on opening it. It sets onlyOnce,
  // which Rethink had cleared, and the confirmation stays closed.
  panel.PressInPlace();
  EXPECT_FALSE(panel.Shown("Canvas/AngelConfirm"));
  EXPECT_TRUE(panel.Shown("Canvas/AngelEN"));
  EXPECT_TRUE(panel.Card("Angel").onlyOnce);

  // Now onlyOnce is set and the pop-up is open, so the same kind of press moves on to the
  // confirmation.
  panel.PressInPlace();
  EXPECT_TRUE(panel.Shown("Canvas/AngelConfirm"));
}

TEST(TeamManager, LeavingHidesThePopUpAndTheBackControlClosesTheConfirmation) {
  Sim sim;
  TeamPanel panel(sim);
  ASSERT_TRUE(sim.Click("Canvas/Angel"));
  ASSERT_TRUE(sim.Click("Canvas/AngelConfirm/Back"));  // the pointer leaves the card for the dialog
  EXPECT_FALSE(panel.Shown("Canvas/AngelEN"));
  EXPECT_FALSE(panel.Shown("Canvas/AngelLine"));
  EXPECT_FALSE(panel.Shown("Canvas/AngelConfirm"));
  EXPECT_FALSE(panel.Card("Angel").onlyOnce);
  // Going back is no choice: the team stays at 0, the value it has before one is confirmed.
  EXPECT_EQ(SaveManager::Instance()->IsAngel, 0);

  // Coming back, a tap asks again at once.
  ASSERT_TRUE(sim.Click("Canvas/Angel"));
  // Unlike a press in place after Rethink, this click enters the card first. Entering opens the
  // pop-up, so the press is free to ask for confirmation.
  EXPECT_TRUE(panel.Shown("Canvas/AngelConfirm"));
}

TEST(TeamManager, ConfirmingStoresTheTeamAndTheOtherCardChangesItLater) {
  Sim sim;
  TeamPanel panel(sim);
  ASSERT_TRUE(sim.Click("Canvas/Demon"));
  // The control passes the card's team number as its argument, 2 for Demon, to
  // TeamManager.PlayUIConfirm.
  ASSERT_TRUE(sim.Click("Canvas/DemonConfirm/Yes"));
  // The file's raw text is searched, so the format counts too: the team is stored as a quoted
  // string under the key "Angel", whichever card was chosen.
  EXPECT_NE(test::StoreFileBytes("LevelSettings.json").find(R"("Angel":"2")"), std::string::npos)
      << test::StoreFileBytes("LevelSettings.json");
  EXPECT_EQ(SaveManager::Instance()->IsAngel, 2);
  EXPECT_TRUE(sim.Audio().Played("UISelect"));
  // The rest of the progress is written whole, not just the team.
  EXPECT_NE(test::StoreFileBytes("LevelSettings.json").find(R"("LevelOneStar":"0")"), std::string::npos);

  // A stored team does not lock the cards; the second confirmation replaces 2 with 1 in memory and
  // on file.
  ASSERT_TRUE(sim.Click("Canvas/Angel"));
  ASSERT_TRUE(sim.Click("Canvas/AngelConfirm/Yes"));
  EXPECT_EQ(SaveManager::Instance()->IsAngel, 1);
  EXPECT_NE(test::StoreFileBytes("LevelSettings.json").find(R"("Angel":"1")"), std::string::npos);
}

TEST(TeamManager, ATeamThatDoesNotExistIsRefusedAndTheStoredOneStays) {
  Sim sim;
  TeamPanel panel(sim);
  // A valid team is stored first, so the refusal of 3 can be seen to leave both the value in
  // memory and the file at 2.
  panel.Card("Demon").PlayUIConfirm(2);
  panel.Card("Demon").PlayUIConfirm(3);
  EXPECT_TRUE(sim.Log().Has("there is no team 3"));
  EXPECT_EQ(SaveManager::Instance()->IsAngel, 2);
  EXPECT_NE(test::StoreFileBytes("LevelSettings.json").find(R"("Angel":"2")"), std::string::npos);
}

TEST(StrategyChange, WritesTheTemperamentOfTheStoredTeamInTheLanguage) {
  struct Case {
    int team;
    LanguageOption language;
    const char* expected;
  };
  // Team 0 means that none is chosen, and the label then keeps the "?" it was loaded with. The
  // other rows must replace that text.
  const std::vector<Case> cases{{1, LanguageOption::Chinese, "温和"},
                                {1, LanguageOption::English, "Gentle"},
                                {2, LanguageOption::Chinese, "激进"},
                                {2, LanguageOption::English, "Aggresive"},
                                {0, LanguageOption::English, "?"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.team) + (c.language == LanguageOption::Chinese ? " Chinese" : " English"));
    Sim sim;
    ASSERT_TRUE(sim.LoadJson(R"({"objects": [{"template": "ManagersLoader"}]})", "Managers"));
    SaveManager* save = SaveManager::Instance();
    save->Init();
    save->SetTeam(c.team);  // on file only: the label reloads the progress
    // With the value in memory back at 0, the right word can come only from the progress on file.
    save->IsAngel = 0;
    sim.Frames(1);
    LanguageManager::Instance()->CurrentLanguage = c.language;
    // The label's scene is loaded last, when the file and the language are already set, so the
    // component finds both when it starts.
    ASSERT_TRUE(
        sim.LoadJson(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Word", "components": [{"type": "Label", "text": "?"}, {"type": "StrategyChange", "text": "Canvas/Word"}]}]}]})",
                     "OpenScene"));
    sim.Frames(1);
    EXPECT_EQ(sim.Find("Canvas/Word")->GetComponent<Label>()->text, c.expected);
  }
}

namespace {

// Shared by every listener and kept between Sims, so LoadMap empties it; the pointers are valid
// only while the scene that raised them lives.
std::vector<InfoPopBase*> heard;
struct MapListener {
  void OnChangeImg(InfoPopBase* pop) { heard.push_back(pop); }
};

// The map with one icon; `component` is the pop-up's JSON, its information "Canvas/Info".
void LoadMap(Sim& sim, bool mapOpen, const std::string& component,
             const std::string& sceneName = "OpenScene") {
  // The managers are loaded in a scene of their own first, because the save manager has to exist
  // before the map's state can be set.
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [{"template": "ManagersLoader"}]})", "Managers"));
  SaveManager::Instance()->Init();
  // Set after Init, so nothing Init does can replace it, and before the map's scene is loaded.
  SaveManager::Instance()->IsOpenEnd = mapOpen;
  ASSERT_TRUE(
      sim.LoadJson(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Node", "rect": {"anchor": [0.5, 0.5], "size": [200, 200]},
       "components": [{"type": "Image", "sprite": "ui/white"}, {"type": "TestLevelNode"}, )" +
                       component + R"(]},
      {"name": "Info", "rect": {"anchor": [0.5, 0.5], "position": [0, 300], "size": [400, 200]},
       "components": [{"type": "Label", "text": "A rainy meadow"}]},
      {"name": "Away", "rect": {"anchor": [0, 0], "position": [100, 100], "size": [50, 50]},
       "components": [{"type": "Image", "sprite": "ui/white"}]}]}]})",
                   sceneName));
  // Hidden before the first frame, so if the information is seen later, the pop-up must have
  // opened it.
  sim.Find("Canvas/Info")->SetActive(false);
  heard.clear();
  sim.Frames(1);
}

}  // namespace

TEST(InfoPop, ReactsOnlyOnAnOpenMapAndAnUnlockedLevel) {
  struct Case {
    const char* what;
    const char* type;
    bool mapOpen, unlocked;
    const char* gameScene;
    bool shows, opens;
  };
  // The closed map silences both types. The lock matters to InfoPop alone: the InfoPoPtwo rows
  // have a locked node and still show their information when the map is open.
  const std::vector<Case> cases{
      {"an open map, an unlocked level", "InfoPop", true, true, "BELevelOne", true, true},
      {"a locked level: sound only", "InfoPop", true, false, "BELevelOne", false, false},
      {"the map not open yet", "InfoPop", false, true, "BELevelOne", false, false},
      {"an unlocked level without a scene", "InfoPop", true, true, "", true, false},
      {"an always-open place", "InfoPoPtwo", true, false, "BELevelTwo", true, true},
      {"an always-open place without a scene", "InfoPoPtwo", true, false, "", true, false},
      {"an always-open place before the map opens", "InfoPoPtwo", false, false, "BELevelTwo", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sim sim;
    // Only InfoPop is given a node to ask about its lock; InfoPoPtwo gets no such field.
    std::string lock = std::string(c.type) == "InfoPop" ? R"(, "levelSelection": "Canvas/Node")" : "";
    LoadMap(sim, c.mapOpen,
            R"({"type": ")" + std::string(c.type) + R"(", "information": "Canvas/Info", "gameScene": ")" +
                c.gameScene + "\"" + lock + "}");
    // LoadMap has already run a frame with the node locked, so the icon must ask for the lock when
    // the pointer arrives, not remember it from its start.
    sim.Find("Canvas/Node")->GetComponent<TestLevelNode>()->isUnlocked = c.unlocked;
    MapListener listener;
    EventManager::Instance()->AddEventListener<InfoPopBase*>("ChangeImg", &listener,
                                                             &MapListener::OnChangeImg);

    Rect node = UiRect::ScreenRectOf(*sim.Find("Canvas/Node"));
    // The pointer moves without pressing, so what pointing does is checked apart from what a press
    // does.
    sim.GetInput().MoveMouse({node.x + node.w / 2, node.y + node.h / 2});
    sim.Frames(1);
    SceneObject* info = World::FindPath("Canvas/Info", {&sim->SceneRoots()}, false);
    EXPECT_EQ(info->ActiveSelf(), c.shows) << "pointing at the icon";
    EXPECT_EQ(sim.Audio().Played("PopUp"), c.shows);

    sim.TapScreen(sim.GetInput().MousePosition());
    // Sounds heard earlier still count here. The locked level tells the two apart: it is silent
    // when pointed at, so its "PopUp" can come only from the press.
    EXPECT_EQ(sim.Audio().Played("PopUp"), c.mapOpen) << "a press on an open map always sounds";
    EXPECT_EQ(sim->Transition().Busy(), c.opens);
    if (c.opens) {
      EXPECT_EQ(sim->Transition().Target(), c.gameScene);
      ASSERT_EQ(heard.size(), 1u);
      // The event carries the pop-up itself, so a listener can tell which icon was opened; the
      // address must be that of the icon's own component.
      EXPECT_EQ(heard[0], sim.Find("Canvas/Node")->GetComponent<InfoPopBase>());
      EXPECT_FALSE(info->ActiveSelf()) << "the opened place's information is put away";
    } else {
      EXPECT_TRUE(heard.empty());
    }
  }
}

TEST(InfoPop, LeavingHidesTheInformationOnlyOnTheMap) {
  for (const char* scene : {"OpenScene", "BELevelOne"}) {
    SCOPED_TRACE(scene);
    Sim sim;
    // No gameScene is given, so the click shows the information without starting a change of
    // scene, and the second click still finds the same map.
    LoadMap(sim, true, R"({"type": "InfoPoPtwo", "information": "Canvas/Info"})", scene);
    ASSERT_TRUE(sim.Click("Canvas/Node"));
    ASSERT_TRUE(sim.Find("Canvas/Info"));
    ASSERT_TRUE(sim.Click("Canvas/Away"));
    SceneObject* info = World::FindPath("Canvas/Info", {&sim->SceneRoots()}, false);
    // The same component hides its information on leaving in "OpenScene" but leaves it open in
    // "BELevelOne".
    EXPECT_EQ(info->ActiveSelf(), std::string(scene) != "OpenScene");
  }
}

TEST(InfoPop, WithoutALevelNodeThePlaceStaysLockedAndSaysSoOnce) {
  Sim sim;
  // The icon's object does carry a TestLevelNode, but levelSelection is not set. The pop-up must
  // not pick up the lock from its own object.
  LoadMap(sim, true, R"({"type": "InfoPop", "information": "Canvas/Info", "gameScene": "BELevelOne"})");
  // Leaving between the clicks makes the pointer enter twice, so the missing node matters several
  // times while the log may mention it only once.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(sim.Click("Canvas/Node"));
    ASSERT_TRUE(sim.Click("Canvas/Away"));
  }
  EXPECT_FALSE(World::FindPath("Canvas/Info", {&sim->SceneRoots()}, false)->ActiveSelf());
  EXPECT_FALSE(sim->Transition().Busy());
  EXPECT_FALSE(sim.Find("Canvas/Node")->GetComponent<InfoPop>()->CanInfoPop());
  EXPECT_EQ(sim.Log().Count("no level node"), 1);
}

}  // namespace sw
