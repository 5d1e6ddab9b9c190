// Animator clips from scene data: values over game time, the idle clip, looping, sprite frames,
// unknown triggers and faulty clip data.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "support/Sim.h"

namespace sw {
namespace {

// The tests load a scene from JSON, start clips by trigger, step the game by frames or seconds,
// and read the outcome from the sprite's animated values and shown sprite. Walk is the idle clip
// because "play" names it; Hurt has a set duration, while Die has none and ends with its last key
// at 0.5 s. RatSim loads this scene for the tests that share it. ClipCue starts a clip from within
// a frame, where the order of the components decides whether the clip still advances in that
// frame.
const char* kRat = R"({ "objects": [ { "name": "Rat", "components": [
  { "type": "SpriteRenderer", "sprite": "enemies/rat" },
  { "type": "Animator", "play": "Walk", "clips": {
      "Walk": { "loop": true, "sprite": [[0, "enemies/rat"], [0.25, "enemies/rat_big"]], "duration": 0.5 },
      "Hurt": { "duration": 0.2, "color": [[0, [1, 1, 1, 1]], [0.1, [1, 0.3, 0.3, 1]], [0.2, [1, 1, 1, 1]]] },
      "Die": { "scale": [[0, 1], [0.5, [0, 0.5]]], "rotation": [[0, 0], [0.5, 90]] } } } ] } ] })";

// The two pointers refer to components in the world of `sim`, so they are valid only as long as
// this object lives.
struct RatSim {
  Sim sim;
  Animator* animator = nullptr;
  SpriteRenderer* sprite = nullptr;
  RatSim() {
    EXPECT_TRUE(sim.LoadJson(kRat));
    animator = sim.Find("Rat")->GetComponent<Animator>();
    sprite = sim.Find("Rat")->GetComponent<SpriteRenderer>();
  }
};

// Starts `clip` on `target` from its OnFrame, once.
class ClipCue : public Component {
 public:
  Animator* target = nullptr;
  std::string clip;
  void OnFrame() override {
    // The name is emptied as it is handed over, so one assignment to `clip` starts one clip and
    // later frames do nothing.
    if (target && !clip.empty()) target->SetTrigger(std::exchange(clip, ""));
  }
  // No fields are declared for scene data; the test sets `target` and `clip` in code.
  static void Declare(Declaration<ClipCue>&) {}
};
SW_COMPONENT(ClipCue)

}  // namespace

TEST(Animator, AColourClipRunsThroughItsKeysOnGameTime) {
  RatSim rat;
  rat.sim.Frames(1);
  rat.animator->SetTrigger("Hurt");
  // Hurt's green goes from 1 to 0.3 at 0.1 s and back to 1 at 0.2 s. Halfway along either part it
  // is (1 + 0.3) / 2 = 0.65.
  struct Case {
    float at;
    float green;
  } cases[] = {{0.05f, 0.65f}, {0.1f, 0.3f}, {0.15f, 0.65f}};
  float t = 0;
  for (auto c : cases) {
    // The clip runs on from case to case, so only the time since the last check is added.
    rat.sim.Seconds(c.at - t);
    t = c.at;
    EXPECT_NEAR(rat.sprite->animated.color.g, c.green, 0.02f) << "at " << c.at;
    EXPECT_NEAR(rat.sprite->animated.color.r, 1.0f, 1e-4f);
  }
  // Paused game: the clip waits.
  rat.sim->time.timeScale = 0;
  rat.sim.Frames(30);
  EXPECT_NEAR(rat.sprite->animated.color.g, 0.65f, 0.02f);
  rat.sim->time.timeScale = 1;
  // Past its end it hands back to the idle clip.
  rat.sim.Seconds(0.1f);
  // 0.15 s and 0.1 s make 0.25 s, past Hurt's duration of 0.2 s.
  EXPECT_EQ(rat.animator->CurrentClip(), "Walk");
  EXPECT_EQ(rat.sprite->animated.color, Color::White());
}

TEST(Animator, TheIdleClipLoopsItsSpriteFrames) {
  RatSim rat;
  // No trigger was sent: the idle clip starts by itself.
  EXPECT_TRUE(rat.animator->IsPlaying("Walk"));
  EXPECT_EQ(rat.sprite->ShownSprite(), "enemies/rat");
  // Past the key at 0.25 s. Sprite names cannot be blended, so the frame changes at its key.
  rat.sim.Seconds(0.3f);
  EXPECT_EQ(rat.sprite->ShownSprite(), "enemies/rat_big");
  rat.sim.Seconds(0.3f);  // 0.6 s: round again
  EXPECT_EQ(rat.sprite->ShownSprite(), "enemies/rat");
  EXPECT_NEAR(rat.animator->ClipTime(), 0.1f, 0.02f);
}

TEST(Animator, AClipWithoutIdleToReturnToHoldsItsLastValues) {
  RatSim rat;
  // Without a name in `play` there is no clip to go back to when Die ends.
  rat.animator->play.clear();
  rat.animator->SetTrigger("Die");
  rat.sim.Seconds(0.25f);
  // Half of Die's 0.5 s: x goes from 1 to 0 and gives 0.5, y from 1 to 0.5 gives 0.75, and the
  // rotation is half of 90. The single number 1 in the first key stands for both axes.
  EXPECT_NEAR(rat.sprite->animated.scale.x, 0.5f, 0.04f);
  EXPECT_NEAR(rat.sprite->animated.scale.y, 0.75f, 0.04f);
  EXPECT_NEAR(rat.sprite->animated.rotation, 45.0f, 4.0f);
  rat.sim.Seconds(1.0f);
  // At 1.25 s the clip has ended and no longer counts as playing, yet its last values stay on the
  // sprite.
  EXPECT_FALSE(rat.animator->IsPlaying("Die"));
  EXPECT_FLOAT_EQ(rat.sprite->animated.scale.x, 0.0f);
  EXPECT_FLOAT_EQ(rat.sprite->animated.rotation, 90.0f);
}

TEST(Animator, AClipStartedWhileIdleKeepsTheTimingOfOneStartedWhileBusy) {
  // A rat without an idle clip between two cues: one comes before its animator in creation order, one
  // after. A clip started in a frame's OnFrame calls advances in that frame only if the animator's turn
  // is still to come, idle or not.
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({ "objects": [ { "name": "Before", "components": [ { "type": "ClipCue" } ] },
    { "name": "Rat", "components": [ { "type": "SpriteRenderer", "sprite": "enemies/rat" },
      { "type": "Animator", "clips": {
        "Hurt": { "duration": 0.2, "color": [[0, [1, 1, 1, 1]], [0.2, [1, 0, 0, 1]]] } } } ] },
    { "name": "After", "components": [ { "type": "ClipCue" } ] } ] })"));
  auto* animator = sim.Find("Rat")->GetComponent<Animator>();
  auto* sprite = sim.Find("Rat")->GetComponent<SpriteRenderer>();
  // Points the cue at the animator and returns it, so that the caller only has to name the clip.
  auto cue = [&](const char* name) -> ClipCue& {
    auto* c = sim.Find(name)->GetComponent<ClipCue>();
    c->target = animator;
    return *c;
  };
  sim.Frames(2);
  ASSERT_FALSE(animator->IsPlaying("Hurt"));
  // In the first round the animator has never played a clip; in the second it is idle after one
  // that ended. The timing must be the same.
  for (int round = 0; round < 2; ++round) {
    cue("Before").clip = "Hurt";
    sim.Frames(1);
    // "Before" runs ahead of the animator, so the clip already advances by one step in the frame
    // that starts it.
    EXPECT_FLOAT_EQ(animator->ClipTime(), Sim::kFrameStep) << round;
    sim.Frames(5);
    EXPECT_NEAR(animator->ClipTime(), 6 * Sim::kFrameStep, 1e-5f) << round;
    sim.Seconds(0.3f);
    EXPECT_FALSE(animator->IsPlaying("Hurt"));
    EXPECT_FLOAT_EQ(sprite->animated.color.g, 0.0f);  // held at its end

    cue("After").clip = "Hurt";
    sim.Frames(1);
    // "After" runs once the animator has had its turn, so the clip is still at 0 when the frame
    // ends.
    EXPECT_FLOAT_EQ(animator->ClipTime(), 0.0f) << round;
    sim.Frames(3);
    EXPECT_NEAR(animator->ClipTime(), 3 * Sim::kFrameStep, 1e-5f) << round;
    // Green falls from 1 to 0 over 0.2 s, so three steps take away 3 * kFrameStep / 0.2.
    EXPECT_NEAR(sprite->animated.color.g, 1 - 3 * Sim::kFrameStep / 0.2f, 1e-4f);
    // Lets the clip end, so that the next round starts from an idle animator again.
    sim.Seconds(0.3f);
  }
  // Started between frames: it advances in the next one.
  animator->SetTrigger("Hurt");
  sim.Frames(1);
  EXPECT_FLOAT_EQ(animator->ClipTime(), Sim::kFrameStep);
}

TEST(Animator, ATriggerRestartsItsClip) {
  RatSim rat;
  rat.animator->SetTrigger("Hurt");
  rat.sim.Seconds(0.1f);
  rat.animator->SetTrigger("Hurt");
  // No frame runs between the trigger and these checks, so SetTrigger itself sets the time back
  // and applies the first key. Green was near 0.3 just before.
  EXPECT_FLOAT_EQ(rat.animator->ClipTime(), 0.0f);
  EXPECT_EQ(rat.sprite->animated.color, Color::White());
}

TEST(Animator, AnUnknownTriggerWarnsOnceAndChangesNothing) {
  RatSim rat;
  for (int i = 0; i < 5; ++i) rat.animator->SetTrigger("Jump");
  // Five triggers with the same unknown name give one line.
  EXPECT_EQ(rat.sim.Log().Count("has no clip \"Jump\""), 1);
  EXPECT_TRUE(rat.animator->IsPlaying("Walk"));
}

TEST(Animator, DisablingPutsTheSpriteBackToItsOwnLook) {
  RatSim rat;
  rat.animator->SetTrigger("Hurt");
  rat.sim.Seconds(0.1f);
  // Stopped where Hurt is at its reddest, so white can only come from the reset.
  rat.animator->SetEnabled(false);
  EXPECT_EQ(rat.sprite->animated.color, Color::White());
  EXPECT_EQ(rat.sprite->ShownSprite(), "enemies/rat");
}

// The cases are key times out of order, a key without a value, an unknown property name, and an
// array where an object of clips belongs. Each must fail the load, with a log that also names the
// object.
TEST(Animator, FaultyClipDataIsALoadErrorNamingTheClip) {
  struct Case {
    const char* clips;
    const char* message;
  } cases[] = {
      {R"({"Hurt": {"color": [[0.2, [1, 1, 1, 1]], [0.1, [1, 0, 0, 1]]]}})", "ascending"},
      {R"({"Hurt": {"color": [[0.2]]}})", "[time, value]"},
      {R"({"Hurt": {"colour": [1, 0, 0, 1]}})", "colour"},
      {R"([1, 2])", "clips by name"},
  };
  for (auto& c : cases) {
    Sim sim;
    // The case's clips are put in as raw JSON, and the last piece closes the component, the object
    // and the scene.
    std::string scene = std::string(R"({ "objects": [ { "name": "Rat", "components": [
      { "type": "SpriteRenderer", "sprite": "enemies/rat" }, { "type": "Animator", "clips": )") +
                        c.clips + "} ] } ] }";
    EXPECT_FALSE(sim.LoadJson(scene)) << c.clips;
    EXPECT_TRUE(sim.Log().Has(c.message)) << c.clips;
    EXPECT_TRUE(sim.Log().Has("Rat")) << c.clips;
  }
}

}  // namespace sw
