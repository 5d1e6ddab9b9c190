// HealthSystem and HealthBar: the limits of Damage, the order and repetition of its events, the hit
// sound, the defence holder's one-time heal, a lowered maximum, and the bar's width.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/BarRenderer.h"
#include "game/defence/HealthBar.h"
#include "game/defence/HealthSystem.h"
#include "support/Sim.h"

namespace sw {
namespace {

// A scene with the audio manager and one object "Target" carrying a health system of `max`.
std::string HealthScene(int max) {
  // The audio manager is needed for the "Hit" sound that the damage table listens for.
  return R"({"objects": [{"template": "managers/AudioManager"},
    {"name": "Target", "components": [{"type": "HealthSystem", "healthAmountMax": )" +
         std::to_string(max) + R"(}]}]})";
}

// Throws when the object or its health system is missing, so a mistake in a scene fails the test
// with the path in the message instead of dereferencing null.
HealthSystem& Health(Sim& sim, const char* path = "Target") {
  SceneObject* o = sim.Find(path);
  if (!o || !o->GetComponent<HealthSystem>())
    throw std::runtime_error(std::string("no health system at ") + path);
  return *o->GetComponent<HealthSystem>();
}

// What the events said, in order: "damaged 30" is OnDamaged seen at health 30.
struct Recorder {
  std::vector<std::string> calls;
  // The handlers keep a pointer to this recorder, so it must stay alive and in place while the
  // system can raise events. The health is read at the moment of each call, which shows what a
  // listener would see.
  void Listen(HealthSystem& h) {
    h.OnDamaged.Add([this](HealthSystem* s, const HealthSystem::Args&) {
      calls.push_back("damaged " + std::to_string(s->GetHealthAmount()));
    });
    h.OnDied.Add([this](HealthSystem* s, const HealthSystem::Args&) {
      calls.push_back("died " + std::to_string(s->GetHealthAmount()));
    });
  }
};

TEST(HealthSystem, StartsFullAndDamageStaysWithinItsLimits) {
  struct Case {
    int start, amount, after;
    std::vector<std::string> events;
    bool sound;
  };
  // The result is start minus amount, held between 0 and 100: 30 - 50 = -20 becomes 0, and 95 + 20
  // = 115 becomes 100. OnDied follows OnDamaged whenever the result is 0, and the sound needs an
  // amount above zero.
  const std::vector<Case> cases = {
      {30, 50, 0, {"damaged 0", "died 0"}, true},  // past zero: limited, then death
      {30, 10, 20, {"damaged 20"}, true},          // an ordinary hit
      {0, 0, 0, {"damaged 0", "died 0"}, false},   // no guard against dying again; zero is silent
      {0, -20, 20, {"damaged 20"}, false},         // a dead system healed back to life
      {95, -20, 100, {"damaged 100"}, false},      // never above the maximum
      {100, 0, 100, {"damaged 100"}, false},       // a zero amount still raises OnDamaged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " damaged by " + std::to_string(c.amount));
    Sim sim;
    ASSERT_TRUE(sim.LoadJson(HealthScene(100)));
    HealthSystem& h = Health(sim);
    EXPECT_EQ(h.GetHealthAmount(), 100) << "full when created";
    // Written straight into the field, so reaching the start value raises no event and plays no
    // sound.
    h.healthAmount = c.start;
    Recorder r;
    r.Listen(h);
    // Forgets whatever was played during loading, so a "Hit" can come only from the call below.
    sim.Audio().Clear();
    h.Damage(c.amount);
    EXPECT_EQ(h.GetHealthAmount(), c.after);
    EXPECT_EQ(h.IsDead(), c.after == 0);
    EXPECT_EQ(r.calls, c.events);
    EXPECT_EQ(sim.Audio().Played("Hit"), c.sound);
  }
}

TEST(HealthSystem, ListenersRunInTheOrderAddedAndOnceAddedTwiceMeansTwice) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(HealthScene(10)));
  HealthSystem& h = Health(sim);
  std::vector<int> order;
  h.OnDied.Add([&](HealthSystem*, const HealthSystem::Args&) { order.push_back(1); });
  // Add returns a number for this one registration, so removing it leaves the equal handler added
  // after it in place.
  int twice = h.OnDied.Add([&](HealthSystem*, const HealthSystem::Args&) { order.push_back(2); });
  h.OnDied.Add([&](HealthSystem*, const HealthSystem::Args&) { order.push_back(2); });
  h.Damage(10);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 2}));
  h.OnDied.Remove(twice);
  h.OnDied.Remove(twice);  // not there any more: nothing happens
  order.clear();
  // The health is already 0 and stays there, but another Damage raises OnDied again, so the
  // remaining handlers can be counted without a revival.
  h.Damage(1);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(HealthSystem, ADeathReadsTheHealthAfterTheDamagedListeners) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(HealthScene(100)));
  HealthSystem& h = Health(sim);
  int died = 0;
  // Damage brings the health from 100 to 0 and calls this listener, which sets it to 5. The check
  // for death comes afterwards and reads 5, so OnDied is not raised.
  h.OnDamaged.Add([](HealthSystem* s, const HealthSystem::Args&) { s->healthAmount = 5; });
  h.OnDied.Add([&](HealthSystem*, const HealthSystem::Args&) { ++died; });
  h.Damage(100);
  EXPECT_EQ(died, 0) << "a listener that revived it leaves nothing to die";
}

TEST(HealthSystem, TakesTheDefenceHolderHealOnceWhenOneAppears) {
  Sim sim;
  // The holder is in the scene but inactive, so the frames before it is shown prove that its mere
  // presence gives no heal.
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [
    {"name": "Target", "components": [{"type": "HealthSystem", "healthAmountMax": 100}]},
    {"name": "Enemy", "components": [{"type": "HealthSystem", "healthAmountMax": 30}]},
    {"name": "Holder", "tag": "defenseholder", "active": false}]})"));
  HealthSystem& building = Health(sim);
  HealthSystem& enemy = Health(sim, "Enemy");
  building.healthAmount = 95;
  enemy.healthAmount = 0;
  sim.Frames(3);
  EXPECT_EQ(building.GetHealthAmount(), 95) << "no holder shown yet";
  EXPECT_FALSE(building.onlyOnce);

  // Looked up with false because the holder is still inactive. The heal is taken during the next
  // frame, not at the moment of activation.
  World::FindPath("Holder", {&sim->SceneRoots()}, false)->SetActive(true);
  sim.Frames(1);
  EXPECT_EQ(building.GetHealthAmount(), 100) << "95 + 20, limited to the maximum";
  EXPECT_EQ(enemy.GetHealthAmount(), 20) << "enemies take it too, even at 0";
  EXPECT_TRUE(building.onlyOnce);
  // The holder stays active and there is room for 20 more, so only onlyOnce keeps the health at
  // 50.
  building.healthAmount = 50;
  sim.Frames(5);
  EXPECT_EQ(building.GetHealthAmount(), 50) << "never a second time";
}

TEST(HealthSystem, ALoweredMaximumLimitsTheHealthOnlyAtTheNextDamage) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(HealthScene(100)));
  HealthSystem& h = Health(sim);
  h.healthAmount = 80;
  // With false the health is left alone, even above the new maximum; with true, as further down,
  // it is filled up to it.
  h.SetHealthAmountMax(50, false);
  EXPECT_EQ(h.GetHealthAmount(), 80);
  // A zero amount takes nothing away but still applies the limit: 80 - 0 is cut to 50.
  h.Damage(0);
  EXPECT_EQ(h.GetHealthAmount(), 50);
  h.SetHealthAmountMax(70, true);
  EXPECT_EQ(h.GetHealthAmount(), 70);
  EXPECT_FLOAT_EQ(h.GetHealthAmountNormalized(), 1.0f);
  // The health is still 70 here, so the share would be a division by zero without a special case.
  h.SetHealthAmountMax(0, false);
  EXPECT_EQ(h.GetHealthAmountNormalized(), 0.0f) << "a zero maximum gives 0, not a NaN";
}

TEST(HealthBar, ScalesItsBarByTheShareOfHealthAndFollowsEveryChange) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [
    {"name": "Target", "components": [{"type": "HealthSystem", "healthAmountMax": 100},
                                      {"type": "HealthBar", "healthSystem": "Target"}],
     "children": [{"name": "HealthBar"}]}]})"));
  HealthSystem& h = Health(sim);
  // Set before the first frame and without an event, so the bar has to read the health itself when
  // it starts.
  h.healthAmount = 25;
  sim.Frames(1);
  SceneObject* bar = sim.Find("Target/HealthBar");
  ASSERT_NE(bar, nullptr);
  // 1.37076 is the width at full health, so 25 of 100 gives about 0.343. The height is fixed and
  // does not follow the health.
  EXPECT_FLOAT_EQ(bar->LocalScale().x, 0.25f * 1.37076f) << "drawn when the bar starts";
  EXPECT_FLOAT_EQ(bar->LocalScale().y, 2.037019f);
  // No frame runs between the damage and the check: the bar is redrawn inside Damage, through the
  // event.
  h.Damage(25);
  EXPECT_FLOAT_EQ(bar->LocalScale().x, 0.0f);
  h.Damage(-100);
  EXPECT_FLOAT_EQ(bar->LocalScale().x, 1.37076f);
}

TEST(HealthBar, SetsTheFillOfABarRendererOnItsOwnObjectAndFollowsEveryChange) {
  Sim sim;
  // There is no child object here, and the renderer is listed after the HealthBar, so the bar must
  // find it on its own object once all components exist.
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [
    {"name": "Target", "components": [{"type": "HealthSystem", "healthAmountMax": 100},
                                      {"type": "HealthBar", "healthSystem": "Target"},
                                      {"type": "BarRenderer", "back": "ui/health_bar_back",
                                       "fillSprite": "ui/health_bar_fill"}]}]})"));
  HealthSystem& h = Health(sim);
  h.healthAmount = 25;
  sim.Frames(1);
  auto* bar = sim.Find("Target")->GetComponent<BarRenderer>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(sim.Find("Target")->GetComponent<HealthBar>()->barRenderer.Get(), bar);
  EXPECT_FLOAT_EQ(bar->fill, 0.25f) << "drawn when the bar starts";
  h.Damage(25);
  EXPECT_FLOAT_EQ(bar->fill, 0.0f);
  h.Damage(-100);
  EXPECT_FLOAT_EQ(bar->fill, 1.0f);
  // From a full 100 this leaves 60, a fill of 0.6. The renderer takes the plain share, without the
  // width factor used for a child.
  h.Damage(40);
  EXPECT_FLOAT_EQ(bar->fill, 0.6f);
  EXPECT_FALSE(sim.Log().Has("HealthBar on Target")) << "no child is needed";
}

TEST(HealthBar, WithoutItsChildOrHealthItLogsAndTheSceneGoesOn) {
  Sim sim;
  // Each object lacks one half: Target has health but no child to scale, Lonely has the child but
  // no health to follow.
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [
    {"name": "Target", "components": [{"type": "HealthSystem"}, {"type": "HealthBar", "healthSystem": "Target"}]},
    {"name": "Lonely", "components": [{"type": "HealthBar"}], "children": [{"name": "HealthBar"}]}]})"));
  sim.Frames(2);
  EXPECT_TRUE(sim.Log().Has("HealthBar on Target has no child named \"HealthBar\""));
  EXPECT_TRUE(sim.Log().Has("HealthBar on Lonely has no healthSystem"));
  // Damage to a system whose bar could not be set up must still run through.
  Health(sim).Damage(10);
  // Without a health system the child keeps the scale it was loaded with.
  EXPECT_EQ(sim.Find("Lonely/HealthBar")->LocalScale(), Vec2(1, 1));
}

TEST(HealthBar, ABarDestroyedBeforeItsHealthIsNoLongerCalled) {
  Sim sim;
  // The bar sits on an object of its own, so it can be destroyed while the health system it
  // listens to lives on.
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [
    {"name": "Target", "components": [{"type": "HealthSystem"}]},
    {"name": "Bar", "components": [{"type": "HealthBar", "healthSystem": "Target"}], "children": [{"name": "HealthBar"}]}]})"));
  sim.Frames(1);
  HealthSystem& h = Health(sim);
  // The bar added its listener during the first frame; this count makes the later 0 meaningful.
  EXPECT_EQ(h.OnDamaged.Count(), 1u);
  sim->Destroy(sim.Find("Bar"));
  // The destruction is given a frame to complete before the listeners are counted again.
  sim.Frames(1);
  EXPECT_EQ(h.OnDamaged.Count(), 0u);
  h.Damage(10);  // must not reach the freed bar
  EXPECT_EQ(h.GetHealthAmount(), 90);
}

}  // namespace
}  // namespace sw
