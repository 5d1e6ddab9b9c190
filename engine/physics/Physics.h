// Physics: the world's overlap physics: triggers, contacts and overlap queries, no dynamics.
//
// Colliders take part while they are enabled on an active object. After each physics step (every
// OnPhysicsStep has run) the pairs that overlap, with at least one side moving (a Body on its object),
// are compared with the last step's, and every enabled component of both objects hears:
//   OnTriggerBegin(other) / OnTriggerEnd(other)   either side a trigger
//   OnCollisionBegin(collision)                   both solid
// once when an overlap starts and once when it stops. A collider that leaves the physics (disabled,
// its object deactivated or destroyed) ends its overlaps at once, while it still exists: the other
// side hears OnTriggerEnd; its own object too if it is still active. Inactive objects hear nothing.
// Hooks may enable, disable and destroy anything: each call is checked against what is still there.
//
// Queries see every collider in the physics, static or moving, triggers too, where it is now:
//   auto& physics = GetWorld().Get<Physics>();
//   for (Collider* c : physics.OverlapCircleAll(center, range)) ...   // pointers valid for this frame
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/Shape.h"

namespace sw {

class Collider;

class Physics : public System {
 public:
  explicit Physics(World& world) : world_(world) {}

  void PhysicsStep(World& world) override;

  void OverlapCircleAll(Vec2 center, float radius, std::vector<Collider*>& out) const;
  std::vector<Collider*> OverlapCircleAll(Vec2 center, float radius) const;
  // The collider containing the point that was created last (null when none).
  Collider* OverlapPoint(Vec2 point) const;
  void OverlapPointAll(Vec2 point, std::vector<Collider*>& out) const;
  std::vector<Collider*> OverlapPointAll(Vec2 point) const;

  size_t ColliderCount() const { return entries_.size() - deadEntries_; }
  // Overlaps going on (begun and not ended).
  size_t ContactCount() const { return liveContacts_; }

 private:
  friend class Collider;
  friend class Body;

  struct Entry {
    Collider* collider;  // null once it left (the slot is compacted away at the next step)
    ObjectId object;
    uint32_t serial;
    bool moving;
    uint32_t contactsBegin = 0, contactCount = 0;  // its contacts, in the adjacency list
  };
  // Between two steps the contact list only changes in place (an end marks a contact dead), so
  // indices into it hold until the next step.
  struct Contact {
    uint64_t key;  // the two registration serials, lower one first
    Collider* collider[2];
    ObjectId object[2];
    bool trigger;
    bool dead = false;
    uint8_t begun = 0;  // bit i: side i heard the begin, so it hears the end
  };
  struct Found {
    uint32_t a, b;  // entries, a < b (so a has the lower serial)
  };
  struct Begin {
    uint32_t contact;
    Vec2 point;
  };

  void Register(Collider& c);
  void Unregister(Collider& c);
  void RefreshMoving(SceneObject& o);
  static bool HasActiveBody(const SceneObject& o);
  void Compact();
  void FindOverlaps();
  void SortFound();
  void Diff();
  void IndexContacts();
  void DispatchBegin(const Begin& begin);
  void DispatchEnd(const Contact& contact, int side);
  template <class Hook>
  void Deliver(ObjectId self, ObjectId other, const char* hookName, const Contact* mustLive, Hook&& hook);

  template <class Test>
  void Query(std::vector<Collider*>& out, Test&& test) const;

  World& world_;
  uint32_t nextSerial_ = 1;
  size_t deadEntries_ = 0;
  size_t liveContacts_ = 0;
  std::vector<Entry> entries_;  // in registration order
  std::vector<Contact> contacts_;
  std::vector<uint32_t> adjacency_;  // each collider's contacts, as indices into contacts_
  // Per step, kept for their capacity.
  std::vector<Shape> shapes_;
  std::vector<BroadPhase::Proxy> proxies_;
  std::vector<BroadPhase::Pair> candidates_;
  std::vector<Found> found_, sorted_;
  std::vector<uint32_t> starts_;
  std::vector<Contact> nextContacts_, ended_;
  std::vector<Found> contactEntries_;  // the entries of each contact, as of this step
  std::vector<Begin> begins_;
  BroadPhase broadPhase_;
};

}  // namespace sw
