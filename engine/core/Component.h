// Component: behaviour attached to one SceneObject. Override the hooks you need; the world calls them
// in the frame order of docs/ARCHITECTURE.md. Every component type is declared once for data loading:
//
//   class Spinner : public Component {
//   public:
//     float speed = 90;
//     void OnFrame() override { Object().SetLocalRotation(Object().LocalRotation() + speed * DeltaTime()); }
//     static void Declare(Declaration<Spinner>& d) { d.Field("speed", &Spinner::speed); }
//   };
//   SW_COMPONENT(Spinner)   // in the .cpp: makes "Spinner" known to scene files
#pragma once
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/SizeClassPool.h"

namespace sw {

class SceneObject;
class World;
class Collider;
struct ComponentType;

struct Collision {
  Collider* other = nullptr;  // the collider of the other object
  Vec2 point;                 // a point of contact, roughly between the two shapes
};

struct PointerEvent {
  int pointerId = 0;  // 0 the mouse, 1 + n the nth touch
  Vec2 screenPosition;
  Vec2 delta;      // movement since the last event of this pointer (drag)
  int button = 0;  // 0 primary, 1 secondary
};

class Component {
 public:
  virtual ~Component() = default;

  // Components of one class lie side by side, in creation order (SizeClassPool.h).
  static void* operator new(size_t bytes) { return SizeClassPool::Allocate(bytes); }
  static void operator delete(void* block, size_t bytes) noexcept { SizeClassPool::Free(block, bytes); }
  static void* operator new(size_t bytes, std::align_val_t align) { return ::operator new(bytes, align); }
  // The unsized global form: clang declares the sized one only with -fsized-deallocation.
  static void operator delete(void* block, size_t, std::align_val_t align) noexcept {
    ::operator delete(block, align);
  }

  SceneObject& Object() const { return *object_; }
  World& GetWorld() const;
  const ComponentType& Type() const { return *type_; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  // Creation order across the world (objects and components share one count): later is larger.
  uint64_t CreationOrder() const { return sequence_; }

  template <class T>
  T* GetComponent() const;

  // Starts a routine now: it runs until its first wait before this call returns.
  void StartRoutine(Routine routine);
  // Ends every routine of this component.
  void StopAllRoutines() { ++routineEpoch_; }

  // A component whose class overrides OnFrame may leave the per-frame calls while it has nothing to do
  // (an idle animator), so a frame does not visit it, and come back. One that comes back during the
  // OnFrame walk is still called in that frame when it comes later in creation order, as if it had
  // never left.
  void SetFrameHookWanted(bool wanted);

  // Frame conveniences.
  float DeltaTime() const;
  float GameTime() const;

  // Hooks.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnStart() {}
  virtual void OnPhysicsStep() {}
  virtual void OnFrame() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerBegin(Collider& /*other*/) {}
  virtual void OnTriggerEnd(Collider& /*other*/) {}
  virtual void OnCollisionBegin(const Collision& /*collision*/) {}
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerLeave(const PointerEvent&) {}
  virtual void OnPointerPress(const PointerEvent&) {}
  virtual void OnPointerRelease(const PointerEvent&) {}
  virtual void OnPointerDrag(const PointerEvent&) {}
  virtual void OnClick(const PointerEvent&) {}

 private:
  friend class World;
  friend class SceneBuilder;
  friend class SceneObject;
  SceneObject* object_ = nullptr;
  const ComponentType* type_ = nullptr;
  uint64_t sequence_ = 0;  // creation order across the world
  uint32_t routineEpoch_ = 0;
  bool enabled_ = true;
  bool created_ = false;
  bool startQueued_ = false;
  bool started_ = false;
  bool indexed_ = false;    // in the world's type and hook lists
  bool live_ = false;       // OnEnable ran and OnDisable has not
  bool frameIdle_ = false;  // out of the OnFrame calls by SetFrameHookWanted(false)
};

}  // namespace sw
