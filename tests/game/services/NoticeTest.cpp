// The notice line: shown in the language shown, for its time, one at a time with a short queue, and
// present in the scenes that need it (every level through the HUD, the world map).
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Label.h"
#include "game/language/LanguageManager.h"
#include "game/services/Notice.h"
#include "support/Sim.h"

namespace sw {
namespace {

const char* kFixture = R"({"objects": [
  {"name": "Managers", "components": [{"type": "SaveManager"}, {"type": "LanguageManager"}]},
  {"template": "Notice", "with": {"top": -410}}
]})";

struct NoticeScene {
  Sim sim;
  NoticeScene(LanguageOption language = LanguageOption::English) {
    EXPECT_TRUE(sim.LoadJson(kFixture));
    sim.Frames(2);
    LanguageManager::Instance()->CurrentLanguage = language;
    sim.Frames(1);
  }
  SceneObject& Panel() { return *sim->Find("Notice")->FindChild("Panel"); }
  std::string Drawn() { return Panel().FindChild("Text")->GetComponent<Label>()->text; }
  bool Up() { return Panel().ActiveInHierarchy(); }
};

TEST(Notice, ShowsALineInTheLanguageShownAndFollowsASwitch) {
  struct Case {
    LanguageOption language;
    const char* english;
    std::initializer_list<std::string_view> args;
    const char* shown;
  };
  const Case cases[] = {
      {LanguageOption::English, "Not enough Power", {}, "Not enough Power"},
      {LanguageOption::Chinese, "Not enough Power", {}, "电力不足"},
      {LanguageOption::English, "Win level {0} first", {"2"}, "Win level 2 first"},
      {LanguageOption::Chinese, "Win level {0} first", {"2"}, "先通关第2关"},
      // Each part of "cause: effect" is its own pair; the colon is the language's.
      {LanguageOption::Chinese, "Power: Not enough Power", {}, "电力：电力不足"},
      {LanguageOption::English, "A line in no pair", {}, "A line in no pair"},
  };
  for (const Case& c : cases) {
    NoticeScene scene(c.language);
    EXPECT_FALSE(scene.Up()) << "nothing shown before a line";
    ASSERT_TRUE(Notice::Show(scene.sim.GetWorld(), c.english, c.args));
    scene.sim.Frames(2);
    EXPECT_TRUE(scene.Up()) << c.english;
    EXPECT_EQ(scene.Drawn(), c.shown);
    EXPECT_EQ(Notice::Shown(scene.sim.GetWorld()), c.shown);
  }

  NoticeScene scene;
  Notice::Show(scene.sim.GetWorld(), "Win level {0} first", {"3"});
  scene.sim.Frames(1);
  LanguageManager::Instance()->CurrentLanguage = LanguageOption::Chinese;
  scene.sim.Frames(2);
  EXPECT_EQ(scene.Drawn(), "先通关第3关") << "a switch while the line is up";
}

TEST(Notice, LastsItsTimeThenFadesOutAndGoes) {
  NoticeScene scene;
  Notice& notice = *scene.sim->FindFirst<Notice>();
  Notice::Show(scene.sim.GetWorld(), "Not enough Power");
  scene.sim.Seconds(notice.seconds - 0.2f);
  EXPECT_TRUE(scene.Up());
  EXPECT_FLOAT_EQ(scene.Panel().GetComponent<UiGraphic>()->tint.a, 1);
  scene.sim.Seconds(0.2f + notice.fadeSeconds / 2);
  ASSERT_TRUE(scene.Up()) << "fading";
  const float alpha = scene.Panel().GetComponent<UiGraphic>()->tint.a;
  EXPECT_GT(alpha, 0.1f);
  EXPECT_LT(alpha, 0.9f);
  EXPECT_LT(scene.Panel().FindChild("Text")->GetComponent<Label>()->tint.a, 0.9f) << "the text fades too";
  scene.sim.Seconds(notice.fadeSeconds);
  EXPECT_FALSE(scene.Up());
  EXPECT_EQ(Notice::Shown(scene.sim.GetWorld()), "");

  // The real clock counts: at a quarter speed a line lasts as long.
  scene.sim->time.timeScale = 0.25f;
  Notice::Show(scene.sim.GetWorld(), "Not enough Power");
  scene.sim.Seconds(notice.seconds + notice.fadeSeconds + 0.1f);
  EXPECT_FALSE(scene.Up());
}

TEST(Notice, QueuesAFewLinesOnceEachAndARepeatKeepsTheLineUp) {
  NoticeScene scene;
  World& world = scene.sim.GetWorld();
  Notice& notice = *scene.sim->FindFirst<Notice>();
  Notice::Show(world, "Not enough Power");
  scene.sim.Seconds(notice.seconds - 0.5f);
  Notice::Show(world, "Not enough Power");  // a repeated tap
  scene.sim.Seconds(1);
  EXPECT_EQ(scene.Drawn(), "Not enough Power") << "asked again: stays up, from the start";
  EXPECT_EQ(notice.Waiting(), 0u);

  Notice::Show(world, "Win level {0} first", {"2"});
  Notice::Show(world, "Win level {0} first", {"2"});
  Notice::Show(world, "Win level {0} first", {"3"});
  EXPECT_EQ(notice.Waiting(), 2u) << "the same line waits once";
  // The shown line makes way within a second for the waiting ones, in order.
  scene.sim.Seconds(1.05f);
  EXPECT_EQ(scene.Drawn(), "Win level 2 first");
  scene.sim.Seconds(notice.seconds - 0.5f);
  EXPECT_EQ(scene.Drawn(), "Win level 2 first");
  scene.sim.Seconds(1);
  EXPECT_EQ(scene.Drawn(), "Win level 3 first");
  for (int i = 0; i < 6; ++i) Notice::Show(world, "Win level {0} first", {std::to_string(i + 10)});
  EXPECT_EQ(notice.Waiting(), Notice::kMaxWaiting) << "the oldest waiting news is dropped";
}

TEST(Notice, IsInEveryLevelAndOnTheMapAndAbsentElsewhereSaysSo) {
  {
    Sim sim;
    ASSERT_TRUE(sim.Boot());
    for (const char* sceneName :
         {"LevelOne", "LevelTwo", "LevelThree", "LevelFour", "LevelFive", "LevelSix", "OpenScene"}) {
      ASSERT_TRUE(sim.Load(sceneName));
      sim.Frames(2);
      // A level's notice hides with its HUD, which the introduction hides: look for it hidden too.
      int notices = 0;
      for (SceneObject* root : sim->SceneRoots()) {
        std::vector<Notice*> found;
        root->GetComponentsInChildren(found, true);
        notices += int(found.size());
      }
      EXPECT_EQ(notices, 1) << sceneName;
    }
  }
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [{"name": "Plain"}]})"));
  sim.Frames(1);
  EXPECT_FALSE(Notice::Show(sim.GetWorld(), "Not enough Power"));
  EXPECT_TRUE(sim.Log().Has("Not enough Power")) << "the line still goes to the log";
}

}  // namespace
}  // namespace sw
