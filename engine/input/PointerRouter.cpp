#include "engine/input/PointerRouter.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace sw {

SW_SYSTEM(PointerRouter, 20)

PointerRouter::PointerRouter(World& world) : world_(world) {}
PointerRouter::~PointerRouter() = default;

void PointerRouter::AddHitTester(PointerHitTester* tester) {
  if (!tester || std::find(testers_.begin(), testers_.end(), tester) != testers_.end()) return;
  // After the others of the same priority: the earlier registration is asked first.
  auto at = std::find_if(testers_.begin(), testers_.end(),
                         [&](PointerHitTester* t) { return t->Priority() < tester->Priority(); });
  testers_.insert(at, tester);
}

void PointerRouter::RemoveHitTester(PointerHitTester* tester) { std::erase(testers_, tester); }

SceneObject* PointerRouter::HitTest(Vec2 screenPoint) {
  for (size_t i = 0; i < testers_.size(); ++i)
    if (SceneObject* o = testers_[i]->HitTest(world_, screenPoint)) return o;
  return TopmostCollider(Camera::ScreenToWorld(Vec3(screenPoint, 0)).XY());
}

SceneObject* PointerRouter::TopmostCollider(Vec2 worldPoint) {
  world_.Get<Physics>().OverlapPointAll(worldPoint, underPoint_);
  Collider* top = nullptr;
  for (Collider* c : underPoint_)
    if (!top || c->CreationOrder() > top->CreationOrder()) top = c;
  return top ? &top->Object() : nullptr;
}

SceneObject* PointerRouter::Hovered(int pointerId) const {
  const PointerState* s = pointerId == 0 ? &mouse_ : nullptr;
  for (const PointerState& t : touches_)
    if (!s && !t.ended && t.pointerId == pointerId) s = &t;
  if (!s || !Alive(s->hovered)) return nullptr;
  return world_.Resolve(s->hovered);
}

// ---------------------------------------------------------------- the frame

void PointerRouter::PointerEvents(World&) {
  const Input& input = world_.Get<Input>();
  RouteMouse(input);
  RouteTouches(input);
}

void PointerRouter::RouteMouse(const Input& input) {
  bool anyButton = false;
  for (int b = 0; b < kButtons; ++b)
    anyButton = anyButton || input.GetMouseButtonDown(b) || input.GetMouseButtonUp(b);
  // A phone has no mouse: until one reports something, nothing sits under a pointer in the corner.
  if (!mouse_.placed && !anyButton && input.MousePosition() == Vec2{} && input.MouseDelta() == Vec2{}) return;
  Move(mouse_, input.MousePosition());
  for (int b = 0; b < kButtons; ++b) {
    bool down = input.GetMouseButtonDown(b), up = input.GetMouseButtonUp(b);
    // Both in one frame: a button still held was released first and pressed again.
    if (down && up && input.GetMouseButton(b)) {
      Release(mouse_, b, false);
      Press(mouse_, b);
      continue;
    }
    if (down) Press(mouse_, b);
    if (up) Release(mouse_, b, false);
  }
}

void PointerRouter::RouteTouches(const Input& input) {
  for (PointerState& s : touches_) s.seen = false;
  // A copy: a hook may report input while we go through it.
  touchesNow_ = input.Touches();
  for (const Touch& t : touchesNow_) {
    size_t at = touches_.size();
    for (size_t i = 0; i < touches_.size(); ++i)
      if (!touches_[i].ended && touches_[i].fingerId == t.fingerId) at = i;
    bool fresh = at == touches_.size() || t.phase == TouchPhase::Began;
    if (fresh && at < touches_.size()) End(touches_[at], true);  // down again without its lift reaching us
    if (fresh) {
      PointerState s;
      s.pointerId = 1 + t.fingerId;
      s.fingerId = t.fingerId;
      touches_.push_back(s);
      at = touches_.size() - 1;
    }
    PointerState& s = touches_[at];
    s.seen = true;
    Move(s, t.position);
    if (fresh) Press(s, 0);
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)
      End(s, t.phase == TouchPhase::Canceled);
  }
  // A touch that vanished without an end is canceled.
  for (PointerState& s : touches_)
    if (!s.seen && !s.ended) End(s, true);
  std::erase_if(touches_, [](const PointerState& s) { return s.ended; });
}

void PointerRouter::End(PointerState& s, bool canceled) {
  Release(s, 0, canceled);
  Leave(s);
  s.ended = true;
}

void PointerRouter::Move(PointerState& s, Vec2 position) {
  s.delta = s.placed ? position - s.position : Vec2{};
  s.position = position;
  s.placed = true;
  // Objects destroyed or deactivated since are forgotten without a word: they hear nothing more.
  if (!Alive(s.hovered)) s.hovered = {};
  for (ObjectId& p : s.pressed)
    if (!Alive(p)) p = {};

  SceneObject* hit = HitTest(position);
  ObjectId now = hit ? hit->Id() : ObjectId{};
  if (!(now == s.hovered)) {
    ObjectId before = s.hovered;
    s.hovered = now;
    PointerEvent e = EventOf(s, 0);
    if (!before.IsNone()) Send(before, &Component::OnPointerLeave, "OnPointerLeave", e);
    if (!now.IsNone()) Send(now, &Component::OnPointerEnter, "OnPointerEnter", e);
  }
  if (s.delta == Vec2{}) return;
  for (int b = 0; b < kButtons; ++b) {
    ObjectId target = s.pressed[b];
    bool already = false;  // one drag per object, even with two buttons on it
    for (int earlier = 0; earlier < b; ++earlier) already = already || s.pressed[earlier] == target;
    if (!target.IsNone() && !already) Send(target, &Component::OnPointerDrag, "OnPointerDrag", EventOf(s, b));
  }
}

void PointerRouter::Press(PointerState& s, int button) {
  s.pressed[size_t(button)] = s.hovered;
  if (!s.hovered.IsNone()) Send(s.hovered, &Component::OnPointerPress, "OnPointerPress", EventOf(s, button));
}

void PointerRouter::Release(PointerState& s, int button, bool canceled) {
  ObjectId target = s.pressed[size_t(button)];
  s.pressed[size_t(button)] = {};
  if (target.IsNone() || !Alive(target)) return;
  PointerEvent e = EventOf(s, button);
  Send(target, &Component::OnPointerRelease, "OnPointerRelease", e);
  if (!canceled && target == s.hovered) Send(target, &Component::OnClick, "OnClick", e);
}

void PointerRouter::Leave(PointerState& s) {
  ObjectId before = s.hovered;
  s.hovered = {};
  if (!before.IsNone()) Send(before, &Component::OnPointerLeave, "OnPointerLeave", EventOf(s, 0));
}

void PointerRouter::SceneUnloaded(World&) {
  // Pointers stay where they are (a held finger is still held); the objects they knew are gone.
  auto forget = [](PointerState& s) {
    s.hovered = {};
    s.pressed.fill({});
  };
  forget(mouse_);
  for (PointerState& t : touches_) forget(t);
}

// ---------------------------------------------------------------- delivery

PointerEvent PointerRouter::EventOf(const PointerState& s, int button) const {
  return PointerEvent{s.pointerId, s.position, s.delta, button};
}

bool PointerRouter::Alive(ObjectId id) const {
  SceneObject* o = id.IsNone() ? nullptr : world_.Resolve(id);
  return o && o->ActiveInHierarchy();
}

void PointerRouter::Send(ObjectId target, void (Component::*hook)(const PointerEvent&), const char* hookName,
                         const PointerEvent& event) {
  // By index and re-resolved each time: a hook may add components, deactivate or destroy the object.
  for (size_t i = 0;; ++i) {
    SceneObject* o = world_.Resolve(target);
    if (!o || !o->ActiveInHierarchy() || i >= o->Components().size()) return;
    Component& c = *o->Components()[i];
    if (c.IsActiveAndEnabled()) world_.Guard(c, hookName, [&] { (c.*hook)(event); });
  }
}

}  // namespace sw
