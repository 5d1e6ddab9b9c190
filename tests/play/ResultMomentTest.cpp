// The end of a level has its moment: on a win the stars fill one by one, in order and some time apart, and
// only then do the title and the way on show; a lost level's panel says why. Pictures of both go to the
// run's data folder (and to $STORMWARD_RESULT_SHOT when that is set).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/building/ResourceManager.h"
#include "game/language/LanguageManager.h"
#include "game/levels/LevelFrame.h"
#include "game/levels/StarReveal.h"
#include "support/Player.h"
#include "support/Sim.h"

namespace sw {
namespace {

class ResultMoment : public testing::Test {
 protected:
  void Start(const std::string& scene) {
    screen = sim.DrawOffscreen();
    ASSERT_NE(screen, nullptr);
    level = player.StartLevel(scene);
    ASSERT_NE(level, nullptr);
    sim.TapScreen({960, 540}, 1);
    sim.Frames(1);
  }
  SceneObject* Hidden(const std::string& path) { return World::FindPath(path, {&sim->SceneRoots()}, false); }
  void Picture(const std::string& name) {
    ASSERT_TRUE(screen->SavePng(Files::Join(sim.DataFolder(), name + ".png")));
    if (const char* folder = std::getenv("STORMWARD_RESULT_SHOT")) {
      EXPECT_TRUE(screen->SavePng(Files::Join(folder, name + ".png")));
    }
  }

  Sim sim;
  Player player{sim};
  SdlRenderBackend* screen = nullptr;
  LevelFrame* level = nullptr;
};

TEST_F(ResultMoment, TheStarsFillOneByOneBeforeTheRestOfTheSuccessPanel) {
  Start("LevelOne");
  // Level one's climate and water latch; with every enemy gone the level is won.
  level->isStarOne = level->isStarTwo = true;
  for (const Ref<SceneObject>& enemy : level->Mouse) sim->Destroy(enemy.Get());
  sim.Frames(3);  // gone at the end of the first, counted after the win test of the second
  ASSERT_TRUE(player.Won());
  StarReveal* reveal = Hidden("ResultCanvas/SuccessPanel")->GetComponent<StarReveal>();
  ASSERT_NE(reveal, nullptr);
  ASSERT_EQ(reveal->stars.size(), 3u);
  EXPECT_EQ(reveal->Filled(), 0);
  for (const Ref<Image>& star : reveal->stars) EXPECT_EQ(star->sprite, reveal->emptySprite);
  EXPECT_FALSE(player.Shown("ResultCanvas/SuccessPanel/Box/Return")) << "the way on waits for the stars";
  EXPECT_FALSE(player.Shown("ResultCanvas/SuccessPanel/Box/Title"));

  std::vector<int> filledAt;  // the frame each star filled in
  bool pictured = false;
  for (int frame = 0; frame < 300 && !reveal->Done(); ++frame) {
    sim.Frames(1);
    while (int(filledAt.size()) < reveal->Filled()) filledAt.push_back(frame);
    if (reveal->Filled() == 2 && !pictured) {
      Picture("result-stars-filling");
      pictured = true;
    }
    // In order: a star is full exactly when every one before it is.
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(reveal->stars[i]->sprite, i < reveal->Filled() ? reveal->filledSprite : reveal->emptySprite);
  }
  ASSERT_TRUE(reveal->Done());
  ASSERT_EQ(filledAt.size(), 3u);
  const int apart = int(reveal->starSeconds * 60) - 2;  // 60 frames a second
  EXPECT_GE(filledAt[0], int(reveal->firstDelay * 60) - 2);
  EXPECT_GE(filledAt[1] - filledAt[0], apart);
  EXPECT_GE(filledAt[2] - filledAt[1], apart);
  EXPECT_TRUE(player.Shown("ResultCanvas/SuccessPanel/Box/Return"));
  EXPECT_TRUE(player.Shown("ResultCanvas/SuccessPanel/Box/Title"));
  sim.Frames(2);
  Picture("result-success");
}

TEST_F(ResultMoment, TheFailPanelSaysWhy) {
  Start("LevelTwo");
  ResourceManager* resources = ResourceManager::Instance();
  ASSERT_NE(resources, nullptr);
  for (auto& [kind, held] : resources->resourceAmountDictionary)
    if (kind && kind->name == "Power") held = 10;
  sim.Seconds(3);
  ASSERT_TRUE(player.Lost());
  const LanguageManager* languages = LanguageManager::Instance();
  ASSERT_NE(languages, nullptr);
  EXPECT_EQ(sim.Find("ResultCanvas/FailPanel/Box/Line")->GetComponent<Label>()->text,
            std::string(languages->UpdateLanguageText(languages->CurrentLanguage, LevelFrame::deadEndReason)));
  Picture("result-fail");
}

}  // namespace
}  // namespace sw
