#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"

namespace sw {

SW_SYSTEM(Physics, 10)

namespace {
uint64_t KeyOf(uint32_t a, uint32_t b) { return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a; }
// Many leave at once (a scene's worth of enemies) while no step runs: tidy up before the list doubles.
constexpr size_t kCompactAfter = 64;
}  // namespace

// ---------------------------------------------------------------- membership

void Physics::Register(Collider& c) {
  if (c.registration_) return;
  if (deadEntries_ > kCompactAfter && deadEntries_ * 2 > entries_.size()) Compact();
  c.registration_ = nextSerial_++;
  c.index_ = uint32_t(entries_.size());
  entries_.push_back({&c, c.Object().Id(), c.registration_, HasActiveBody(c.Object())});
}

void Physics::Unregister(Collider& c) {
  if (!c.registration_) return;
  Entry& entry = entries_[c.index_];
  entry.collider = nullptr;
  ++deadEntries_;
  c.registration_ = 0;
  if (entry.contactCount == 0) return;
  // Marked dead before anyone hears of it, so a hook that disables more colliders sees a settled list.
  std::vector<Contact> ended;
  for (uint32_t i = 0; i < entry.contactCount; ++i) {
    Contact& k = contacts_[adjacency_[entry.contactsBegin + i]];
    if (k.dead) continue;
    k.dead = true;
    --liveContacts_;
    ended.push_back(k);
  }
  entry.contactCount = 0;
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
  SortFound();
  Diff();
  IndexContacts();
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
    if (shapes_[a].Overlaps(shapes_[b])) found_.push_back({a, b});
  }
}

// Into key order, which is entry order (entries keep registration order): a counting sort by the
// first entry, then each (short) run by the second.
void Physics::SortFound() {
  const size_t n = entries_.size();
  starts_.assign(n + 1, 0);
  for (const Found& f : found_) ++starts_[f.a + 1];
  for (size_t i = 0; i < n; ++i) starts_[i + 1] += starts_[i];
  sorted_.resize(found_.size());
  for (const Found& f : found_) sorted_[starts_[f.a]++] = f;
  // The fill moved each start to the next one's: runs are [starts_[i - 1], starts_[i]).
  auto bySecond = [](const Found& x, const Found& y) { return x.b < y.b; };
  for (size_t i = 0, from = 0; i < n; from = starts_[i++]) {
    auto first = sorted_.begin() + ptrdiff_t(from), last = sorted_.begin() + ptrdiff_t(starts_[i]);
    if (last - first < 2) continue;
    if (last - first > 16) {
      std::sort(first, last, bySecond);
      continue;
    }
    for (auto it = first + 1; it != last; ++it)
      for (auto at = it; at != first && bySecond(*at, *(at - 1)); --at) std::iter_swap(at, at - 1);
  }
}

// Merges this step's overlaps with the contacts going on (both in key order).
void Physics::Diff() {
  nextContacts_.clear();
  contactEntries_.clear();
  ended_.clear();
  begins_.clear();
  size_t i = 0, j = 0;
  auto keyOf = [this](const Found& f) { return KeyOf(entries_[f.a].serial, entries_[f.b].serial); };
  while (i < sorted_.size() || j < contacts_.size()) {
    if (j < contacts_.size() && contacts_[j].dead) {
      ++j;  // ended already, when a side left
      continue;
    }
    uint64_t found = i < sorted_.size() ? keyOf(sorted_[i]) : UINT64_MAX;
    if (j == contacts_.size() || (i < sorted_.size() && found < contacts_[j].key)) {
      const Found& f = sorted_[i++];
      Collider* a = entries_[f.a].collider;
      Collider* b = entries_[f.b].collider;
      Contact k{found, {a, b}, {entries_[f.a].object, entries_[f.b].object}, a->isTrigger || b->isTrigger};
      Vec2 point;
      if (!k.trigger) {
        const Shape &sa = shapes_[f.a], &sb = shapes_[f.b];
        point = (sa.ClosestPoint(sb.center) + sb.ClosestPoint(sa.center)) * 0.5f;
      }
      begins_.push_back({uint32_t(nextContacts_.size()), point});
      nextContacts_.push_back(k);
      contactEntries_.push_back(f);
    } else if (i == sorted_.size() || contacts_[j].key < found) {
      ended_.push_back(contacts_[j++]);
    } else {
      nextContacts_.push_back(contacts_[j++]);
      contactEntries_.push_back(sorted_[i++]);
    }
  }
  std::swap(contacts_, nextContacts_);
  liveContacts_ = contacts_.size();
}

// Each collider's contacts, for a quick end when it leaves.
void Physics::IndexContacts() {
  for (Entry& e : entries_) e.contactCount = 0;
  for (const Found& f : contactEntries_) {
    ++entries_[f.a].contactCount;
    ++entries_[f.b].contactCount;
  }
  uint32_t at = 0;
  for (Entry& e : entries_) {
    e.contactsBegin = at;
    at += e.contactCount;
    e.contactCount = 0;
  }
  adjacency_.resize(at);
  for (uint32_t i = 0; i < contactEntries_.size(); ++i)
    for (uint32_t entry : {contactEntries_[i].a, contactEntries_[i].b}) {
      Entry& e = entries_[entry];
      adjacency_[e.contactsBegin + e.contactCount++] = i;
    }
}

// ---------------------------------------------------------------- telling the objects

// Calls `hook` on every enabled component of `self`, checking before each call that both objects
// still exist, `self` is still active and (for a begin) the contact still holds.
template <class Hook>
void Physics::Deliver(ObjectId self, ObjectId other, const char* hookName, const Contact* mustLive,
                      Hook&& hook) {
  for (size_t i = 0;; ++i) {
    SceneObject* o = world_.Resolve(self);
    if (!o || !o->ActiveInHierarchy() || !world_.Resolve(other) || i >= o->Components().size()) return;
    if (mustLive && mustLive->dead) return;
    Component& c = *o->Components()[i];
    if (c.IsActiveAndEnabled()) world_.Guard(c, hookName, [&] { hook(c); });
  }
}

void Physics::DispatchBegin(const Begin& begin) {
  Contact& k = contacts_[begin.contact];  // stays put until the next step
  for (int side = 0; side < 2; ++side) {
    SceneObject* self = world_.Resolve(k.object[side]);
    if (!self || !self->ActiveInHierarchy()) continue;
    k.begun |= uint8_t(1 << side);
    Collider* other = k.collider[1 - side];
    if (k.trigger) {
      Deliver(k.object[side], k.object[1 - side], "OnTriggerBegin", &k,
              [other](Component& c) { c.OnTriggerBegin(*other); });
    } else {
      Collision collision{other, begin.point};
      Deliver(k.object[side], k.object[1 - side], "OnCollisionBegin", &k,
              [&collision](Component& c) { c.OnCollisionBegin(collision); });
    }
  }
}

void Physics::DispatchEnd(const Contact& k, int side) {
  if (!(k.begun & (1 << side))) return;
  Collider* other = k.collider[1 - side];
  Deliver(k.object[side], k.object[1 - side], "OnTriggerEnd", nullptr,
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
