// SceneObject's own answers: components looked up by class (the first of that class or of one derived
// from it, whatever was asked before), and the world pose through every parent.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/data/Declaration.h"
#include "support/Sim.h"

namespace sw {

class Plain : public Component {};
SW_COMPONENT(Plain)
class Widened : public Plain {};
SW_COMPONENT(Widened)
class Aside : public Component {};
SW_COMPONENT(Aside)
class MadeInCode : public Plain {};  // never registered by name: known from AddComponent only

namespace {

TEST(SceneObject, GetComponentFindsTheFirstOfTheClassOrOfAClassDerivedFromIt) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({ "objects": [
    { "name": "Mixed", "components": [ { "type": "Aside" }, { "type": "Widened" }, { "type": "Plain" } ] },
    { "name": "Simple", "components": [ { "type": "Plain" } ] } ] })"));
  SceneObject* mixed = sim.Find("Mixed");
  SceneObject* simple = sim.Find("Simple");
  Component* widened = mixed->Components()[1].get();
  Component* plain = mixed->Components()[2].get();
  // Asked in both orders on both objects, so no answer can come from what an earlier question found.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(mixed->GetComponent<Widened>(), widened);
    EXPECT_EQ(simple->GetComponent<Widened>(), nullptr) << "a Plain is no Widened";
    EXPECT_EQ(mixed->GetComponent<Plain>(), widened) << "the first one that is a Plain";
    EXPECT_EQ(simple->GetComponent<Plain>(), simple->Components()[0].get());
    EXPECT_EQ(simple->GetComponent<Aside>(), nullptr);
    EXPECT_EQ(mixed->GetComponents<Plain>(),
              (std::vector<Plain*>{static_cast<Plain*>(widened), static_cast<Plain*>(plain)}));
    EXPECT_EQ(mixed->GetComponent<Component>(), mixed->Components()[0].get());
  }
  auto* made = simple->AddComponent<MadeInCode>();
  EXPECT_EQ(simple->GetComponent<MadeInCode>(), made);
  EXPECT_EQ(mixed->GetComponent<MadeInCode>(), nullptr);
  EXPECT_EQ(simple->GetComponents<Plain>().size(), 2u);
  // The lookups read the types beside the components: they must stay in step.
  for (SceneObject* o : {mixed, simple}) {
    ASSERT_EQ(o->ComponentTypes().size(), o->Components().size());
    for (size_t i = 0; i < o->Components().size(); ++i)
      EXPECT_EQ(o->ComponentTypes()[i], &o->Components()[i]->Type()) << o->Name() << " " << i;
  }
}

// An object keeps the lists of its first few components inside itself; past them the lists move out,
// and nothing may be lost or mixed up on the way (ASan would also see a list freed under its reader).
TEST(SceneObject, AnObjectWithManyComponentsKeepsThemAllInOrder) {
  Sim sim;
  SceneObject* many = sim->CreateObject("Many");
  std::vector<Component*> added;
  for (int i = 0; i < 40; ++i) {
    added.push_back(i % 3 == 2 ? static_cast<Component*>(many->AddComponent<Aside>())
                               : static_cast<Component*>(many->AddComponent<Plain>()));
    ASSERT_EQ(many->Components().size(), added.size());
    EXPECT_EQ(many->GetComponent<Plain>(), added[0]) << "after " << i + 1;
    EXPECT_EQ(many->GetComponent<Aside>(), added.size() > 2 ? added[2] : nullptr) << "after " << i + 1;
  }
  for (size_t i = 0; i < added.size(); ++i) {
    EXPECT_EQ(many->Components()[i].get(), added[i]) << i;
    EXPECT_EQ(many->ComponentTypes()[i], &added[i]->Type()) << i;
  }
  EXPECT_EQ(many->GetComponents<Aside>().size(), 13u);
  sim->Destroy(many);
  sim.Frames(1);
  EXPECT_EQ(sim->Find("Many"), nullptr);
}

TEST(SceneObject, WorldPoseIsWhatPositionRotationAndScaleSayThroughEveryParent) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({ "objects": [
    { "name": "Root", "position": [3, -2, 1], "rotation": 30, "scale": [2, 0.5], "children": [
      { "name": "Arm", "position": [1.5, 0.25, 2], "rotation": -75, "scale": [-1, 3], "children": [
        { "name": "Hand", "position": [0.7, -1.1, 0], "rotation": 12, "scale": [0.5, 0.5] } ] },
      { "name": "Still", "position": [4, 0] } ] } ] })"));
  for (const char* path : {"Root", "Root/Arm", "Root/Arm/Hand", "Root/Still"}) {
    SCOPED_TRACE(path);
    SceneObject* o = sim.Find(path);
    ASSERT_NE(o, nullptr);
    SceneObject::Pose pose = o->WorldPose();
    EXPECT_EQ(pose.position, o->Position());
    EXPECT_EQ(pose.rotation, o->Rotation());
    EXPECT_EQ(pose.scale, o->LossyScale());
  }
  // A turned parent turns where its children stand: (4, 0) scaled by 2 and turned by 30 degrees.
  Vec3 still = sim.Find("Root/Still")->WorldPose().position;
  EXPECT_NEAR(still.x, 3 + 8 * std::cos(30 * kDegToRad), 1e-5f);
  EXPECT_NEAR(still.y, -2 + 8 * std::sin(30 * kDegToRad), 1e-5f);
}

}  // namespace
}  // namespace sw
