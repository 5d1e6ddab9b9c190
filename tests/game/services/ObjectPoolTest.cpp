// Both pools: copies made up front, the reuse order, copies made when all are busy, delayed returns in
// game time, copies destroyed by their users, and the tag pool's first-template-wins rule.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/services/ObjectPooler.h"
#include "game/services/Pool.h"
#include "support/Sim.h"

namespace sw {
namespace {

// Exercises two pools through their public fields and calls, in a simulated world that starts from
// an empty scene. Templates are parsed in memory from short JSON strings, and small helpers set up
// an ObjectPooler, draw copies from it and list what it holds. An ObjectPooler hands out an
// inactive copy, and it is the caller's activation that marks the copy as busy, so the order of
// draws and activations matters. Pool instead keeps a queue for each tag: taking a copy removes
// it, and DeactivateObject puts it back.
Template MakeTemplate(const std::string& name, const std::string& json) {
  auto t = std::make_shared<TemplateAsset>();
  t->name = name;
  t->file = "templates/" + name + ".json";
  t->json = Json::parse(json);
  return t;
}

// Built once and shared by the tests that use it, so none of them may change it. Its depth of 7
// differs from the 1 expected of the copies, which shows that the pooler replaces the depth and
// keeps x and y.
const Template& Crate() {
  static const Template t = MakeTemplate("props/Crate", R"({"name": "Crate", "position": [2, 3, 7]})");
  return t;
}

// The pooler is set up on an inactive object so that its creation hook sees the fields.
ObjectPooler* MakePooler(World& world, Template t, int size) {
  SceneObject* o = world.CreateObject("Spawner");
  o->SetActive(false);
  auto* pooler = o->AddComponent<ObjectPooler>();
  pooler->objectTemplate = std::move(t);
  pooler->poolSize = size;
  o->SetActive(true);
  return pooler;
}

// Draws a copy and activates it, as a user of the pool must. Without the activation the copy still
// counts as free, and the next draw returns the same one.
SceneObject* Take(ObjectPooler& pooler) {
  SceneObject* o = pooler.GetInstanceFromPool();
  EXPECT_NE(o, nullptr);
  // The ASSERT macros need a function that returns void, so a null is reported by EXPECT and then
  // handled by this early return.
  if (!o) return nullptr;
  EXPECT_FALSE(o->ActiveSelf()) << "handed out inactive";
  o->SetActive(true);
  return o;
}

std::vector<SceneObject*> Listed(const ObjectPooler& pooler) {
  std::vector<SceneObject*> out;
  for (auto& r : pooler._pool) out.push_back(r.Get());
  return out;
}

}  // namespace

TEST(ObjectPooler, MakesInactiveCopiesUnderItsContainer) {
  Sim sim;
  sim.LoadJson(R"({"objects": []})");
  ObjectPooler* pooler = MakePooler(sim.GetWorld(), Crate(), 3);
  SceneObject* container = sim.Find("Pool - Crate");
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(pooler->_poolContainer.Get(), container);
  ASSERT_EQ(container->ChildCount(), 3);
  EXPECT_EQ(Listed(*pooler), container->Children()) << "listed in order of creation";
  for (SceneObject* copy : container->Children()) {
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(copy->Position(), Vec3(2, 3, 1)) << "the template's place, at depth 1";
  }
}

TEST(ObjectPooler, ReusesListedCopiesInOrderAndMakesUnlistedOnesWhenAllAreBusy) {
  Sim sim;
  sim.LoadJson(R"({"objects": []})");
  ObjectPooler* pooler = MakePooler(sim.GetWorld(), Crate(), 3);
  const auto listed = Listed(*pooler);

  std::vector<SceneObject*> first;
  for (int i = 0; i < 4; ++i) first.push_back(Take(*pooler));
  EXPECT_EQ(std::vector<SceneObject*>(first.begin(), first.begin() + 3), listed);
  EXPECT_EQ(std::count(listed.begin(), listed.end(), first[3]), 0) << "the fourth is a new copy";
  EXPECT_EQ(first[3]->Parent(), pooler->_poolContainer.Get());
  EXPECT_EQ(pooler->_pool.size(), 3u) << "the list never grows";

  // All four go back, the unlisted one too. It becomes inactive like the others, but a draw looks
  // through the list only and so cannot find it.
  for (SceneObject* o : first) ObjectPooler::ReturnToPool(o);
  std::vector<SceneObject*> second;
  for (int i = 0; i < 4; ++i) second.push_back(Take(*pooler));
  EXPECT_EQ(std::vector<SceneObject*>(second.begin(), second.begin() + 3), listed);
  EXPECT_NE(second[3], first[3]) << "the returned unlisted copy is not handed out again";
  EXPECT_EQ(std::count(listed.begin(), listed.end(), second[3]), 0);
  // Three listed copies plus one extra from each round of four draws: 3 + 1 + 1.
  EXPECT_EQ(pooler->_poolContainer->ChildCount(), 5);
}

TEST(ObjectPooler, ReturnWithDelayWaitsInGameTime) {
  struct Case {
    float timeScale, stillActiveAt, returnedAt;  // seconds of real time
  };
  // The delay of 5 game seconds lasts 5 / timeScale real seconds: 5, 10 and 2.5. Each case checks
  // 0.1 s before and 0.1 s after that moment.
  for (Case c : {Case{1, 4.9f, 5.1f}, Case{0.5f, 9.9f, 10.1f}, Case{2, 2.4f, 2.6f}}) {
    SCOPED_TRACE(c.timeScale);
    Sim sim;
    sim.LoadJson(R"({"objects": []})");
    sim->time.timeScale = c.timeScale;
    ObjectPooler* pooler = MakePooler(sim.GetWorld(), Crate(), 2);
    SceneObject* shot = Take(*pooler);
    pooler->StartRoutine(ObjectPooler::ReturnToPoolWithDelay(shot, 5));
    sim.Seconds(c.stillActiveAt);
    EXPECT_TRUE(shot->ActiveSelf());
    // This copy is drawn but not activated, so it stays free. The later draw must still prefer the
    // returned shot, which comes first in the list.
    EXPECT_EQ(pooler->GetInstanceFromPool(), pooler->_pool[1].Get()) << "still in use";
    sim.Seconds(c.returnedAt - c.stillActiveAt);
    EXPECT_FALSE(shot->ActiveSelf());
    EXPECT_EQ(pooler->GetInstanceFromPool(), shot) << "available again";
  }
}

TEST(ObjectPooler, PassesOverACopyItsUserDestroyed) {
  Sim sim;
  sim.LoadJson(R"({"objects": []})");
  ObjectPooler* pooler = MakePooler(sim.GetWorld(), Crate(), 3);
  // Copied as references, not raw pointers, because a reference tests false once its object is
  // gone, and the check after the frame relies on that.
  const std::vector<Ref<SceneObject>> listed = pooler->_pool;
  sim->Destroy(listed[0].Get());
  EXPECT_EQ(pooler->GetInstanceFromPool(), listed[1].Get()) << "passed over while its destroy is pending";
  sim.Frames(1);
  ASSERT_FALSE(listed[0]);
  EXPECT_EQ(pooler->GetInstanceFromPool(), listed[1].Get());
  // These two draws use up listed[1] and listed[2], the only copies left, so the third has to be a
  // new one. The dead entry keeps its place, hence the size of 3 at the end.
  Take(*pooler);
  Take(*pooler);
  Ref<SceneObject> extra = Take(*pooler);
  ASSERT_TRUE(extra);
  EXPECT_FALSE(extra == listed[1] || extra == listed[2]) << "with the rest busy, a new copy";
  EXPECT_EQ(pooler->_pool.size(), 3u);
}

TEST(ObjectPooler, WithoutATemplateLogsAndHandsOutNothing) {
  Sim sim;
  sim.LoadJson(R"({"objects": []})");
  ObjectPooler* pooler = MakePooler(sim.GetWorld(), nullptr, 3);
  // No frame has run yet: the message comes from the activation inside MakePooler.
  EXPECT_TRUE(sim.Log().Has("ObjectPooler on Spawner has no objectTemplate"));
  EXPECT_EQ(pooler->GetInstanceFromPool(), nullptr);
}

TEST(Pool, PoolsTheFirstTemplateOfEachTagBeforeItsFirstFrame) {
  Sim sim;
  sim.LoadJson(R"({"objects": []})");
  Template crateA = MakeTemplate("CrateA", R"({"name": "CrateA", "tag": "crate"})");
  Template crateB = MakeTemplate("CrateB", R"({"name": "CrateB", "tag": "crate"})");
  Template barrel = MakeTemplate("Barrel", R"({"name": "Barrel", "tag": "barrel"})");
  SceneObject* holder = sim->CreateObject("Pool");
  auto* pool = holder->AddComponent<Pool>();
  // Filling waits for the first frame, so the fields can be set after AddComponent, without the
  // inactive object that MakePooler needs.
  pool->poolObjsNum = 2;
  pool->PooledObjects = {crateA, crateB, barrel};
  EXPECT_EQ(Pool::Instance(), pool);
  EXPECT_EQ(holder->ChildCount(), 0) << "filled at the start of its first frame";
  sim.Frames(1);

  ASSERT_EQ(pool->pooledObjectsDic.size(), 2u);
  EXPECT_EQ(pool->pooledObjectsDic["crate"], crateA) << "the first template of a tag wins";
  EXPECT_EQ(pool->pool["crate"].size(), 2u);
  // Two tags with two copies each. CrateB shares its tag with CrateA and gets none.
  EXPECT_EQ(holder->ChildCount(), 4);
  for (SceneObject* copy : holder->Children()) {
    EXPECT_NE(copy->Name(), "CrateB");
    EXPECT_FALSE(copy->ActiveSelf());
  }

  EXPECT_EQ(pool->ActivateObject("ghost"), nullptr);
  SceneObject* a = pool->ActivateObject("crate");
  // Differs from the first although that one was not activated, since taking a copy removes it
  // from the queue.
  SceneObject* b = pool->ActivateObject("crate");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a, holder->Child(0)) << "first in, first out";
  EXPECT_EQ(b, holder->Child(1));
  EXPECT_FALSE(a->ActiveSelf());
  SceneObject* extra = pool->ActivateObject("crate");
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(extra->Name(), "CrateA");
  EXPECT_EQ(extra->Parent(), holder) << "made when the queue is empty";
  EXPECT_TRUE(pool->pool["crate"].empty()) << "and not queued";

  a->SetActive(true);
  // The object's own tag selects the queue. That queue is empty here, so the next request for a
  // crate must return this same object.
  pool->DeactivateObject(a);
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_EQ(pool->ActivateObject("crate"), a);

  SceneObject* stranger = sim->CreateObject("Stranger");
  stranger->SetTag("nobody");
  pool->DeactivateObject(stranger);
  EXPECT_TRUE(stranger->ActiveSelf()) << "a tag the pool does not know is left alone";
}

}  // namespace sw
