// Binding: the operations that scene data binds to a button, a slider, a pointer event or a typewriter
// event. In a scene file:
//
//   "onClick": [ { "object": "Canvas", "call": "PauseButton.PauseGame" },
//                { "object": "Canvas/Speed", "call": "SpeedControl.SetSpeed", "arg": 2 } ]
//
// "object" may be left out (or ".") to mean the object that holds the field. An operation with one
// parameter takes "arg" when given, otherwise the value the control passes (a slider's value). "arg" is a
// number, true/false, a text (also an enumeration name), or an object by path:
//
//   { "object": "SkillGhost", "call": "SkillGhost.ChooseSkill", "arg": { "object": "." } }
//
// An object argument resolves like a Ref field (after every object of the file exists; "." or "" is the
// object holding the field; a wrong path refuses the file) and is passed to a parameter `SceneObject*`,
// `Ref<SceneObject>` or `T*` for a component T (the object's T). If at call time the object is gone or has
// no T, that call is logged and skipped and the others still run.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

namespace sw {

struct BoundCall {
  Ref<SceneObject> target;
  std::string componentType;
  std::string operation;
  bool hasArgument = false;
  Value argument;
};

class Binding {
 public:
  std::vector<BoundCall> calls;
  std::vector<std::function<void(const Value&)>> listeners;  // added from code

  void AddListener(std::function<void(const Value&)> f) { listeners.push_back(std::move(f)); }
  bool Empty() const { return calls.empty() && listeners.empty(); }
  // Calls every bound operation in order; a missing target or an exception is logged and the rest run.
  void Invoke(const Value& dynamicArgument = {}) const;
};

}  // namespace sw
