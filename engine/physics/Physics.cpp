#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"

namespace sw {

SW_SYSTEM(Physics, 10)

namespace {
uint64_t KeyOf(uint32_t a, uint32_t b) { return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a; }
bool Names(uint64_t key, uint32_t serial) { return uint32_t(key >> 32) == serial || uint32_t(key) == serial; }
// Many leave at once (a scene's worth of enemies) while no step runs: tidy up before the list doubles.
constexpr size_t kCompactAfter = 64;
}  // namespace

// ---------------------------------------------------------------- membership

void Physics::Register(Collider& c) {
  if (c.registration_) return;
  if (deadEntries_ > kCompactAfter && deadEntries_ * 2 > entries_.size()) Compact();
  c.registration_ = nextSerial_++;
  c.index_ = uint32_t(entries_.size());
  c.contacts_ = 0;
  entries_.push_back({&c, c.Object().Id(), c.registration_, HasActiveBody(c.Object())});
}

void Physics::Unregister(Collider& c) {
  if (!c.registration_) return;
  const uint32_t serial = c.registration_;
  entries_[c.index_].collider = nullptr;
  ++deadEntries_;
  c.registration_ = 0;
  if (c.contacts_ == 0) return;
  c.contacts_ = 0;
  // Taken out before anyone hears of it, so a hook that disables more colliders sees a settled list.
  std::vector<Contact> ended;
  std::erase_if(contacts_, [&](const Contact& k) {
    if (!Names(k.key, serial)) return false;
    ended.push_back(k);
    return true;
  });
  ++contactsRemoved_;
  for (const Contact& k : ended) {
    int own = k.collider[0] == &c ? 0 : 1;
    --k.collider[1 - own]->contacts_;
  }
  for (const Contact& k : ended) {
    if (!k.trigger) continue;
    int own = k.collider[0] == &c ? 0 : 1;
    DispatchEnd(k, 1 - own);
    DispatchEnd(k, own);
  }
}

bool Physics::HasActiveBody(const SceneObject& o) {
  for (auto& comp : o.Components())
    if (dynamic_cast<const Body*>(comp.get()) && comp->IsActiveAndEnabled()) return true;
  return false;
}

void Physics::RefreshMoving(SceneObject& o) {
  bool moving = HasActiveBody(o);
  for (auto& comp : o.Components())
    if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->registration_)
      entries_[c->index_].moving = moving;
}

// Keeps registration order, so steps and queries go through colliders in the order they joined.
void Physics::Compact() {
  if (!deadEntries_) return;
  size_t kept = 0;
  for (const Entry& e : entries_)
    if (e.collider) {
      e.collider->index_ = uint32_t(kept);
      entries_[kept++] = e;
    }
  entries_.resize(kept);
  deadEntries_ = 0;
}

// ---------------------------------------------------------------- the step

void Physics::PhysicsStep(World&) {
  Compact();
  FindOverlaps();
  Diff();
  // Ends first: an enemy that crosses from one zone into the next leaves the first before entering.
  for (const Contact& k : ended_)
    if (k.trigger) {
      DispatchEnd(k, 0);
      DispatchEnd(k, 1);
    }
  for (const Begin& b : begins_) DispatchBegin(b);
}

void Physics::FindOverlaps() {
  const size_t n = entries_.size();
  shapes_.resize(n);
  proxies_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    Shape s = entries_[i].collider->WorldShape();
    shapes_[i] = s;
    proxies_[i] = {s.Bounds(), entries_[i].moving, s.IsFinite()};
  }
  broadPhase_.FindPairs(proxies_, candidates_);
  found_.clear();
  for (auto [a, b] : candidates_) {
    if (entries_[a].object == entries_[b].object) continue;  // an object's own colliders never meet
    if (!shapes_[a].Overlaps(shapes_[b])) continue;
    found_.push_back({KeyOf(entries_[a].serial, entries_[b].serial), a, b});
  }
  std::sort(found_.begin(), found_.end(), [](const Found& x, const Found& y) { return x.key < y.key; });
}

// Merges this step's overlaps (sorted by key) with the last step's contacts (sorted the same way).
void Physics::Diff() {
  nextContacts_.clear();
  ended_.clear();
  begins_.clear();
  size_t i = 0, j = 0;
  while (i < found_.size() || j < contacts_.size()) {
    if (j == contacts_.size() || (i < found_.size() && found_[i].key < contacts_[j].key)) {
      const Found& f = found_[i++];
      uint32_t lo = entries_[f.a].serial < entries_[f.b].serial ? f.a : f.b, hi = lo == f.a ? f.b : f.a;
      Collider* a = entries_[lo].collider;
      Collider* b = entries_[hi].collider;
      Contact k{f.key, {a, b}, {entries_[lo].object, entries_[hi].object}, a->isTrigger || b->isTrigger};
      Vec2 point;
      if (!k.trigger) {
        const Shape &sa = shapes_[lo], &sb = shapes_[hi];
        point = (sa.ClosestPoint(sb.center) + sb.ClosestPoint(sa.center)) * 0.5f;
      }
      nextContacts_.push_back(k);
      begins_.push_back({f.key, point});
    } else if (i == found_.size() || contacts_[j].key < found_[i].key) {
      ended_.push_back(contacts_[j++]);
    } else {
      nextContacts_.push_back(contacts_[j++]);
      ++i;
    }
  }
  std::swap(contacts_, nextContacts_);
  for (const Entry& e : entries_) e.collider->contacts_ = 0;
  for (const Contact& k : contacts_) {
    ++k.collider[0]->contacts_;
    ++k.collider[1]->contacts_;
  }
}

// ---------------------------------------------------------------- telling the objects

Physics::Contact* Physics::FindContact(uint64_t key) {
  auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key,
                             [](const Contact& k, uint64_t value) { return k.key < value; });
  return it != contacts_.end() && it->key == key ? &*it : nullptr;
}

// Calls `hook` on every enabled component of `self`, checking before each call that both objects
// still exist, `self` is still active and (for a begin) the contact still holds.
template <class Hook>
void Physics::Deliver(ObjectId self, ObjectId other, const char* hookName, uint64_t beginKey, Hook&& hook) {
  uint64_t removals = contactsRemoved_;
  for (size_t i = 0;; ++i) {
    SceneObject* o = world_.Resolve(self);
    if (!o || !o->ActiveInHierarchy() || !world_.Resolve(other) || i >= o->Components().size()) return;
    if (beginKey && removals != contactsRemoved_) {
      if (!FindContact(beginKey)) return;
      removals = contactsRemoved_;
    }
    Component& c = *o->Components()[i];
    if (c.IsActiveAndEnabled()) world_.Guard(c, hookName, [&] { hook(c); });
  }
}

void Physics::DispatchBegin(const Begin& begin) {
  for (int side = 0; side < 2; ++side) {
    Contact* k = FindContact(begin.key);
    if (!k) return;  // a hook ended it already
    SceneObject* self = world_.Resolve(k->object[side]);
    if (!self || !self->ActiveInHierarchy()) continue;
    k->begun |= uint8_t(1 << side);
    // Copied out: a hook may take the contact away.
    Collider* other = k->collider[1 - side];
    ObjectId selfId = k->object[side], otherId = k->object[1 - side];
    if (k->trigger) {
      Deliver(selfId, otherId, "OnTriggerBegin", begin.key,
              [other](Component& c) { c.OnTriggerBegin(*other); });
    } else {
      Collision collision{other, begin.point};
      Deliver(selfId, otherId, "OnCollisionBegin", begin.key,
              [&collision](Component& c) { c.OnCollisionBegin(collision); });
    }
  }
}

void Physics::DispatchEnd(const Contact& k, int side) {
  if (!(k.begun & (1 << side))) return;
  Collider* other = k.collider[1 - side];
  Deliver(k.object[side], k.object[1 - side], "OnTriggerEnd", 0,
          [other](Component& c) { c.OnTriggerEnd(*other); });
}

// ---------------------------------------------------------------- queries

template <class Test>
void Physics::Query(std::vector<Collider*>& out, Test&& test) const {
  out.clear();
  for (const Entry& e : entries_)
    if (e.collider && test(e.collider->WorldShape())) out.push_back(e.collider);
}

void Physics::OverlapCircleAll(Vec2 center, float radius, std::vector<Collider*>& out) const {
  const Shape circle = Shape::Circle(center, std::max(0.0f, radius));
  Query(out, [&circle](const Shape& s) { return s.Overlaps(circle); });
}

std::vector<Collider*> Physics::OverlapCircleAll(Vec2 center, float radius) const {
  std::vector<Collider*> out;
  OverlapCircleAll(center, radius, out);
  return out;
}

void Physics::OverlapPointAll(Vec2 point, std::vector<Collider*>& out) const {
  Query(out, [point](const Shape& s) { return s.Contains(point); });
}

std::vector<Collider*> Physics::OverlapPointAll(Vec2 point) const {
  std::vector<Collider*> out;
  OverlapPointAll(point, out);
  return out;
}

Collider* Physics::OverlapPoint(Vec2 point) const {
  Collider* best = nullptr;
  for (const Entry& e : entries_)
    if (e.collider && (!best || e.collider->CreationOrder() > best->CreationOrder()) &&
        e.collider->WorldShape().Contains(point))
      best = e.collider;
  return best;
}

}  // namespace sw
