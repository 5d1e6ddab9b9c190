// The preparation scenes before levels two to six, each loaded as the map opens it after the title: a
// player without stars builds the deck from the cards the file holds and starts the level; one with stars
// buys a pack, keeps it and builds from it; both can go back to the map.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/Preferences.h"
#include "engine/ui/Label.h"
#include "game/language/LanguageManager.h"
#include "game/persistence/SaveManager.h"
#include "tests/game/cards/CardScenes.h"
#include "tests/game/levels/StoryScenes.h"

namespace sw {
namespace {

struct Preparation {
  const char* scene;
  const char* level;  // what its confirmed deck starts
  const char* title;  // the banner, in English
};

void PrintTo(const Preparation& p, std::ostream* os) { *os << p.scene; }

const Preparation kScenes[] = {
    {"BELevelTwo", "LevelTwo", "Level Two — Rainy Marsh"},
    {"BELevelThree", "LevelThree", "Level Three — Foggy Outskirts"},
    {"BELevelFour", "LevelFour", "Level Four — Snowfield"},
    {"BELevelFive", "LevelFive", "Level Five — Crater Plateau"},
    {"BELevelSix", "LevelSix", "Level Six — Frozen Wreck"},
};

// The file as a confirmed deck of an earlier level left it: two cards aside, three in the deck.
constexpr const char* kOwned = "card,8,1,1\ncard,10,1,1\ncard,3,1,2\ncard,1,2,2\ncard,6,1,2\n";

constexpr const char* kLibrary = "Canvas/DeckChoice/Library";
constexpr const char* kDeck = "Canvas/DeckChoice/Deck";

// The ids of the card lines of the player card file, in file order.
std::vector<int> CardFileIds() {
  std::vector<int> ids;
  std::string text = CardRun::CardFile();
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    std::string line = text.substr(start, end - start);
    start = end == std::string::npos ? text.size() : end + 1;
    if (line.starts_with("card,")) ids.push_back(std::stoi(line.substr(5)));
  }
  return ids;
}

class PreparationScenes : public testing::TestWithParam<Preparation> {
 protected:
  // The title first (it starts the save system), then the scene with `stars` and the owned cards, as a
  // player who won level one with the Angels arrives.
  void Open(int stars) {
    ASSERT_TRUE(sim.Boot());
    test::SetProgress([](SaveManager& save) {
      save.IsAngel = 1;
      save.IsLevelOneEnd = true;
    });
    CardRun::WriteCardFile(kOwned);
    Preferences::SetInt(SaveManager::starsKey, stars);
    loadedAt = sim.Log().Entries().size();
    ASSERT_TRUE(sim.Load(GetParam().scene));
    sim.Frames(2);
  }

  std::vector<std::string> ErrorsSinceLoad() {
    std::vector<std::string> errors;
    const auto& entries = sim.Log().Entries();
    for (size_t i = loadedAt; i < entries.size(); ++i)
      if (entries[i].level == LogLevel::Error) errors.push_back(entries[i].message);
    return errors;
  }

  Sim sim;
  size_t loadedAt = 0;
};

TEST_P(PreparationScenes, WithoutStarsTheOwnedCardsMakeTheDeckThatStartsTheLevel) {
  Open(0);
  EXPECT_EQ(ErrorsSinceLoad(), std::vector<std::string>{});
  SceneObject* title = test::Object(sim, "Pictures/Title");
  ASSERT_NE(title, nullptr);
  LanguageManager& language = *LanguageManager::Instance();
  EXPECT_EQ(title->GetComponent<Label>()->text,
            language.UpdateLanguageText(language.CurrentLanguage, GetParam().title));
  EXPECT_TRUE(sim.Audio().IsPlaying("IntroScene")) << "the story music";
  EXPECT_EQ(IdsUnder(sim.Find(kLibrary)), (std::vector<int>{8, 10, 3, 1, 6})) << "every owned card";

  ASSERT_TRUE(sim.Click("Canvas/Shop/Buy"));
  EXPECT_FALSE(test::Shown(sim, "Canvas/NewPack")) << "no stars, no pack";
  EXPECT_EQ(CardRun::CardFile(), kOwned);

  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(sim.Click(std::string(kLibrary) + "/CardView"));
    sim.Frames(2);
  }
  EXPECT_EQ(IdsUnder(sim.Find(kDeck)), (std::vector<int>{8, 10, 3}));
  ASSERT_TRUE(sim.Click("Canvas/DeckChoice/Confirm"));
  EXPECT_TRUE(sim->Transition().Busy());
  EXPECT_EQ(sim->Transition().Target(), GetParam().level);
  EXPECT_EQ(CardRun::CardFile(), "card,1,2,1\ncard,6,1,1\ncard,8,1,2\ncard,10,1,2\ncard,3,1,2\n");
}

TEST_P(PreparationScenes, APackBoughtWithStarsIsKeptAndTheDeckIsBuiltFromIt) {
  Open(4);
  ASSERT_TRUE(sim.Click("Canvas/Shop/Buy"));
  EXPECT_EQ(Preferences::GetInt(SaveManager::starsKey, -1), 1);
  ASSERT_TRUE(test::Shown(sim, "Canvas/NewPack"));
  sim.Frames(2);
  ASSERT_EQ(IdsUnder(sim.Find("Canvas/NewPack/Pool")).size(), 5u);

  ASSERT_TRUE(sim.Click("Pictures/BackToMap"));
  EXPECT_FALSE(sim->Transition().Busy())
      << "the pack covers the way back: paid stars are not walked away from";

  ASSERT_TRUE(sim.Click("Canvas/NewPack/Keep"));
  std::vector<int> pack = CardFileIds();
  ASSERT_EQ(pack.size(), 5u);
  EXPECT_NE(pack, (std::vector<int>{8, 10, 3, 1, 6}));
  ASSERT_TRUE(sim->Transition().Busy()) << "the scene opens again";
  ASSERT_TRUE(test::WaitForScene(sim, GetParam().scene));
  sim.Frames(2);
  EXPECT_FALSE(test::Shown(sim, "Canvas/NewPack"));
  EXPECT_EQ(IdsUnder(sim.Find(kLibrary)), pack) << "the editor holds the kept pack, and only it";

  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(sim.Click(std::string(kLibrary) + "/CardView"));
    sim.Frames(2);
  }
  ASSERT_TRUE(sim.Click("Canvas/DeckChoice/Confirm"));
  EXPECT_EQ(sim->Transition().Target(), GetParam().level);
  EXPECT_EQ(CardFileIds(), (std::vector<int>{pack[3], pack[4], pack[0], pack[1], pack[2]}));
}

TEST_P(PreparationScenes, TheWayBackLeadsToTheMapAndLeavesTheCards) {
  Open(0);
  ASSERT_TRUE(sim.Click("Pictures/BackToMap"));
  EXPECT_TRUE(sim->Transition().Busy());
  EXPECT_EQ(sim->Transition().Target(), "OpenScene");
  EXPECT_EQ(CardRun::CardFile(), kOwned);
}

INSTANTIATE_TEST_SUITE_P(EachLevel, PreparationScenes, testing::ValuesIn(kScenes),
                         [](const testing::TestParamInfo<Preparation>& info) { return info.param.scene; });

}  // namespace
}  // namespace sw
