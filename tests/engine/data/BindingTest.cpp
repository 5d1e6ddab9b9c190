// Bound calls from scene data: arguments reach operations taking them by const reference, and object
// arguments ({"object": path}) resolve like references and arrive as an object, a Ref or a component.
#include <gtest/gtest.h>

#include "engine/data/Declaration.h"
#include "support/Sim.h"

namespace sw {

// Each test loads a scene from JSON into a Sim, invokes a probe's onUse by hand, and reads the
// probes' fields to see which object each call reached and with what value. The probe's operations
// only store their argument, so a call that went astray shows as a wrong or untouched field. Where
// delivery or loading is meant to fail, the Sim's log is checked too.
class BindTarget : public Component {
 public:
  int value = 0;
  static void Declare(Declaration<BindTarget>& d) { d.Field("value", &BindTarget::value); }
};
SW_COMPONENT(BindTarget)

class BindProbe : public Component {
 public:
  Binding onUse;
  float speed = 0;
  std::string text;
  // Starts null so that a call which was not delivered can be told from one that was.
  SceneObject* object = nullptr;
  Ref<SceneObject> kept;
  BindTarget* target = nullptr;
  // Copies the value out of the reference, so nothing here depends on the argument outliving the
  // call.
  void SetSpeed(const float& s) { speed = s; }
  void SetText(const std::string& t) { text = t; }
  void TakeObject(SceneObject* o) { object = o; }
  void KeepObject(Ref<SceneObject> o) { kept = o; }
  void TakeTarget(BindTarget* t) { target = t; }
  // Scene data names these operations as "BindProbe." plus the string given here. Renaming one
  // means changing the JSON in the tests too, which the compiler cannot check.
  static void Declare(Declaration<BindProbe>& d) {
    d.Field("onUse", &BindProbe::onUse)
        .Operation("SetSpeed", &BindProbe::SetSpeed)
        .Operation("SetText", &BindProbe::SetText)
        .Operation("TakeObject", &BindProbe::TakeObject)
        .Operation("KeepObject", &BindProbe::KeepObject)
        .Operation("TakeTarget", &BindProbe::TakeTarget);
  }
};
SW_COMPONENT(BindProbe)

namespace {
// The path must name an existing object, since the result of Find is used unchecked.
BindProbe* Probe(Sim& sim, std::string_view path) { return sim.Find(path)->GetComponent<BindProbe>(); }
}  // namespace

TEST(Binding, ConstReferenceParametersGetTheirValues) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [
    {"name": "Panel", "components": [{"type": "BindProbe", "onUse": [
        {"call": "BindProbe.SetSpeed", "arg": 2.5},
        {"call": "BindProbe.SetText", "arg": "rain"},
        {"object": "Other", "call": "BindProbe.SetSpeed"},
        {"object": "Other", "call": "BindProbe.SetText", "arg": "snow"} ]}]},
    {"name": "Other", "components": [{"type": "BindProbe"}]} ]})"));
  // A call's own "arg" wins over the invoked value: Panel gets 2.5, not 0.75. Only the third call
  // has no "arg", so 0.75 reaches Other's speed.
  Probe(sim, "Panel")->onUse.Invoke(0.75f);
  // Exact comparison works because 2.5 and 0.75 have exact binary forms.
  EXPECT_EQ(Probe(sim, "Panel")->speed, 2.5f);
  EXPECT_EQ(Probe(sim, "Panel")->text, "rain");
  EXPECT_EQ(Probe(sim, "Other")->speed, 0.75f) << "the value the control passes";
  EXPECT_EQ(Probe(sim, "Other")->text, "snow");
  EXPECT_FALSE(sim.Log().Has("failed"));
}

// Paths resolve once the whole file exists (Canvas comes after the calls that name it); "." is the
// object holding the field, as a skill button passes itself, for the argument and for the target alike.
TEST(Binding, ObjectArgumentsArriveAsObjectRefOrComponent) {
  Sim sim;
  ASSERT_TRUE(sim.LoadJson(R"({"objects": [
    {"name": "Chooser", "components": [{"type": "BindProbe", "onUse": [
        {"call": "BindProbe.TakeObject", "arg": {"object": "Canvas/Skill1"}},
        {"call": "BindProbe.TakeTarget", "arg": {"object": "Canvas/Skill1"}} ]}]},
    {"name": "Keeper", "components": [{"type": "BindProbe"}]},
    {"name": "Canvas", "children": [
      {"name": "Skill1", "components": [{"type": "BindTarget", "value": 7}, {"type": "BindProbe", "onUse": [
          {"object": "Keeper", "call": "BindProbe.KeepObject", "arg": {"object": "."}},
          {"object": "Keeper", "call": "BindProbe.TakeObject", "arg": {"object": ""}},
          {"object": ".", "call": "BindProbe.SetText", "arg": "self"} ]}]} ]} ]})"));
  SceneObject* skill = sim.Find("Canvas/Skill1");
  Probe(sim, "Chooser")->onUse.Invoke();
  Probe(sim, "Canvas/Skill1")->onUse.Invoke();
  EXPECT_EQ(Probe(sim, "Chooser")->object, skill);
  // Both of Chooser's calls name the same path; the operation's parameter type decides whether the
  // object itself or its BindTarget arrives.
  EXPECT_EQ(Probe(sim, "Chooser")->target, skill->GetComponent<BindTarget>());
  EXPECT_EQ(Probe(sim, "Keeper")->kept.Get(), skill)
      << "\".\" is the object holding the field, not the target";
  EXPECT_EQ(Probe(sim, "Keeper")->object, skill);
  EXPECT_EQ(Probe(sim, "Canvas/Skill1")->text, "self") << "\".\" as the target is the same object";
  EXPECT_FALSE(sim.Log().Has("failed"));
}

// What cannot be delivered is said in the log, and the calls after it still run.
TEST(Binding, AnObjectArgumentThatCannotBeDeliveredIsLoggedAndTheRestRuns) {
  struct Case {
    const char* what;
    const char* call;
    bool destroySkill;
    const char* expected;
  };
  for (Case c : {Case{"the object is gone", "BindProbe.TakeObject", true, "the object argument is gone"},
                 Case{"the object is gone, for a component", "BindProbe.TakeTarget", true,
                      "the object argument is gone"},
                 Case{"the object has no such component", "BindProbe.TakeTarget", false,
                      "the object \"Canvas/Skill1\" has no BindTarget"},
                 Case{"an object where a number is wanted", "BindProbe.SetSpeed", false,
                      "expected a number argument"}}) {
    SCOPED_TRACE(c.what);
    Sim sim;
    // The load must succeed in every row, even with an object bound to SetSpeed's number: these
    // mismatches come to light only when the binding is invoked.
    ASSERT_TRUE(sim.LoadJson(R"({"objects": [
      {"name": "Panel", "components": [{"type": "BindProbe", "onUse": [
          {"call": ")" + std::string(c.call) +
                             R"(", "arg": {"object": "Canvas/Skill1"}},
          {"call": "BindProbe.SetText", "arg": "after"} ]}]},
      {"name": "Canvas", "children": [{"name": "Skill1"}]} ]})"));
    if (c.destroySkill) {
      // Destroyed after loading, so the path has already resolved; a path missing during the load
      // would fail there instead.
      sim->Destroy(sim.Find("Canvas/Skill1"));
      // Destruction takes effect at the end of a frame, so one must pass before the invoke.
      sim.Frames(1);
    }
    BindProbe* panel = Probe(sim, "Panel");
    panel->onUse.Invoke();
    EXPECT_TRUE(sim.Log().Has(c.expected)) << c.expected;
    EXPECT_TRUE(sim.Log().Has("Panel: BindProbe.")) << "the log names the object called";
    EXPECT_EQ(panel->object, nullptr);
    EXPECT_EQ(panel->target, nullptr);
    // SetText comes second in the list, so "after" proves that the failed first call did not stop
    // the rest.
    EXPECT_EQ(panel->text, "after");
  }
}

TEST(Binding, AWrongObjectArgumentIsALoadError) {
  // Holds raw JSON that is spliced in unquoted after "arg":, which lets a row supply an array as
  // well as an object.
  struct Case {
    const char* arg;
    const char* expected;
  };
  // The rows are a path to nothing, a number as the path, a misspelt key, an extra key beside a
  // valid one, and an array.
  for (Case c :
       {Case{R"({"object": "Canvas/Nowhere"})",
             "Broken: object \"Canvas/Button\": field \"onUse\": no object at the path \"Canvas/Nowhere\""},
        Case{R"({"object": 3})", "object \"Canvas/Button\": field \"onUse\": an object argument is"},
        Case{R"({"objet": "Canvas"})", "object \"Canvas/Button\": field \"onUse\": an object argument is"},
        Case{R"({"object": "Canvas", "also": 1})", "an object argument is"},
        Case{"[1, 2]", "an argument must be"}}) {
    SCOPED_TRACE(c.arg);
    Sim sim;
    // The second argument names the scene, and the first row expects that name at the head of its
    // message.
    EXPECT_FALSE(sim.LoadJson(R"({"objects": [
      {"name": "Canvas", "children": [{"name": "Button", "components": [{"type": "BindProbe", "onUse": [
          {"call": "BindProbe.TakeObject", "arg": )" +
                                  std::string(c.arg) + R"(} ]}]} ]} ]})",
                              "Broken"));
    EXPECT_TRUE(sim.Log().Has(c.expected)) << c.expected;
  }
}

}  // namespace sw
