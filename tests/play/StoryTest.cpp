// A new story played through the Sim on the real screen drawing: the opening story tapped through, the
// world map's opening dialog, the map with its first place open, and after level one the skill tree, with
// every picture the scenes name drawn and nothing logged as an error on the way.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Files.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "game/persistence/SaveManager.h"
#include "game/services/TransManager.h"
#include "support/Sim.h"

namespace sw {
namespace {

bool WaitFor(Sim& sim, const std::string& scene) {
  for (int frame = 0; frame < 600; ++frame) {
    if (sim->ActiveSceneName() == scene && !sim->Transition().Busy()) return true;
    sim.Frames(1);
  }
  return false;
}

bool Shown(Sim& sim, const char* path) {
  SceneObject* object = sim.Find(path);
  return object && object->ActiveInHierarchy();
}

TEST(Story, FromTheOpeningStoryToTheMapAndItsSkillTreeEverythingDraws) {
  Sim sim;
  SdlRenderBackend* screen = sim.DrawOffscreen();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(sim.Boot());

  // A new game's first scene: two lines in the first box, five in the main part, two taps each.
  TransManager::Instance()->ChangeScene("IntroScene");
  ASSERT_TRUE(WaitFor(sim, "IntroScene"));
  for (int tap = 0; tap < 2 * (2 + 5); ++tap) sim.TapScreen({960, 400});
  ASSERT_TRUE(WaitFor(sim, "OpenScene"));
  EXPECT_TRUE(Shown(sim, "DialogCanvas/IntroText"));
  EXPECT_FALSE(Shown(sim, "MapCanvas/Map/One/Icon"));

  // The map's opening dialog, four lines.
  for (int tap = 0; tap < 2 * 4; ++tap) sim.TapScreen({960, 400});
  sim.Frames(3);
  EXPECT_TRUE(Shown(sim, "MapCanvas/Map/One/Icon"));
  EXPECT_TRUE(Shown(sim, "TopCanvas/Small"));
  ASSERT_TRUE(screen->SavePng(Files::Join(sim.DataFolder(), "map.png")));

  // Once level one is won (as its success writes it), the next visit offers the skill tree.
  SaveManager* save = SaveManager::Instance();
  save->IsLevelOneEnd = true;
  save->LevelOneStar = 3;
  save->IsAngel = 1;
  save->SaveLevel();
  TransManager::Instance()->ChangeScene("OpenScene");
  ASSERT_TRUE(WaitFor(sim, "OpenScene"));
  ASSERT_TRUE(sim.Click("TopCanvas/Whole/SkillTree"));
  ASSERT_TRUE(sim.Click("TopCanvas/SkillTree/Panel/Angel/One"));
  sim.Frames(2);
  ASSERT_TRUE(screen->SavePng(Files::Join(sim.DataFolder(), "tree.png")));

  EXPECT_FALSE(sim.Log().Has("is not drawn"));
  EXPECT_FALSE(sim.Log().Has(LogLevel::Error, ""));
  EXPECT_FALSE(sim.Log().Has(LogLevel::Warning, ""));
}

}  // namespace
}  // namespace sw
