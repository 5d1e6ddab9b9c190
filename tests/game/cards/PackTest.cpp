// The pack screen: buying a pack with stars (PowerChange), opening it (OpenPackage), the card views
// (CardDisplay on the shipped template) and saving the pack into the player card file (CardData).
#include <gtest/gtest.h>

#include <set>

#include "CardScenes.h"
#include "engine/platform/Preferences.h"
#include "game/cards/CardData.h"
#include "game/cards/OpenPackage.h"
#include "game/cards/PowerChange.h"

namespace sw {
namespace {

// The pack screen: a pool row, the star label with PowerChange, a buy button at `price`, a save
// button and the object shown after a purchase. `store` is the OpenPackage's store fields.
std::string PackScreen(int price = 5, const std::string& store = R"("cardStorePref": "CardStorePref")") {
  // The text is a list of scene objects without enclosing brackets, so a test can put further
  // objects in front of it, as the loader test below does. `price` becomes the argument of the
  // CostMoney click. `store` is inserted between a comma and OpenPackage's closing brace, so it
  // must hold at least one field and have no comma at either end.
  return R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Pool", "rect": {"anchorMin": [0, 0.2], "anchorMax": [1, 0.8], "sizeDelta": [0, 0]},
       "components": [{"type": "CardRow"}]},
      {"name": "Stars", "rect": {"anchor": [0, 1], "position": [120, -60], "size": [200, 80]},
       "components": [{"type": "Label", "text": "?"},
                      {"type": "PowerChange", "openPackage": "Pack", "gObject": "Canvas/Bought"}]},
      {"name": "Buy", "rect": {"anchor": [0.3, 0.1], "size": [200, 80]},
       "components": [{"type": "Image"}, {"type": "Button", "onClick": [
         {"object": "Canvas/Stars", "call": "PowerChange.CostMoney", "arg": )" +
         std::to_string(price) + R"(}]}]},
      {"name": "Save", "rect": {"anchor": [0.7, 0.1], "size": [200, 80]},
       "components": [{"type": "Image"}, {"type": "Button", "onClick": [
         {"object": "Pack", "call": "CardData.SavePlayerData"}]}]},
      {"name": "Bought", "active": false, "rect": {"anchor": [0.5, 0.95], "size": [300, 60]},
       "components": [{"type": "Label", "text": "Bought"}]}]},
    {"name": "Pack", "components": [
      {"type": "OpenPackage", "cardTemplate": "cards/CardView", "cardPool": "Canvas/Pool", )" +
         store + R"(},
      {"type": "CardData", "playerPool": "Canvas/Pool", "playerCoins": 0}]})";
}

SceneObject* Pool(Sim& sim) { return sim.Find("Canvas/Pool"); }
// The lookups are dereferenced unchecked, so this may be called only once a scene with a "Pack"
// object carrying an OpenPackage is loaded.
OpenPackage& Pack(Sim& sim) { return *sim.Find("Pack")->GetComponent<OpenPackage>(); }

// Counts the views that hold a card. This can be less than the number of views, because a draw
// that finds nothing leaves its view with a null card.
int CardsIn(const std::vector<CardDisplay*>& views) {
  int n = 0;
  for (CardDisplay* v : views) n += v->card ? 1 : 0;
  return n;
}

TEST(PowerChange, APackCostsStarsOnlyWhenTheBalanceCoversIt) {
  struct Case {
    int stars, price;
    bool bought;
    int after;
  };
  // The cases sit on both sides of the limit. A balance equal to the price is enough (5 - 5 leaves
  // 0), one star short is refused and stays at 5, 7 - 4 leaves 3, and a free pack opens even with
  // no stars at all.
  for (Case c : {Case{5, 5, true, 0}, Case{5, 6, false, 5}, Case{7, 4, true, 3}, Case{0, 0, true, 0}}) {
    SCOPED_TRACE(testing::Message() << c.stars << " stars, price " << c.price);
    Sim sim;
    CardRun run(sim);
    Preferences::SetInt("Stars", c.stars);
    run.Load(PackScreen(c.price));
    // The object starts in the opposite of its expected state, so neither outcome can pass by
    // leaving it alone: with 5 stars and a price of 6 it starts shown, and the refusal itself has
    // to hide it.
    sim.Find("Canvas")->FindChild("Bought")->SetActive(!c.bought);  // to see it change
    ASSERT_TRUE(sim.Click("Canvas/Buy"));
    // The fallback of -1 tells a stored 0 from a missing key, which matters in the cases that end
    // with no stars.
    EXPECT_EQ(Preferences::GetInt("Stars", -1), c.after);
    EXPECT_EQ(sim.Find("Canvas")->FindChild("Bought")->ActiveSelf(), c.bought);
    EXPECT_EQ(ViewsUnder(Pool(sim)).size(), c.bought ? 5u : 0u);
    EXPECT_EQ(sim.Audio().Played("CardPlace"), c.bought);
    EXPECT_EQ(sim.Find("Canvas/Stars")->GetComponent<Label>()->text, std::to_string(c.after));
  }
}

TEST(PowerChange, MissingStarsCountAsNoneAndTheLabelFollowsTheStoredBalance) {
  Sim sim;
  CardRun run(sim);
  Preferences::DeleteKey("Stars");
  run.Load(PackScreen(1));
  EXPECT_EQ(sim.Find("Canvas/Stars")->GetComponent<Label>()->text, "0");
  ASSERT_TRUE(sim.Click("Canvas/Buy"));
  EXPECT_FALSE(Preferences::HasKey("Stars")) << "a refused purchase stores nothing";
  EXPECT_TRUE(ViewsUnder(Pool(sim)).empty());
  Preferences::SetInt("Stars", 9);
  // Nothing tells the label about the new balance. One frame is enough for it to pick up the
  // stored value by itself.
  sim.Frames(1);
  EXPECT_EQ(sim.Find("Canvas/Stars")->GetComponent<Label>()->text, "9");
}

TEST(PowerChange, WithoutAPackToOpenNothingIsPaid) {
  Sim sim;
  CardRun run(sim);
  Preferences::SetInt("Stars", 5);
  run.Load(R"({"name": "Stars", "components": [{"type": "PowerChange"}]})");
  // Four of five stars would be affordable, so it is the missing pack, not the balance, that stops
  // the payment.
  sim.Find("Stars")->GetComponent<PowerChange>()->CostMoney(4);
  EXPECT_EQ(Preferences::GetInt("Stars", -1), 5);
  EXPECT_TRUE(sim.Log().Has("openPackage is not set"));
}

TEST(OpenPackage, EveryOpeningReplacesThePoolWithFiveFreshlyDrawnCards) {
  Sim sim;
  CardRun run(sim, {.team = 2});
  run.Load(PackScreen());
  OpenPackage& pack = Pack(sim);
  pack.OnClickOpen();
  std::vector<CardDisplay*> first = ViewsUnder(Pool(sim));
  ASSERT_EQ(first.size(), 5u);
  EXPECT_EQ(CardsIn(first), 5);
  EXPECT_EQ(pack.cardTempStore.size(), 5u);
  // Drawn cards leave the lists they come from: the 12 loaded cards minus the 5 in the pack leave
  // 7 across both sides.
  EXPECT_EQ(run.Store().AcardList.size() + run.Store().DcardList.size(), 7u);
  std::set<int> ids;
  for (CardDisplay* view : first) ids.insert(view->card->id);
  EXPECT_EQ(ids.size(), 5u) << "a card comes at most once in a pack";
  // Ids are kept instead of pointers, because the next opening destroys these views and a pointer
  // to one must not be used afterwards. An id can still be resolved, and gives null once its
  // object is gone.
  std::vector<ObjectId> firstIds;
  for (CardDisplay* view : first) firstIds.push_back(view->Object().Id());
  sim.Frames(1);

  pack.OnClickOpen();
  // Without a fresh load the second pack would draw from the 7 cards left by the first, and only 2
  // would remain here.
  EXPECT_EQ(run.Store().AcardList.size() + run.Store().DcardList.size(), 7u) << "the lists are loaded again";
  sim.Frames(1);
  for (ObjectId id : firstIds) EXPECT_EQ(sim->Resolve(id), nullptr) << "the old views are gone";
  EXPECT_EQ(Pool(sim)->ChildCount(), 5);
  // Two openings give two sounds: one for a whole pack, not one for each of its cards.
  EXPECT_EQ(sim.Audio().PlayCount("CardPlace"), 2);
}

TEST(OpenPackage, ADrawThatComesUpEmptyIsDrawnAgainWhileCardsAreLeft) {
  // Angel team, one Angel card: its own side runs dry after one draw, the Demon side still has cards.
  Sim sim;
  CardRun run(sim, {.team = 1});
  CardStorePref& store = run.Store();
  // A pack of five from these six cards needs at least four Demon cards, even when the single
  // Angel card is drawn. A draw that lands on the exhausted Angel side therefore has to be
  // repeated, or a view would stay empty.
  store.ENcardData =
      "Angel,a,A,1,x\nDemon,b,B,2,x\nDemon,c,C,3,x\nDemon,d,D,4,x\nDemon,e,E,5,x\nDemon,f,F,6,x\n";
  run.Load(PackScreen());
  Pack(sim).OnClickOpen();
  EXPECT_EQ(CardsIn(ViewsUnder(Pool(sim))), 5);

  // Three cards in all: three views get one, two stay empty, and that is logged.
  store.ENcardData = "Angel,a,A,1,x\nDemon,b,B,2,x\nDemon,c,C,3,x\n";
  Pack(sim).OnClickOpen();
  // No frame has run since the first opening, so its five views still count as children beside the
  // five new ones.
  EXPECT_EQ(Pool(sim)->ChildCount(), 10) << "the old five leave at the end of the frame";
  sim.Frames(1);
  std::vector<CardDisplay*> views = ViewsUnder(Pool(sim));
  EXPECT_EQ(views.size(), 5u);
  EXPECT_EQ(CardsIn(views), 3);
  // The message comes once for each view left without a card: 5 views - 3 cards = 2.
  EXPECT_EQ(sim.Log().Count("both card lists are empty"), 2);
}

TEST(OpenPackage, WithoutATeamEveryViewStaysEmpty) {
  Sim sim;
  CardRun run(sim, {.team = 0});
  run.Load(PackScreen());
  Pack(sim).OnClickOpen();
  std::vector<CardDisplay*> views = ViewsUnder(Pool(sim));
  EXPECT_EQ(views.size(), 5u);
  EXPECT_EQ(CardsIn(views), 0);
  // Each of the five draws reports the missing team for itself, and its view is still created.
  EXPECT_EQ(sim.Log().Count("no team is chosen"), 5);
}

TEST(OpenPackage, AScenesOwnLoaderServesWhenThereIsNoCatalogue) {
  Sim sim;
  CardRun run(sim, {.team = 2});
  // The `store` argument replaces the default cardStorePref field, so this scene gives OpenPackage
  // nothing but the Loader object to draw from.
  run.Load(R"({"name": "Loader", "components": [{"type": "Cardstr", "ENcardDataFile": "cards/CardDataEN",
                 "textureList": ["a","b","c","d","e","f","g","h","i","j","k","l"]}]}, )" +
           PackScreen(5, R"("cardStore": "Loader")"));
  Pack(sim).OnClickOpen();
  std::vector<CardDisplay*> views = ViewsUnder(Pool(sim));
  EXPECT_EQ(CardsIn(views), 5);
  for (CardDisplay* view : views) EXPECT_EQ(view->card->state, CardState::Library);
}

TEST(OpenPackage, WithNeitherStoreNothingOpens) {
  Sim sim;
  CardRun run(sim);
  run.Load(PackScreen(5, R"("cardStorePref": null)"));
  Pack(sim).OnClickOpen();
  EXPECT_EQ(Pool(sim)->ChildCount(), 0);
  EXPECT_FALSE(sim.Audio().Played("CardPlace"));
  EXPECT_TRUE(sim.Log().Has(LogLevel::Error, "neither cardStore nor cardStorePref"));
}

TEST(CardDisplay, ShowsTheCardInItsSidesColoursAndAnEmptyViewAsItsBack) {
  Sim sim;
  CardRun run(sim);
  run.Load(PackScreen());
  // The lists are filled directly, without opening a pack, so the pool stays empty and the front
  // card of each side is still there to take.
  run.Store().LoadCardData();
  SceneObject* pool = Pool(sim);
  Template view = sim->GetAssets().LoadTemplate("cards/CardView");
  CardPtr angel = run.Store().AcardList.front(), demon = run.Store().DcardList.front();
  // A level other than 1 is needed here, because a view without a card shows "1" as well.
  angel->level = 3;
  auto make = [&](CardPtr card) {
    CardDisplay* d = sim->Instantiate(view, pool)->GetComponent<CardDisplay>();
    // The card is set between creating the view and its first frame. The view fills in its labels,
    // pictures and colours from the card during the frame run below.
    d->card = card;
    return d;
  };
  CardDisplay* a = make(angel);
  CardDisplay* d = make(demon);
  CardDisplay* none = make(nullptr);
  sim.Frames(1);

  EXPECT_EQ(a->id, angel->id);
  EXPECT_EQ(a->state, CardState::Store);
  EXPECT_EQ(a->cardName->text, angel->cardName);
  EXPECT_EQ(a->cardType->text, angel->cardType);
  EXPECT_EQ(a->cardDiscription->text, angel->cardEffect);
  EXPECT_EQ(a->cardLevel->text, "3");
  EXPECT_EQ(a->cardImage->sprite, angel->tImage);
  EXPECT_EQ(a->panel->color, AngelCard::panelColor);
  EXPECT_EQ(a->cardName->color, AngelCard::nameColor);
  EXPECT_EQ(a->frame->sprite, "cards/frame_angel");
  EXPECT_TRUE(a->face->ActiveSelf());

  EXPECT_EQ(d->state, CardState::Library);
  EXPECT_EQ(d->panel->color, DemonCard::panelColor);
  EXPECT_EQ(d->cardName->color, DemonCard::nameColor);
  EXPECT_EQ(d->frame->sprite, "cards/frame_demon");

  EXPECT_FALSE(none->face->ActiveSelf()) << "only the back shows";
  EXPECT_EQ(none->id, 0);
  EXPECT_EQ(none->cardName->text, "");
  // An empty view still reads "1" on its level label, so the label cannot tell whether a view
  // holds a card. Code that needs to know must look at `card`.
  EXPECT_EQ(none->cardLevel->text, "1");
}

// Sets the pack's five cards (before the views start) to these catalogue ids.
void Deal(Sim& sim, CardRun& run, std::initializer_list<int> ids) {
  Pack(sim).OnClickOpen();
  // Opening the pack has taken five cards out of the lists. Loading again puts the full catalogue
  // back before cards are looked up by id.
  run.Store().LoadCardData();
  std::vector<CardDisplay*> views = ViewsUnder(Pool(sim));
  // The loop below advances through `ids` once per view without checking for the end, so the
  // counts must match. A fatal failure leaves only this helper; the calling test carries on.
  ASSERT_EQ(views.size(), ids.size());
  auto id = ids.begin();
  for (CardDisplay* view : views) view->card = run.Store().FindCard(*id++);
  sim.Frames(1);
}

TEST(CardData, SavesTheCoinsLineAndOneLibraryLinePerCardInViewOrder) {
  Sim sim;
  CardRun run(sim);
  run.Load(PackScreen());
  Deal(sim, run, {3, 8, 1, 10, 6});
  // The ids are deliberately out of numeric order, so a save that sorted them would fail. After
  // the id comes the level as shown on the view's label.
  const std::string expected = "coins,0\ncard,3,1,1\ncard,8,1,1\ncard,1,1,1\ncard,10,1,1\ncard,6,1,1\n";
  ASSERT_TRUE(sim.Click("Canvas/Save"));
  EXPECT_EQ(CardRun::CardFile(), expected);
  ASSERT_TRUE(sim.Click("Canvas/Save"));
  EXPECT_EQ(CardRun::CardFile(), expected) << "saving again writes the same file";

  // What the level label shows is what is written.
  ViewsUnder(Pool(sim))[1]->cardLevel->SetText("4");
  // The coins come from this field at the moment of saving. With the label changed above, two
  // lines of the file differ: "coins,0" becomes "coins,12" and "card,8,1,1" becomes "card,8,4,1".
  sim.Find("Pack")->GetComponent<CardData>()->playerCoins = 12;
  ASSERT_TRUE(sim.Click("Canvas/Save"));
  EXPECT_EQ(CardRun::CardFile(), "coins,12\ncard,3,1,1\ncard,8,4,1\ncard,1,1,1\ncard,10,1,1\ncard,6,1,1\n");
}

TEST(CardData, AViewWithoutACardAndAChildWithoutAViewAreNotWritten) {
  Sim sim;
  CardRun run(sim);
  run.Load(PackScreen());
  Pack(sim).OnClickOpen();
  std::vector<CardDisplay*> views = ViewsUnder(Pool(sim));
  views[2]->card = nullptr;  // an empty draw
  // The text is not a number, so the save has to pass this view by without needing a level from
  // it. The last check of the test demands that no error is logged on the way.
  views[2]->cardLevel->SetText("Lv");
  sim->CreateObject("Glow", Pool(sim));
  sim.Frames(1);
  std::vector<int> kept;
  for (CardDisplay* view : views)
    if (view->card) kept.push_back(view->card->id);

  sim.Find("Pack")->GetComponent<CardData>()->SavePlayerData();
  // The saved file is read back through the store, so this also covers that the loader accepts
  // what the save wrote. Five views less the emptied one give four entries, in view order.
  run.Store().GetCard();
  ASSERT_EQ(run.Store().loadPlayerCards.size(), 4u);
  for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(run.Store().loadPlayerCards[i].first, kept[i]);
  for (const LogEntry& e : sim.Log().Entries()) EXPECT_NE(e.level, LogLevel::Error) << e.message;
}

TEST(CardData, AFailedWriteKeepsTheOldFile) {
  Sim sim;
  CardRun run(sim);
  CardRun::WriteCardFile("coins,0\ncard,2,1,1\n");
  run.Load(PackScreen());
  Deal(sim, run, {3, 8, 1, 10, 6});
  // The hook makes the write fail after the temporary file is written but before the save is
  // complete. It must be cleared straight after the save, or later writes would fail too.
  Files::SetFaultAfterTempWrite([](const std::string&) { return true; });
  sim.Find("Pack")->GetComponent<CardData>()->SavePlayerData();
  Files::SetFaultAfterTempWrite(nullptr);
  // The pool holds five other cards by now, so the old single-card text can only be here if the
  // failed save left the file alone.
  EXPECT_EQ(CardRun::CardFile(), "coins,0\ncard,2,1,1\n");
  EXPECT_TRUE(sim.Log().Has(LogLevel::Error, "Failed to write to file"));
}

}  // namespace
}  // namespace sw

namespace sw {
namespace {

// The row puts its views side by side in child order, centred, and overlaps them evenly when narrow.
TEST(CardRow, LaysTheViewsOutSideBySideAndOverlapsThemWhenTheRowIsNarrow) {
  for (float width : {1920.0f, 1000.0f}) {
    SCOPED_TRACE(width);
    Sim sim;
    CardRun run(sim);
    run.Load(PackScreen());
    // With a single anchor point the pool's width is exactly sizeDelta. In the shipped layout its
    // anchors stretch it across the canvas, and sizeDelta would be added to that.
    sim.Find("Canvas/Pool")->GetComponent<UiRect>()->SetAnchor({0.5f, 0.5f});
    sim.Find("Canvas/Pool")->GetComponent<UiRect>()->sizeDelta = {width, 600};
    Pack(sim).OnClickOpen();
    std::vector<CardDisplay*> views = ViewsUnder(Pool(sim));
    ASSERT_EQ(views.size(), 5u);
    std::vector<Rect> rects;
    for (CardDisplay* view : views) rects.push_back(UiRect::CanvasRectOf(view->Object()));
    Rect row = UiRect::CanvasRectOf(*Pool(sim));
    // Five views of 340 with gaps of 30 need 5 * 340 + 4 * 30 = 1820. A row of 1920 holds that
    // with 50 to spare at either side and a step of 370. A row of 1000 does not, so the step
    // shrinks to (1000 - 340) / 4 = 165.
    float step = rects[1].x - rects[0].x;
    for (size_t i = 0; i < rects.size(); ++i) {
      EXPECT_FLOAT_EQ(rects[i].w, 340);
      EXPECT_NEAR(rects[i].x - rects[0].x, step * float(i), 0.01f);
    }
    float left = rects.front().x - row.x, right = row.x + row.w - (rects.back().x + rects.back().w);
    EXPECT_NEAR(left, right, 0.01f) << "centred";
    if (width == 1920.0f) {
      EXPECT_FLOAT_EQ(step, 340 + 30);
    } else {
      EXPECT_NEAR(left, 0, 0.01f) << "a narrow row is filled edge to edge";
      EXPECT_LT(step, 340);
    }
  }
}

}  // namespace
}  // namespace sw
