// The world map's places: hidden until the map is open, then locked, open or won by the progress record
// (icons, stars, path, pollution, pop-up holder and the note on what opens a place), presses on locked and
// unlocked places, and the guards for a short star list, an empty predecessor and an unknown level.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/levels/LevelSelection.h"
#include "support/CountingAllocator.h"
#include "tests/game/levels/StoryScenes.h"

namespace sw {
namespace {

using test::Object;
using test::Shown;

// The map of the shipped scene after `change` was put into the record, one frame in.
void LoadMap(Sim& sim, const std::function<void(SaveManager&)>& change) {
  ASSERT_TRUE(sim.Boot());
  test::SetProgress([&](SaveManager& s) {
    s.IsIntroEnd = s.IsOpenEnd = true;
    change(s);
  });
  ASSERT_TRUE(sim.Load("OpenScene"));
  sim.Frames(1);
}

bool Same(Color a, Color b) {
  return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
         std::abs(a.a - b.a) < 1e-4f;
}
Color ColourOf(Sim& sim, const std::string& path) {
  SceneObject* object = Object(sim, path.c_str());
  Image* image = object ? object->GetComponent<Image>() : nullptr;
  return image ? image->color : Color{-1, -1, -1, -1};
}

enum class Look { Locked, Open, Won };

void ExpectLook(Sim& sim, const char* node, Look look) {
  SCOPED_TRACE(node);
  const std::string base = std::string("MapCanvas/Map/") + node;
  auto shown = [&](const char* child) { return Shown(sim, (base + "/" + child).c_str()); };
  const bool hasPath = Object(sim, (base + "/Path").c_str()) != nullptr;
  const bool hasPollution = Object(sim, (base + "/Pollution").c_str()) != nullptr;
  const bool hasNote = Object(sim, (base + "/Locked").c_str()) != nullptr;

  EXPECT_TRUE(shown("Icon"));
  EXPECT_TRUE(Same(ColourOf(sim, base + "/Icon"),
                   look == Look::Locked ? LevelSelection::grey : LevelSelection::white));
  for (const char* star : {"Star1", "Star2", "Star3"}) {
    EXPECT_EQ(shown(star), look != Look::Locked) << star;
    if (look != Look::Locked) {
      EXPECT_TRUE(Same(ColourOf(sim, base + "/" + star),
                       look == Look::Won ? LevelSelection::lightBlue : LevelSelection::grey))
          << star;
    }
  }
  if (hasPath) {
    EXPECT_EQ(shown("Path"), look == Look::Won);
  }
  if (hasPollution) {
    EXPECT_EQ(shown("Pollution"), look != Look::Won);
  }
  if (hasNote) {
    EXPECT_EQ(shown("Locked"), look == Look::Locked);
  }
  EXPECT_EQ(shown("Info"), look != Look::Locked) << "the pop-up's holder";
}

TEST(LevelSelection, BeforeTheMapIsOpenNoPlaceShowsAnything) {
  Sim sim;
  ASSERT_TRUE(sim.Boot());
  test::SetProgress([](SaveManager& s) { s.IsLevelOneEnd = true; });  // even with a level won
  ASSERT_TRUE(sim.Load("OpenScene"));
  sim.Frames(2);
  SceneObject* map = Object(sim, "MapCanvas/Map");
  ASSERT_EQ(map->Children().size(), 7u);
  for (SceneObject* node : map->Children())
    for (SceneObject* child : node->Children()) EXPECT_FALSE(child->ActiveInHierarchy()) << child->Path();
}

TEST(LevelSelection, EachPlaceLooksLockedOpenOrWonByTheRecordWithinAFrame) {
  struct Case {
    const char* what;
    std::function<void(SaveManager&)> progress;
    std::vector<std::pair<const char*, Look>> looks;
  };
  const std::vector<Case> cases = {
      {"nothing won",
       [](SaveManager&) {},
       {{"One", Look::Open}, {"Two", Look::Locked}, {"Four", Look::Locked}, {"Seven", Look::Locked}}},
      {"level one won",
       [](SaveManager& s) {
         s.IsLevelOneEnd = true;
         s.LevelOneStar = 3;
       },
       {{"One", Look::Won}, {"Two", Look::Open}, {"Three", Look::Locked}}},
      {"level two won",
       [](SaveManager& s) {
         s.IsLevelOneEnd = s.IsLevelTwoEnd = true;
         s.LevelOneStar = s.LevelTwoStar = 3;
       },
       {{"Two", Look::Won}, {"Three", Look::Open}, {"Four", Look::Locked}}},
      {"level six won: the last place counts as won with it",
       [](SaveManager& s) {
         s.IsLevelOneEnd = s.IsLevelTwoEnd = s.isLevelThreeEnd = s.isLevelFourEnd = s.isLevelFiveEnd =
             s.isLevelSixEnd = true;
         s.LevelOneStar = s.LevelTwoStar = 3;
       },
       {{"Three", Look::Won}, {"Six", Look::Won}, {"Seven", Look::Won}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sim sim;
    LoadMap(sim, c.progress);
    for (auto [node, look] : c.looks) ExpectLook(sim, node, look);
  }
}

// The map polls the record every frame for seven places and the top bar: a steady frame of it, with places
// locked, open and won, allocates nothing and leaves every place's pictures as they were.
TEST(LevelSelection, ASteadyMapFrameAllocatesNothing) {
  Sim sim;
  LoadMap(sim, [](SaveManager& s) {
    s.IsLevelOneEnd = s.IsLevelTwoEnd = true;
    s.LevelOneStar = s.LevelTwoStar = 3;
  });
  sim.Frames(30);
  const size_t allocations = CountAllocations([&] { sim.Frames(120); });
  EXPECT_EQ(allocations, 0u);
  ExpectLook(sim, "Two", Look::Won);
  ExpectLook(sim, "Three", Look::Open);
  ExpectLook(sim, "Four", Look::Locked);
}

TEST(LevelSelection, PointingAtAnOpenPlacePopsUpItsInformationALockedOneStaysQuiet) {
  Sim sim;
  LoadMap(sim, [](SaveManager&) {});
  auto pointAt = [&](const char* icon) {
    const Rect r = UiRect::ScreenRectOf(*Object(sim, icon));
    sim.GetInput().MoveMouse({r.x + r.w / 2, r.y + r.h / 2});
    sim.Frames(2);
  };
  pointAt("MapCanvas/Map/One/Icon");
  EXPECT_TRUE(Shown(sim, "MapCanvas/Map/One/Info/Panel"));
  pointAt("MapCanvas/Map/Two/Icon");
  EXPECT_FALSE(Shown(sim, "MapCanvas/Map/One/Info/Panel")) << "put away when the pointer leaves";
  EXPECT_FALSE(Shown(sim, "MapCanvas/Map/Two/Info/Panel"));
}

TEST(LevelSelection, ALockedPlaceIgnoresPressesAndAnOpenOneOpensItsScene) {
  Sim sim;
  LoadMap(sim, [](SaveManager& s) {
    s.IsLevelOneEnd = s.IsLevelTwoEnd = s.isLevelThreeEnd = s.isLevelFourEnd = s.isLevelFiveEnd = true;
    s.LevelOneStar = s.LevelTwoStar = 3;
  });
  ASSERT_TRUE(sim.Click("MapCanvas/Map/Seven/Icon"));  // level six is still to win
  EXPECT_FALSE(sim->Transition().Busy());
  sim.Seconds(2);
  EXPECT_EQ(sim->ActiveSceneName(), "OpenScene");

  test::SetProgress([](SaveManager& s) { s.isLevelSixEnd = true; });
  sim.Frames(1);
  ASSERT_TRUE(sim.Click("MapCanvas/Map/Seven/Icon"));
  EXPECT_TRUE(test::WaitForScene(sim, "EndScene")) << "the last place tells the closing story";

  // The first place, open from the start, leads to its preparation.
  Sim first;
  LoadMap(first, [](SaveManager&) {});
  ASSERT_TRUE(first.Click("MapCanvas/Map/One/Icon"));
  EXPECT_TRUE(test::WaitForScene(first, "BELevelOne"));
}

TEST(LevelSelection, AShortStarListAnEmptyPredecessorAndAnUnknownLevelAreHandled) {
  Sim sim;
  ASSERT_TRUE(sim.Boot());
  test::SetProgress([](SaveManager& s) {
    s.IsOpenEnd = s.IsLevelOneEnd = true;
    s.LevelOneStar = 3;
  });
  // Two star pictures for a level of three stars; a predecessor left empty; a name no level has.
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Short", "components": [{"type": "LevelSelection", "levelName": "LevelOne", "preLevel": [null],
           "stars": ["Canvas/Short/S1", "Canvas/Short/S2"], "icons": ["Canvas/Short/Icon"]}],
         "children": [{"name": "Icon", "components": [{"type": "Image"}]},
                      {"name": "S1", "components": [{"type": "Image"}]}, {"name": "S2", "components": [{"type": "Image"}]}]},
        {"name": "Odd", "components": [{"type": "LevelSelection", "levelName": "LevelNine",
           "stars": ["Canvas/Odd/S1"], "icons": ["Canvas/Odd/Icon"]}],
         "children": [{"name": "Icon", "components": [{"type": "Image"}, {"type": "Button",
                        "onClick": [{"object": "Canvas/Odd", "call": "LevelSelection.PressSelection", "arg": "NoSuchScene"}]}]},
                      {"name": "S1", "components": [{"type": "Image", "raycastTarget": false}]}]}]}]})",
                           "OpenScene"));
  sim.Frames(3);
  auto* shortNode = Object(sim, "Canvas/Short")->GetComponent<LevelSelection>();
  EXPECT_TRUE(shortNode->isUnlocked) << "an empty entry asks for nothing";
  EXPECT_TRUE(shortNode->isFinished);
  for (const char* star : {"Canvas/Short/S1", "Canvas/Short/S2"}) {
    EXPECT_TRUE(Shown(sim, star));
    EXPECT_TRUE(Same(ColourOf(sim, star), LevelSelection::lightBlue)) << star;
  }

  auto* odd = Object(sim, "Canvas/Odd")->GetComponent<LevelSelection>();
  EXPECT_TRUE(odd->isUnlocked);
  EXPECT_FALSE(odd->isFinished);
  EXPECT_TRUE(Same(ColourOf(sim, "Canvas/Odd/S1"), LevelSelection::grey));
  EXPECT_EQ(sim.Log().Count("unknown level name \"LevelNine\""), 1);

  // An open place whose scene is missing: the loader says so and the map stays.
  ASSERT_TRUE(sim.Click("Canvas/Odd/Icon"));
  sim.Seconds(3);
  EXPECT_EQ(sim->ActiveSceneName(), "OpenScene");
  EXPECT_TRUE(sim.Log().Has("NoSuchScene"));
}

}  // namespace
}  // namespace sw
