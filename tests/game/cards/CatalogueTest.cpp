// The card catalogue (CardStorePref) and the two scene loaders (Cardstr, CardStore): reading the card
// data texts, the building texts, the player's collection from the card file, and the draw for a pack.
#include <gtest/gtest.h>

#include <set>

#include "CardScenes.h"
#include "game/building/BuildingTypeListSO.h"
#include "game/cards/CardStore.h"
#include "game/cards/Cardstr.h"

namespace sw {
namespace {

// Card data text goes in and side lists, catalogue, log and drawn cards come out, with a fresh Sim
// and CardRun for each case so that no lists or progress carry over. LoadCardData fills AcardList,
// DcardList and CardLibrary from the text of the current language; GetCard goes further and also
// reads the building texts and the player's card file. The draws then take cards out of the side
// lists while CardLibrary keeps them. The CardRun has to exist before the catalogue is used,
// because it instantiates the managers, and data text, pictures and card file have to be in place
// before the call that reads them.
const std::vector<std::string> kThreePictures = {"p1", "p2", "p3"};

// The catalogue loaded from `text` (as its English data) with three pictures.
CardStorePref& LoadedFrom(CardRun& run, const std::string& text) {
  // The text and the pictures are both replaced before the load, since an id is checked against
  // the number of pictures: with three, the ids 1 to 3 are accepted. The text goes into the
  // English field, so the run must be in English, which is CardRun's default.
  CardStorePref& store = run.Store();
  store.ENcardData = text;
  store.textureList = kThreePictures;
  store.LoadCardData();
  return store;
}

// The list's order is kept, so comparing the result also checks the order in which the cards were
// read.
std::vector<int> Ids(const std::vector<CardPtr>& cards) {
  std::vector<int> ids;
  for (const CardPtr& c : cards) ids.push_back(c->id);
  return ids;
}

// The first field must match a side's name exactly: "Angelic" is skipped like the "#" and "/"
// lines, the building line and the empty one. None of them counts as a bad line, so the reading
// goes on to the cards below.
TEST(CardStorePref, ReadsAngelAndDemonLinesAndSkipsEveryOtherKind) {
  Sim sim;
  CardRun run(sim);
  CardStorePref& store = LoadedFrom(run,
                                    "#,Angel,Ice,1,Freezes\n"
                                    "/,Demon,Ice,2,Freezes\n"
                                    "Building,0,Solar,Makes power\n"
                                    "Angelic,Fire,Sun,1,Burns\n"
                                    "\n"
                                    "Angel,Fire,Sun,3,Burns,and more,fields\n"
                                    "Demon,Shadow,Night,1,Bites\r\n");
  ASSERT_EQ(Ids(store.AcardList), std::vector<int>{3});
  ASSERT_EQ(Ids(store.DcardList), std::vector<int>{1});
  EXPECT_EQ(store.CardLibrary.size(), 2u);

  const Card& sun = *store.FindCard(3);
  EXPECT_EQ(sun.cardName, "Sun");
  EXPECT_EQ(sun.cardType, "Fire");
  // Fields after the fifth are dropped, so the effect is "Burns" without "and more".
  EXPECT_EQ(sun.cardEffect, "Burns");
  // The picture is the one at position id - 1 in textureList: id 3 takes index 2, "p3", and id 1
  // below takes "p1".
  EXPECT_EQ(sun.tImage, "p3");
  EXPECT_EQ(sun.level, 1);
  // The two sides start in different states in the catalogue: this Angel card in Store, the Demon
  // card below in Library. The scene loaders, tested further down, put both sides in Library.
  EXPECT_EQ(sun.state, CardState::Store);
  auto* angel = dynamic_cast<const AngelCard*>(&sun);
  ASSERT_NE(angel, nullptr);
  EXPECT_EQ(angel->cardPanelColor, (Color{1, 1, 1, 1}));
  EXPECT_EQ(angel->cardNameColor, (Color{0, 1, 1, 1}));

  const Card& night = *store.FindCard(1);
  EXPECT_EQ(night.state, CardState::Library);
  EXPECT_EQ(night.tImage, "p1");
  EXPECT_EQ(night.cardEffect, "Bites\r") << "a carriage return before the line feed stays in the last field";
  auto* demon = dynamic_cast<const DemonCard*>(&night);
  ASSERT_NE(demon, nullptr);
  // The float divisions matter: 235 / 255 in whole numbers would give 0.
  EXPECT_EQ(demon->cardPanelColor, (Color{1, 235.0f / 255.0f, 4.0f / 255.0f, 1}));
  EXPECT_EQ(demon->cardNameColor, demon->cardPanelColor);
  EXPECT_EQ(store.FindCard(2), nullptr);
}

TEST(CardStorePref, ABadCardLineStopsTheLoadingThereAndKeepsWhatCameBefore) {
  struct Case {
    const char* line;
    const char* logged;
  };
  // Five fields are the least a card line may have, and the id must be a whole number with nothing
  // after it, from 1 to 3 here. The last case is a Demon card clashing with the Angel card Frost,
  // which shows that ids are shared by both sides.
  for (Case c :
       {Case{"Angel,Fire,Sun,2", "too few fields"}, Case{"Demon,Fire,Sun,two,Burns", "no whole number"},
        Case{"Angel,Fire,Sun,2x,Burns", "no whole number"}, Case{"Angel,Fire,Sun,,Burns", "no whole number"},
        Case{"Angel,Fire,Sun,0,Burns", "outside the 3 pictures"},
        Case{"Demon,Fire,Sun,4,Burns", "outside the 3 pictures"},
        Case{"Angel,Fire,Sun,-1,Burns", "outside the 3 pictures"},
        Case{"Demon,Fire,Sun,1,Burns", "repeats the id 1"}}) {
    SCOPED_TRACE(c.line);
    Sim sim;
    CardRun run(sim);
    CardStorePref& store =
        LoadedFrom(run, std::string("Angel,Ice,Frost,1,Cools\n") + c.line + "\nDemon,Ice,Hail,3,Hits\n");
    EXPECT_EQ(Ids(store.AcardList), std::vector<int>{1});
    EXPECT_TRUE(store.DcardList.empty()) << "nothing after the bad line is read";
    EXPECT_EQ(store.CardLibrary.size(), 1u);
    EXPECT_TRUE(sim.Log().Has(LogLevel::Error, "card data line 2")) << "the log names the line";
    EXPECT_TRUE(sim.Log().Has(c.logged));
  }
}

// A bad line reached through GetCard (as a level's start-up reaches it) stops the loading, not the caller.
TEST(CardStorePref, GetCardGoesOnPastABadDataLine) {
  Sim sim;
  CardRun run(sim);
  CardStorePref& store = run.Store();
  store.ENcardData =
      "Angel,Ice,Frost,1,Cools\nDemon,Ice,Hail,99999999999,Hits\nBuilding,0,Solar,Sun\n"
      "Building,x,Wind,Air\nBuilding,2,Gun,Shoots\n";
  store.textureList = kThreePictures;
  run.WriteCardFile("card,1,2,2\n");
  store.GetCard();
  EXPECT_EQ(store.CardLibrary.size(), 1u);
  EXPECT_EQ(store.loadNameBuildings, (std::map<std::int32_t, std::string>{{0, "Solar"}}));
  EXPECT_EQ(store.loadDspBuildings, (std::map<std::int32_t, std::string>{{0, "Sun"}}));
  // The collection is still read after both stops. Its pairs hold id and level, so "card,1,2,2"
  // gives {1, 2}; the last field is the state.
  EXPECT_EQ(store.loadPlayerCards, (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 2}}));
}

TEST(CardStorePref, RepeatedBuildingIdStopsTheBuildingTexts) {
  Sim sim;
  CardRun run(sim);
  CardStorePref& store = run.Store();
  store.ENcardData =
      "Building,0,Solar,Sun\nBuilding,1,Wind,Air\nBuilding,0,Again,Twice\nBuilding,3,Gun,Shoots\n";
  // LoadBuildings works without the cards having been loaded. The first text for id 0 stays, and
  // Gun with id 3 is not reached because the repeat comes before it.
  store.LoadBuildings();
  EXPECT_EQ(store.loadNameBuildings, (std::map<std::int32_t, std::string>{{0, "Solar"}, {1, "Wind"}}));
  EXPECT_TRUE(sim.Log().Has("repeats the building id 0"));
}

TEST(CardStorePref, TheShippedCardDataHoldsTwelveCardsAndEveryBuildingInBothLanguages) {
  for (LanguageOption language : {LanguageOption::English, LanguageOption::Chinese}) {
    SCOPED_TRACE(int(language));
    Sim sim;
    CardRun run(sim, {.team = 1, .language = language});
    CardStorePref& store = run.Store();
    store.GetCard();
    for (const LogEntry& e : sim.Log().Entries()) EXPECT_NE(e.level, LogLevel::Error) << e.message;
    // A drawn card leaves its side's list, so five draws from one side need at least five cards
    // there.
    EXPECT_GE(store.AcardList.size(), 5u);
    EXPECT_GE(store.DcardList.size(), 5u);
    ASSERT_EQ(store.CardLibrary.size(), 12u);
    // Together with the size of 12 checked above, finding 1 to 12 proves that the ids have no gaps
    // and that no other id exists.
    for (int id = 1; id <= 12; ++id) {
      CardPtr card = store.FindCard(id);
      ASSERT_NE(card, nullptr) << id;
      EXPECT_FALSE(card->cardName.empty() || card->cardType.empty() || card->cardEffect.empty()) << id;
      EXPECT_TRUE(sim->GetAssets().ReadFile("sprites/" + card->tImage + ".svg")) << card->tImage;
    }
    auto buildings = BuildingTypeListSO::Load(sim.GetWorld());
    ASSERT_TRUE(buildings);
    // A building's id is its position in the shipped list, counted from 0. Equal sizes plus the
    // presence of each position rule out texts for buildings that do not exist.
    EXPECT_EQ(store.loadNameBuildings.size(), buildings->list.size());
    for (size_t id = 0; id < buildings->list.size(); ++id) {
      EXPECT_TRUE(store.loadNameBuildings.count(int(id))) << id;
      // operator[] adds an empty text for a missing id, so a building without a description fails
      // this check instead of throwing.
      EXPECT_FALSE(store.loadDspBuildings[int(id)].empty()) << id;
    }
  }
}

TEST(CardStorePref, TheTwoLanguagesNameTheSameCardsOnTheSameSides) {
  Sim sim;
  CardRun run(sim);
  CardStorePref& store = run.Store();
  store.LoadCardData();
  std::vector<int> angels = Ids(store.AcardList), demons = Ids(store.DcardList);
  // The name is copied before the language changes, because the next load fills the catalogue
  // anew.
  std::string englishName = store.FindCard(7)->cardName;
  LanguageManager::Instance()->CurrentLanguage = LanguageOption::Chinese;
  // A second load must replace the first. Cards left over would lengthen the side lists or make
  // the same ids count as repeats.
  store.LoadCardData();
  EXPECT_EQ(Ids(store.AcardList), angels);
  EXPECT_EQ(Ids(store.DcardList), demons);
  EXPECT_NE(store.FindCard(7)->cardName, englishName);
}

TEST(CardStorePref, GetCardReadsTheCollectionInFileOrderEveryTime) {
  Sim sim;
  CardRun run(sim);
  CardStorePref& store = run.Store();
  // A card line holds id, level and state, where 1 is Library and 2 is Deck. The coins line is
  // passed over without ending the reading.
  run.WriteCardFile("coins,0\ncard,4,2,2\n");
  store.GetCard();
  EXPECT_EQ(store.loadPlayerCards, (std::vector<std::pair<std::int32_t, std::int32_t>>{{4, 2}}));
  EXPECT_EQ(store.stateCard, (std::unordered_map<std::int32_t, CardState>{{4, CardState::Deck}}));

  // Rewritten between two calls: the second reads the new file. Line ends of any kind, file order kept.
  run.WriteCardFile("card,9,1,1\r\ncard,2,3,2\rcard,5,1,1\n\ncoins,3\ncard,11,4,1");
  store.GetCard();
  EXPECT_EQ(store.loadPlayerCards,
            (std::vector<std::pair<std::int32_t, std::int32_t>>{{9, 1}, {2, 3}, {5, 1}, {11, 4}}));
  EXPECT_EQ(store.stateCard.at(2), CardState::Deck);
  EXPECT_EQ(*store.PlayerCardLevel(11), 4);
  // Card 4 was in the first file but not in this one. A null level means that the player does not
  // own the card, so check the pointer before reading through it.
  EXPECT_EQ(store.PlayerCardLevel(4), nullptr);
  EXPECT_TRUE(store.loadStateCard.empty());

  run.WriteCardFile("coins,12\n");
  store.GetCard();
  EXPECT_TRUE(store.loadPlayerCards.empty());
  EXPECT_TRUE(store.stateCard.empty());

  // A card is loaded again before the file is removed. The collection was already empty after the
  // coins-only file, so without this step the last check could not show that a missing file clears
  // it.
  Files::Remove(CardRun::CardFilePath());
  run.WriteCardFile("card,1,1,1\n");
  store.GetCard();
  Files::Remove(CardRun::CardFilePath());
  store.GetCard();
  EXPECT_TRUE(store.loadPlayerCards.empty()) << "no file, no cards";
  EXPECT_TRUE(sim.Log().Has("no player card file"));
}

TEST(CardStorePref, ADamagedCardLineEndsTheReadingAndKeepsTheCardsBeforeIt) {
  for (const char* bad :
       {"card,7,1", "card,7,one,1", "card,7,1,2x", "card,7,1,3", "card,3,1,1", "card,,1,1"}) {
    SCOPED_TRACE(bad);
    Sim sim;
    CardRun run(sim);
    run.WriteCardFile(std::string("coins,0\ncard,3,1,1\ncard,8,2,2\n") + bad + "\ncard,10,1,1\n");
    run.Store().GetCard();
    EXPECT_EQ(run.Store().loadPlayerCards,
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{3, 1}, {8, 2}}));
    EXPECT_TRUE(sim.Log().Has(LogLevel::Error, "is damaged at line 4"));
  }
}

TEST(CardStorePref, GetCardKeepsTheLanguageItLoadedInUntilTheCardsAreLoadedAgain) {
  Sim sim;
  CardRun run(sim);
  CardStorePref& store = run.Store();
  run.WriteCardFile("card,1,1,1\n");
  store.GetCard();
  std::string english = store.FindCard(1)->cardName;
  std::string building = store.loadNameBuildings.at(0);
  LanguageManager::Instance()->CurrentLanguage = LanguageOption::Chinese;
  // GetCard leaves cards that are already loaded as they are, so a change of language shows in the
  // card names after LoadCardData has run, as the end of this test checks.
  store.GetCard();
  EXPECT_EQ(store.FindCard(1)->cardName, english);
  EXPECT_EQ(store.loadNameBuildings.at(0), building);
  store.LoadCardData();
  EXPECT_NE(store.FindCard(1)->cardName, english);
  EXPECT_EQ(store.loadNameBuildings.at(0), building) << "the building texts load once";
}

// A change of language reloads the texts of the cards the catalogue holds, on the same shared cards (a
// deck screen's changes stay), and the building names and tips; a shown view follows. Chinese tips use the
// full-width colon, English ones a plain colon and a space.
TEST(CardStorePref, AChangeOfLanguageReloadsTheTextsInPlaceAndKeepsTheCollection) {
  Sim sim;
  CardRun run(sim, {.language = LanguageOption::Chinese});
  sim.Frames(1);
  CardStorePref& store = run.Store();
  run.WriteCardFile("coins,0\ncard,3,2,1\ncard,8,1,2\n");
  store.GetCard();
  const CardPtr frost = store.FindCard(3);
  ASSERT_NE(frost, nullptr);
  frost->state = CardState::Deck;  // as the deck editor leaves it
  frost->level = 2;
  run.Load(R"({"name": "Canvas", "components": [{"type": "Canvas"}]})");
  SceneObject* view = sim->Instantiate(sim->GetAssets().LoadTemplate("cards/CardView"), sim.Find("Canvas"));
  view->GetComponent<CardDisplay>()->card = frost;
  sim.Frames(1);
  auto shownName = [&] { return view->GetComponent<CardDisplay>()->cardName->text; };
  const auto collection = store.loadPlayerCards;
  const auto states = store.stateCard;
  const size_t angels = store.AcardList.size(), demons = store.DcardList.size();
  EXPECT_EQ(frost->cardName, "冻伤");
  EXPECT_EQ(shownName(), "冻伤");
  EXPECT_EQ(store.BuildingTip(7), "机枪\xEF\xBC\x9A近距离快速射击。");

  LanguageManager::Instance()->CurrentLanguage = LanguageOption::English;
  sim.Frames(1);
  EXPECT_EQ(store.FindCard(3), frost) << "the same shared card";
  EXPECT_EQ(frost->cardName, "Frostbite");
  EXPECT_EQ(frost->cardType, "Curse");
  EXPECT_EQ(frost->cardEffect, "For 8 s an enemy you hit is nearly frozen.");
  EXPECT_EQ(store.FindCard(8)->cardName, "Sunburst");
  EXPECT_EQ(frost->id, 3);
  EXPECT_EQ(frost->state, CardState::Deck);
  EXPECT_EQ(frost->level, 2);
  EXPECT_EQ(shownName(), "Frostbite");
  EXPECT_EQ(store.loadPlayerCards, collection);
  EXPECT_EQ(store.stateCard, states);
  EXPECT_EQ(store.CardLibrary.size(), 12u);
  EXPECT_EQ(store.AcardList.size(), angels);
  EXPECT_EQ(store.DcardList.size(), demons);
  EXPECT_EQ(store.loadNameBuildings.at(7), "Machine Gun");
  EXPECT_EQ(store.loadDspBuildings.at(7), "Fires fast at close range.");
  EXPECT_EQ(store.BuildingTip(7), "Machine Gun: Fires fast at close range.");

  LanguageManager::Instance()->CurrentLanguage = LanguageOption::Chinese;
  sim.Frames(1);
  EXPECT_EQ(frost->cardName, "冻伤");
  EXPECT_EQ(store.loadNameBuildings.at(7), "机枪");
  EXPECT_EQ(store.BuildingTip(99), std::nullopt);
}

// Which side a roll gives, by team: the catalogue's table and the scene loaders' (Demon team swapped).
TEST(CardDraw, TheRollAndTheTeamChooseTheSide) {
  struct Case {
    int team, r;
    const char *pref, *scene;  // "A", "D" or "-" (no card)
  };
  // For team 1 a roll above 35 gives Angel and one below gives Demon, while exactly 35 gives
  // nothing; 34 and 36 test both edges. For team 2 the catalogue swaps the sides and the scene
  // loader does not: a roll of 80 gives a Demon card from the first and an Angel card from the
  // second. Team 0 gets no card from either.
  const Case cases[] = {{1, 36, "A", "A"}, {1, 99, "A", "A"}, {1, 34, "D", "D"}, {1, 0, "D", "D"},
                        {1, 35, "-", "-"}, {2, 80, "D", "A"}, {2, 36, "D", "A"}, {2, 34, "A", "D"},
                        {2, 35, "-", "-"}, {0, 80, "-", "-"}, {0, 10, "-", "-"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "team " << c.team << " r " << c.r);
    Sim sim;
    CardRun run(sim, {.team = c.team});
    // Twelve pictures match the twelve shipped cards; with fewer, the higher ids would fall
    // outside the list.
    run.Load(R"({"name": "Pack", "components": [{"type": "Cardstr", "ENcardDataFile": "cards/CardDataEN",
                 "textureList": ["a","b","c","d","e","f","g","h","i","j","k","l"]}]})");
    auto sideOf = [](const CardPtr& card) -> std::string {
      if (!card) return "-";
      return dynamic_cast<AngelCard*>(card.get()) ? "A" : "D";
    };
    CardStorePref& store = run.Store();
    store.LoadCardData();
    EXPECT_EQ(sideOf(store.RandomCardWithRoll(c.r)), c.pref);
    Cardstr& scene = *sim->FindFirst<Cardstr>();
    EXPECT_EQ(sideOf(scene.RandomCardWithRoll(c.r)), c.scene);
  }
}

TEST(CardDraw, ASideGivesEachOfItsCardsOnceThenNothing) {
  Sim sim;
  CardRun run(sim, {.team = 1});
  // The helper allows three pictures, so two more pictures and two more lines are added and
  // everything is loaded again. That gives five Angel cards and an empty Demon side.
  CardStorePref& store = LoadedFrom(run, "Angel,a,A,1,x\nAngel,b,B,2,x\nAngel,c,C,3,x\n");
  store.textureList = {"1", "2", "3", "4", "5"};
  store.ENcardData += "Angel,d,D,4,x\nAngel,e,E,5,x\n";
  store.LoadCardData();
  std::set<int> drawn;
  for (int i = 0; i < 5; ++i) {
    // For team 1 a roll of 50 picks the Angel side. A card drawn twice would leave fewer than five
    // ids in the set.
    CardPtr card = store.RandomCardWithRoll(50);
    ASSERT_NE(card, nullptr);
    drawn.insert(card->id);
  }
  EXPECT_EQ(drawn.size(), 5u);
  EXPECT_TRUE(store.AcardList.empty());
  EXPECT_EQ(store.RandomCardWithRoll(50), nullptr);
  EXPECT_EQ(store.CardLibrary.size(), 5u) << "the catalogue keeps every card";
}

TEST(CardDraw, RandomCardReloadsTheTeamFromTheProgressFile) {
  Sim sim;
  CardRun run(sim, {.team = 0});
  CardStorePref& store = run.Store();
  store.LoadCardData();
  run.Save().IsAngel = 1;  // in memory only: the draw reads the file
  // The stored team is 0, so every draw must be empty. Were the 1 in memory used, a draw would
  // come back empty just for a roll of 35 or an emptied side, which twenty draws in a row would
  // hardly do.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(store.RandomCard(), nullptr);
  run.SetTeam(2);
  run.Save().IsAngel = 0;
  int cards = 0;
  for (int i = 0; i < 10; ++i) cards += store.RandomCard() ? 1 : 0;
  // Not all ten draws need give a card, since a roll of 35 gives none; the bound leaves room for
  // two misses.
  EXPECT_GE(cards, 8);
  EXPECT_EQ(run.Save().IsAngel, 2);
}

TEST(Cardstr, LoadsBothSidesAsLibraryWhenItStartsAfterReloadingProgress) {
  Sim sim;
  CardRun run(sim, {.team = 2});
  run.Save().IsAngel = 1;  // not saved: the loader's reload brings the stored team back
  run.Load(R"({"name": "Pack", "components": [{"type": "Cardstr", "ENcardDataFile": "cards/CardDataEN",
               "CNcardDataFile": "cards/CardDataCN",
               "textureList": ["a","b","c","d","e","f","g","h","i","j","k","l"]}]})");
  Cardstr& loader = *sim->FindFirst<Cardstr>();
  EXPECT_EQ(run.Save().IsAngel, 2);
  EXPECT_EQ(loader.AcardList.size() + loader.DcardList.size(), 12u);
  for (const auto* list : {&loader.AcardList, &loader.DcardList})
    for (const CardPtr& card : *list) {
      EXPECT_EQ(card->state, CardState::Library);
      EXPECT_EQ(card->level, 1);
    }
  EXPECT_EQ(loader.AcardList.front()->tImage, "a");
}

TEST(CardStore, TakesLevelsFromTheCardFileAndShowsTheHintOfTheLanguage) {
  for (LanguageOption language : {LanguageOption::English, LanguageOption::Chinese}) {
    Sim sim;
    CardRun run(sim, {.team = 1, .language = language});
    run.WriteCardFile("coins,0\ncard,4,3,2\ncard,7,2,1\n");
    run.Load(R"({"name": "Store", "components": [{"type": "CardStore", "ENcardDataFile": "cards/CardDataEN",
                 "CNcardDataFile": "cards/CardDataCN", "HintCN": "HintCN", "HintEN": "HintEN",
                 "textureList": ["a","b","c","d","e","f","g","h","i","j","k","l"]}]},
                {"name": "HintCN"}, {"name": "HintEN", "active": false})");
    CardStore& store = *sim->FindFirst<CardStore>();
    bool chinese = language == LanguageOption::Chinese;
    // Find passes over inactive objects, so a null result here means that the hint is hidden.
    // HintCN starts shown and HintEN hidden, so English has to switch both and Chinese has to
    // leave them as they are.
    EXPECT_EQ(sim.Find("HintCN") != nullptr, chinese);
    EXPECT_EQ(sim.Find("HintEN") != nullptr, !chinese);

    store.LoadCardData();
    std::map<int, int> levels;
    for (const auto* list : {&store.AcardList, &store.DcardList})
      for (const CardPtr& card : *list) {
        levels[card->id] = card->level;
        // The level comes from the file but the state does not: card 4 is stored with state 2,
        // Deck, and still loads as Library.
        EXPECT_EQ(card->state, CardState::Library);
      }
    // The map is keyed by id, so 12 entries mean that no card appears twice across the two sides.
    EXPECT_EQ(levels.size(), 12u);
    EXPECT_EQ(levels[4], 3);
    EXPECT_EQ(levels[7], 2);
    EXPECT_EQ(levels[1], 1);

    Files::Remove(CardRun::CardFilePath());
    // Loading again without a file puts the levels back to 1, so nothing from the earlier file
    // lingers.
    store.LoadCardData();
    for (const CardPtr& card : store.AcardList) EXPECT_EQ(card->level, 1);
  }
}

}  // namespace
}  // namespace sw
