// A template placed in a scene: its paths resolve once the whole scene exists (so its buttons may call the
// scene's objects, and the scene may point into it, renamed or not), and "with" fills in its "${name}"s.
// The shipped level bars serve as fixtures: they are what this exists for.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Label.h"
#include "game/cards/SkillGhost.h"
#include "support/Sim.h"

namespace sw {
namespace {

// A pause button on "Pause" that drives the level's pause bar, and the level's result panels under another
// name, whose own paths still name them "ResultCanvas" (and name the pause bar's texts).
constexpr const char* kPausedLevel = R"({"objects": [
  {"template": "ManagersLoader"},
  {"name": "Pause", "components": [{"type": "PauseButton", "pauseButton": "PauseCanvas/PauseButton",
     "pausePanel": "PauseCanvas/PausePanel", "sInfo": "PauseCanvas/PausePanel/Box/Speed"}]},
  {"template": "level/PauseCanvas"},
  {"template": "level/ResultCanvas", "name": "Results", "with": {"afterWin": "OpenScene", "winLine": "${kept} 100%"}}
]})";

TEST(TemplatePlacement, AButtonOfAPlacedTemplateCallsTheScenesObjectAndTheSceneReachesIntoTheCopy) {
  Sim sim;
  ASSERT_TRUE(sim.Boot());
  ASSERT_TRUE(sim.LoadJson(kPausedLevel));
  sim.Frames(2);
  ASSERT_FALSE(sim.Find("PauseCanvas/PausePanel"));
  ASSERT_TRUE(sim.Click("PauseCanvas/PauseButton"));
  EXPECT_NE(sim.Find("PauseCanvas/PausePanel"), nullptr)
      << "the template's button reached the scene's \"Pause\"";
  EXPECT_EQ(sim->time.timeScale, 0);
  // A value is put in as it stands: a "${...}" inside it is not filled in again.
  SceneObject* line = World::FindPath("Results/SuccessPanel/Box/Line", {&sim->SceneRoots()}, false);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->GetComponent<Label>()->text, "${kept} 100%");
}

// A field of a template's component set twice in one load (here by two entries of the placing object):
// the later value stands, and nothing is left to write into the list the first one made.
TEST(TemplatePlacement, AFieldSetAgainInTheSameLoadKeepsTheLaterValue) {
  Sim sim;
  ASSERT_TRUE(sim.Boot());
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [
    {"name": "A"}, {"name": "B"}, {"name": "C"},
    {"template": "skills/SkillGhost", "components": [
      {"type": "SkillGhost", "allSkill": ["A"]},
      {"type": "SkillGhost", "allSkill": ["C", "B", "A", "C", "B", "A", "C", "B"]}]}
  ]})"));
  auto* ghost = sim.Find("SkillGhost")->GetComponent<SkillGhost>();
  ASSERT_EQ(ghost->allSkill.size(), 8u);
  EXPECT_EQ(ghost->allSkill[0].Get(), sim.Find("C"));
  EXPECT_EQ(ghost->allSkill[7].Get(), sim.Find("B"));
}

TEST(TemplatePlacement, AFaultyPlacementIsALoadErrorNamingTheTemplateAndTheScene) {
  struct Case {
    const char* json;
    const char* expected;
  };
  for (const Case& c : {
           Case{R"({"objects": [ {"template": "level/SkillBar"} ]})",
                "SkillBar.json (placed by scene Broken): the template needs a value for \"controller\""},
           Case{R"({"objects": [ {"template": "level/InfoCanvas", "with": {"level": "Level"}} ]})",
                "\"with\" gives \"level\", which the template does not use"},
           Case{R"({"objects": [ {"name": "X", "with": {"level": "Level"}} ]})", "this object places none"},
           Case{R"({"objects": [ {"template": "level/InfoCanvas", "with": "Level"} ]})",
                "\"with\" must be an object of values"},
           // The pause bar's buttons call "Pause", which this scene lacks.
           Case{R"({"objects": [ {"template": "level/PauseCanvas"} ]})",
                "(placed by scene Broken): no object at the path \"Pause\""},
       }) {
    SCOPED_TRACE(c.json);
    Sim sim;
    ASSERT_TRUE(sim.LoadJson(R"({"objects": [ {"name": "Old"} ]})", "Old"));
    size_t before = sim->ObjectCount();
    EXPECT_FALSE(sim.LoadJson(c.json, "Broken"));
    EXPECT_TRUE(sim.Log().Has(c.expected)) << c.expected;
    EXPECT_EQ(sim->ObjectCount(), before) << "a failed load frees what it made";
  }
}

}  // namespace
}  // namespace sw
