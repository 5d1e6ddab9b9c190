// A System is a per-world engine service (physics, input routing, audio, drawing) that joins the frame
// at fixed points. Systems register themselves with SW_SYSTEM and every World makes one of each, in
// order; components reach them with GetWorld().Get<Physics>().
#pragma once
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace sw {

class World;

class System {
 public:
  virtual ~System() = default;
  virtual void FrameBegin(World&) {}     // after the input snapshot, before pending OnStarts
  virtual void PhysicsStep(World&) {}    // each fixed step, after every OnPhysicsStep
  virtual void PointerEvents(World&) {}  // after the physics steps, before OnFrame
  virtual void FrameEnd(World&) {}       // after destroys and scene loads: drawing
  virtual void SceneUnloaded(World&) {}  // the old scene's objects are gone
};

struct SystemFactory {
  int order = 0;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<System>(World&)> make;
};

class SystemRegistry {
 public:
  static std::vector<SystemFactory>& Factories();
  template <class S>
  static bool Add(int order) {
    Factories().push_back({order, typeid(S), [](World& w) { return std::unique_ptr<System>(new S(w)); }});
    return true;
  }
};

#define SW_SYSTEM(TYPE, ORDER) \
  static const bool sw_system_registered_##TYPE = ::sw::SystemRegistry::Add<TYPE>(ORDER);

}  // namespace sw
