// Routes the pointer (mouse and each touch) to the topmost thing under it: first to controls (the user
// interface registers a hit tester with a higher priority), otherwise to the topmost collider. The
// object hit gets OnPointerEnter/Leave/Press/Release/Drag/OnClick on all its enabled components;
// enter and leave are tracked per pointer. A click is a press and a release on the same object.
//
// Per pointer and frame: enter/leave as the object under it changes, a drag (movement while a button
// is held) to the object that took the press, the press to the object under it, the release to the
// object that took the press (and a click when the pointer is still over it). The mouse is pointer 0;
// a touch is pointer 1 + its finger id, enters and presses on its first frame, and releases and
// leaves on its last. A canceled touch releases without a click.
#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/input/Input.h"

namespace sw {

class Collider;

class PointerHitTester {
 public:
  virtual ~PointerHitTester() = default;
  // Higher priorities are asked first; the first hit wins.
  virtual int Priority() const = 0;
  // The topmost object under `screenPoint` (logical pixels) that accepts pointer events, or null.
  virtual SceneObject* HitTest(World& world, Vec2 screenPoint) = 0;
};

class PointerRouter : public System {
 public:
  explicit PointerRouter(World& world);
  ~PointerRouter() override;
  // The tester stays registered until removed (remove it before it is destroyed).
  void AddHitTester(PointerHitTester* tester);
  void RemoveHitTester(PointerHitTester* tester);
  void PointerEvents(World& world) override;
  void SceneUnloaded(World& world) override;
  // What the pointer with this id is over (null when nothing).
  SceneObject* Hovered(int pointerId) const;
  // What a pointer at `screenPoint` would hit now.
  SceneObject* HitTest(Vec2 screenPoint);

 private:
  static constexpr int kButtons = 3;
  struct PointerState {
    int pointerId = 0;
    int fingerId = 0;
    Vec2 position;
    Vec2 delta;           // this frame's movement
    bool placed = false;  // has a position (no drag delta before it has one)
    bool ended = false;
    bool seen = false;  // reported by the input this frame
    ObjectId hovered;
    std::array<ObjectId, kButtons> pressed{};
  };

  // The topmost collider's object under a world point: for now the most recently created collider
  // (drawing order is not known to the physics).
  SceneObject* TopmostCollider(Vec2 worldPoint);
  void Move(PointerState& s, Vec2 position);
  void Press(PointerState& s, int button);
  void Release(PointerState& s, int button, bool canceled);
  void Leave(PointerState& s);
  void End(PointerState& s, bool canceled);  // a touch's last frame
  void RouteMouse(const Input& input);
  void RouteTouches(const Input& input);
  PointerEvent EventOf(const PointerState& s, int button) const;
  bool Alive(ObjectId id) const;
  void Send(ObjectId target, void (Component::*hook)(const PointerEvent&), const char* hookName,
            const PointerEvent& event);

  World& world_;
  std::vector<PointerHitTester*> testers_;  // by priority, highest first
  PointerState mouse_;
  std::vector<PointerState> touches_;
  std::vector<Collider*> underPoint_;
  std::vector<Touch> touchesNow_;
};

}  // namespace sw
