// The deck editor (DeckManager) driven as a player drives it: cards pressed on the screen move between
// the library and the deck, a pointer over a card zooms it, and the confirm button saves the deck and
// starts the level or shows the warning. Also the simpler collection screen (DeckManage).
#include <gtest/gtest.h>

#include "CardScenes.h"
#include "engine/platform/Files.h"
#include "game/cards/DeckManage.h"
#include "game/cards/DeckManager.h"
#include "game/cards/OpenPackage.h"
#include "game/cards/ZoomUI.h"

namespace sw {
namespace {

// A canvas with panels and buttons is loaded from JSON, the screens are driven by mouse, touch and
// clicks, and the results are read from the views under each panel and from the card file. A press
// marks a card's state, the editor moves the view to the other panel on a following frame, and
// confirming writes the library's cards and then the deck's. The card file must be written before
// the scene is loaded, because the panels are filled from it at the start. Positions are read from
// the live views, since the rows shift as cards come and go.
constexpr const char* kPack = "coins,0\ncard,3,1,2\ncard,8,1,1\ncard,1,2,2\ncard,10,1,1\ncard,6,1,1\n";

// Deck and Library fill separate halves of the canvas, so a press falls on a view of the intended
// panel. The buttons reach the editor by object and method name, and the editor reaches the panels
// by path, so a renamed object has to be changed in every place that names it.
constexpr const char* kEditor = R"(
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Deck", "rect": {"anchorMin": [0, 0.5], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     "components": [{"type": "CardRow"}]},
    {"name": "Library", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0.5], "sizeDelta": [0, 0]},
     "components": [{"type": "CardRow"}]},
    {"name": "Confirm", "rect": {"anchor": [1, 0.5], "position": [-50, 0], "size": [100, 40]},
     "components": [{"type": "Image"}, {"type": "Button", "onClick": [{"object": "Editor", "call": "DeckManager.DeckFinish"}]}]},
    {"name": "Recheck", "rect": {"anchor": [0.5, 0.5], "size": [600, 300]},
     "components": [{"type": "Image"}, {"type": "Button", "onClick": [{"object": "Editor", "call": "DeckManager.RecheckDisable"}]}]},
    {"name": "Text1"}, {"name": "Text2"}, {"name": "Text3"}]},
  {"name": "Editor", "components": [{"type": "DeckManager", "deckPanel": "Canvas/Deck",
    "libraryPanel": "Canvas/Library", "cardTemplate": "cards/CardView", "recheck": "Canvas/Recheck",
    "confirmBtn": "Canvas/Confirm", "Text1": "Canvas/Text1", "Text2": "Canvas/Text2", "Text3": "Canvas/Text3"}]})";

SceneObject* Library(Sim& sim) { return sim.Find("Canvas/Library"); }
SceneObject* Deck(Sim& sim) { return sim.Find("Canvas/Deck"); }

// The view of card `id` in `panel`.
CardDisplay* ViewOf(SceneObject* panel, int id) {
  // Views marked for destruction are already left out by ViewsUnder, so a card is found just where
  // it still lives.
  for (CardDisplay* view : ViewsUnder(panel))
    if (view->id == id) return view;
  ADD_FAILURE() << "no view of card " << id << " under " << panel->Path();
  return nullptr;
}

// A mouse click on the view of card `id` in `panel`, then a frame for the editor to move what moved.
void Press(Sim& sim, SceneObject* panel, int id) {
  CardDisplay* view = ViewOf(panel, id);
  if (!view) return;
  // The centre is worked out at the moment of the press, as earlier moves may have shifted the
  // row.
  sim.TapScreen(CentreOf(view->Object()));
  sim.Frames(1);
}

class DeckEditor : public testing::Test {
 protected:
  // The scene's name matters as well as its objects: confirming derives the level to start from
  // it.
  void Open(const std::string& file = kPack, const std::string& scene = "BELevelTwo") {
    CardRun::WriteCardFile(file);
    run.Load(kEditor, scene);
    sim.Frames(1);  // the views start
  }
  // Members are built in the order they are declared, and run keeps a reference to sim and uses it
  // in its constructor, so sim has to stay first.
  Sim sim;
  CardRun run{sim};
};

TEST_F(DeckEditor, EveryOwnedCardStartsInTheLibraryInFileOrder) {
  Open();
  // The ids are deliberately out of numeric order in the file, so a sorted library would fail
  // here. Cards 3 and 1 are stored with state 2, Deck, and still start in the library.
  EXPECT_EQ(IdsUnder(Library(sim)), (std::vector<int>{3, 8, 1, 10, 6}));
  EXPECT_TRUE(IdsUnder(Deck(sim)).empty());
  for (CardDisplay* view : ViewsUnder(Library(sim))) {
    EXPECT_EQ(view->state, CardState::Library);
    EXPECT_EQ(view->card->state, CardState::Library) << "whatever state the file gave";
    EXPECT_NE(view->GetComponent<ZoomUI>(), nullptr);
  }
  EXPECT_EQ(ViewOf(Library(sim), 1)->cardLevel->text, "2");
  EXPECT_EQ(run.Store().FindCard(1)->level, 2) << "the shared card takes the file's level";
  // The warning is hidden at the start, and Find does not return inactive objects, so it is looked
  // up through its parent.
  EXPECT_FALSE(sim.Find("Canvas")->FindChild("Recheck")->ActiveSelf());
}

TEST_F(DeckEditor, ACardTheCatalogueLacksIsSkipped) {
  // The line for card 42 is well formed, so the file's reader accepts it and the editor drops it
  // for want of a catalogue entry. Card 8 after it still appears, unlike after a damaged line,
  // where the reading ends.
  Open("card,3,1,1\ncard,42,1,1\ncard,8,1,1\n");
  EXPECT_EQ(IdsUnder(Library(sim)), (std::vector<int>{3, 8}));
  EXPECT_TRUE(sim.Log().Has("the card 42 of the player card file is not in the catalogue"));
}

TEST_F(DeckEditor, ConfirmingThreeCardsSavesTheDeckAndStartsTheLevel) {
  Open();
  for (int id : {3, 1, 6}) Press(sim, Library(sim), id);
  EXPECT_EQ(IdsUnder(Deck(sim)), (std::vector<int>{3, 1, 6}));
  EXPECT_EQ(IdsUnder(Library(sim)), (std::vector<int>{8, 10}));
  for (CardDisplay* view : ViewsUnder(Deck(sim))) EXPECT_EQ(view->card->state, CardState::Deck);

  ASSERT_TRUE(sim.Click("Canvas/Confirm"));
  // Library cards come first with state 1, then the deck in the order pressed with state 2. Levels
  // are kept, so card 1 is written as "card,1,2,2", and the coins line is gone from the new file.
  EXPECT_EQ(CardRun::CardFile(), "card,8,1,1\ncard,10,1,1\ncard,3,1,2\ncard,1,2,2\ncard,6,1,2\n");
  EXPECT_TRUE(sim.Audio().Played("UISelect"));
  // The flag is cleared in memory and then loaded back, so a true value can come only from the
  // saved progress.
  run.Save().IsPoolFinshed = false;
  run.Save().LoadLevel();
  EXPECT_TRUE(run.Save().IsPoolFinshed) << "recorded in the progress file";
  EXPECT_TRUE(sim->Transition().Busy());
  EXPECT_EQ(sim->Transition().Target(), "LevelTwo");
  for (const char* text : {"Text1", "Text2", "Text3"})
    EXPECT_FALSE(sim.Find("Canvas")->FindChild(text)->ActiveSelf()) << text;

  // The level reads the deck back.
  run.Store().GetCard();
  int inDeck = 0;
  for (auto [id, state] : run.Store().stateCard) inDeck += state == CardState::Deck ? 1 : 0;
  EXPECT_EQ(inDeck, 3);
}

TEST_F(DeckEditor, ConfirmingAWrongDeckShowsTheWarningAndSavesNothing) {
  Open();
  // Two cards are one short of the three that the deck test above confirms with.
  for (int id : {3, 1}) Press(sim, Library(sim), id);
  ASSERT_TRUE(sim.Click("Canvas/Confirm"));
  EXPECT_TRUE(sim.Find("Canvas")->FindChild("Recheck")->ActiveSelf());
  EXPECT_FALSE(sim.Find("Canvas")->FindChild("Confirm")->ActiveSelf());
  // The file must match the starting text exactly, coins line and stored states included, which
  // shows that it was not written again.
  EXPECT_EQ(CardRun::CardFile(), kPack);
  EXPECT_FALSE(sim->Transition().Busy());
  EXPECT_TRUE(sim.Find("Canvas/Text1"));

  ASSERT_TRUE(sim.Click("Canvas/Recheck"));
  EXPECT_FALSE(sim.Find("Canvas")->FindChild("Recheck")->ActiveSelf());
  EXPECT_TRUE(sim.Find("Canvas")->FindChild("Confirm")->ActiveSelf());
}

// Four cards pressed at once (four fingers): one moves per frame, the library keeps two, and the fourth
// waits, marked, until a deck card has gone back.
TEST_F(DeckEditor, CardsMoveOnePerFrameAndTheLibraryKeepsTwo) {
  Open();
  // All four positions are taken before the first touch, because the views shift once a card
  // leaves the row.
  std::vector<Vec2> at;
  for (int id : {3, 8, 1, 10}) at.push_back(CentreOf(ViewOf(Library(sim), id)->Object()));
  for (int finger = 0; finger < 4; ++finger) sim.Touch(finger, at[size_t(finger)], TouchPhase::Began);
  sim.Frames(1);
  for (int finger = 0; finger < 4; ++finger) sim.Touch(finger, at[size_t(finger)], TouchPhase::Ended);
  EXPECT_EQ(IdsUnder(Deck(sim)), (std::vector<int>{3}));
  sim.Frames(1);
  EXPECT_EQ(IdsUnder(Deck(sim)), (std::vector<int>{3, 8}));
  sim.Frames(1);
  EXPECT_EQ(IdsUnder(Deck(sim)), (std::vector<int>{3, 8, 1}));
  // Three of the five cards have moved, so the library is down to 10 and 6. Five more frames show
  // that card 10 stays put for good under this limit and is not just waiting its turn.
  sim.Frames(5);
  EXPECT_EQ(IdsUnder(Library(sim)), (std::vector<int>{10, 6}));
  EXPECT_EQ(ViewOf(Library(sim), 10)->state, CardState::Deck) << "still marked";

  // Pressing the waiting card again marks it the same way (from the state it started with).
  Press(sim, Library(sim), 10);
  EXPECT_EQ(ViewOf(Library(sim), 10)->state, CardState::Deck);

  // Card 8 going back raises the library from two cards to three (10, 6, 8), so the waiting card
  // 10 may now leave. That ends with 6 and 8 in the library and 3, 1, 10 in the deck.
  Press(sim, Deck(sim), 8);
  EXPECT_EQ(IdsUnder(Deck(sim)), (std::vector<int>{3, 1, 10})) << "8 went back, then 10 took its place";
  EXPECT_EQ(IdsUnder(Library(sim)), (std::vector<int>{6, 8}));
  EXPECT_EQ(ViewOf(Library(sim), 8)->state, CardState::Library);
}

// A card moved between the rows moves no other card: the views that stay are the same objects in the same
// places, and a card coming back takes the first place left empty.
TEST_F(DeckEditor, MovingOneCardLeavesEveryOtherViewWhereItWas) {
  Open();
  auto places = [&](SceneObject* panel) {
    std::vector<std::pair<SceneObject*, Rect>> out;
    for (CardDisplay* view : ViewsUnder(panel))
      out.emplace_back(&view->Object(), UiRect::CanvasRectOf(view->Object()));
    return out;
  };
  auto without = [](std::vector<std::pair<SceneObject*, Rect>> all, SceneObject* gone) {
    std::erase_if(all, [&](const auto& p) { return p.first == gone; });
    return all;
  };
  auto same = [](const std::vector<std::pair<SceneObject*, Rect>>& a,
                 const std::vector<std::pair<SceneObject*, Rect>>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i].first != b[i].first || a[i].second.x != b[i].second.x || a[i].second.y != b[i].second.y)
        return false;
    return true;
  };
  const auto library = places(Library(sim));
  ASSERT_EQ(library.size(), 5u);
  SceneObject* eight = &ViewOf(Library(sim), 8)->Object();
  const Rect threeAt = UiRect::CanvasRectOf(ViewOf(Library(sim), 3)->Object());
  Press(sim, Library(sim), 8);
  sim.Frames(1);
  EXPECT_EQ(IdsUnder(Deck(sim)), (std::vector<int>{8}));
  EXPECT_TRUE(same(places(Library(sim)), without(library, eight))) << "the four others stay in place";

  Press(sim, Library(sim), 3);
  sim.Frames(1);
  const auto deck = places(Deck(sim));
  ASSERT_EQ(deck.size(), 2u);
  Press(sim, Deck(sim), 8);
  sim.Frames(1);
  EXPECT_TRUE(same(places(Deck(sim)), without(deck, deck[0].first))) << "the deck's other card stays";
  const Rect back = UiRect::CanvasRectOf(ViewOf(Library(sim), 8)->Object());
  EXPECT_EQ(back.x, threeAt.x) << "a card coming back takes the first empty place, the one 3 left";
}

TEST_F(DeckEditor, ACardUnderThePointerGrowsAndShrinksBack) {
  Open();
  SceneObject& view = ViewOf(Library(sim), 1)->Object();
  Rect before = UiRect::ScreenRectOf(view);
  Vec2 normal{before.w, before.h};
  sim.GetInput().MoveMouse(CentreOf(view));
  sim.Frames(1);
  EXPECT_FLOAT_EQ(view.LocalScale().x, 1.1f);
  EXPECT_FLOAT_EQ(view.LocalScale().y, 1.1f);
  Rect grown = UiRect::ScreenRectOf(view);
  // The local scale alone would not prove that the card looks larger; the rect on the screen has
  // to grow as well, despite the row laying out its children.
  EXPECT_NEAR(grown.w, normal.x * 1.1f, 0.01f) << "the row shows the scale";
  EXPECT_NEAR(grown.h, normal.y * 1.1f, 0.01f);
  EXPECT_EQ(sim.Audio().PlayCount("CardPlace"), 1);
  EXPECT_EQ(view.GetComponent<CardDisplay>()->state, CardState::Library) << "pointing is not pressing";

  sim.GetInput().MoveMouse({5, 5});
  sim.Frames(1);
  EXPECT_FLOAT_EQ(view.LocalScale().x, 1.0f);
  EXPECT_NEAR(UiRect::ScreenRectOf(view).w, normal.x, 0.01f);
}

TEST(DeckManagerNextScene, EachPreparationSceneLeadsToItsLevel) {
  // Two preparation scenes lead to LevelOne. An empty name means that there is no level to go to,
  // as for a level itself; confirming there saves the deck and starts no scene change, as the next
  // test shows.
  const std::pair<const char*, const char*> cases[] = {{"BELevelOne", "LevelOne"},
                                                       {"BBLevelOne", "LevelOne"},
                                                       {"BELevelTwo", "LevelTwo"},
                                                       {"BELevelThree", "LevelThree"},
                                                       {"BELevelFour", "LevelFour"},
                                                       {"BELevelFive", "LevelFive"},
                                                       {"BELevelSix", "LevelSix"},
                                                       {"OpenScene", ""},
                                                       {"LevelOne", ""}};
  for (auto [from, to] : cases) EXPECT_EQ(DeckManager::NextScene(from), to) << from;
}

TEST_F(DeckEditor, OutsideAPreparationSceneTheDeckIsSavedAndTheSceneStays) {
  Open(kPack, "DeckTestScene");
  for (int id : {8, 10, 6}) Press(sim, Library(sim), id);
  ASSERT_TRUE(sim.Click("Canvas/Confirm"));
  // Cards 3 and 1 were stored as Deck but were not pressed, so they are written back with state 1.
  // What counts is the panel a card is in on confirming, not its earlier state.
  EXPECT_EQ(CardRun::CardFile(), "card,3,1,1\ncard,1,2,1\ncard,8,1,2\ncard,10,1,2\ncard,6,1,2\n");
  EXPECT_FALSE(sim->Transition().Busy());
}

// The collection screen: its library is the file's cards; saving writes the generated cards and shows them.
TEST(DeckManage, SavesTheGeneratedCardsAsTheCollectionAndShowsThemInTheLibrary) {
  Sim sim;
  CardRun run(sim);
  CardRun::WriteCardFile("coins,5\ncard,2,1,1\n");
  run.Load(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Library", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0.5], "sizeDelta": [0, 0]},
       "components": [{"type": "CardRow"}], "children": [{"name": "Placeholder", "rect": {}}]},
      {"name": "Generated", "rect": {"anchorMin": [0, 0.5], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       "components": [{"type": "CardRow"}]}]},
    {"name": "Screen", "components": [
      {"type": "DeckManage", "libraryPanel": "Canvas/Library", "generatePanel": "Canvas/Generated",
       "cardTemplate": "cards/CardView"},
      {"type": "OpenPackage", "cardTemplate": "cards/CardView", "cardStorePref": "CardStorePref",
       "cardPool": "Canvas/Generated"}]})");
  sim.Frames(1);
  EXPECT_EQ(IdsUnder(Library(sim)), (std::vector<int>{2}));
  EXPECT_EQ(Library(sim)->ChildCount(), 1) << "what was in the library went";

  DeckManage& screen = *sim.Find("Screen")->GetComponent<DeckManage>();
  screen.DeckFinish();
  EXPECT_EQ(CardRun::CardFile(), "coins,5\ncard,2,1,1\n") << "not finished: nothing happens";

  sim.Find("Screen")->GetComponent<OpenPackage>()->OnClickOpen();
  sim.Frames(1);
  std::vector<int> generated = IdsUnder(sim.Find("Canvas/Generated"));
  ASSERT_EQ(generated.size(), 5u);
  screen.SetDeckFinished(true);
  screen.DeckFinish();
  EXPECT_FALSE(screen.isDeckFinished);
  std::string expected;
  for (int id : generated) expected += "card," + std::to_string(id) + ",1,1\n";
  EXPECT_EQ(CardRun::CardFile(), expected);
  sim.Frames(1);
  EXPECT_EQ(IdsUnder(Library(sim)), generated);
  EXPECT_EQ(Library(sim)->ChildCount(), 5);
  run.Save().IsPoolFinshed = false;
  run.Save().LoadLevel();
  EXPECT_TRUE(run.Save().IsPoolFinshed);
  EXPECT_FALSE(sim->Transition().Busy());

  // A save that fails keeps the collection it would have replaced, rather than leaving none.
  Files::SetFaultAfterTempWrite([](const std::string&) { return true; });
  screen.SaveCard();
  Files::SetFaultAfterTempWrite(nullptr);
  EXPECT_EQ(CardRun::CardFile(), expected);
}

}  // namespace
}  // namespace sw
