// Physics: the world's overlap physics: triggers, contacts and overlap queries, no dynamics.
//
// Colliders take part while they are enabled on an active object. After each physics step (every
// OnPhysicsStep has run) the pairs that overlap, with at least one side moving (a Body on its object)
// and layers that meet (Collider.h), are compared with the last step's, and the components of both
// objects whose class overrides the hook hear:
//   OnTriggerBegin(other) / OnTriggerEnd(other)   either side a trigger
//   OnCollisionBegin(collision)                   both solid
// once when an overlap starts and once when it stops; ends before begins, each in the order of the two
// colliders' registrations. A collider that leaves the physics (disabled, its object deactivated or
// destroyed) ends its overlaps at once, while it still exists: the other side hears OnTriggerEnd; its
// own object too if it is still active. Inactive objects hear nothing. Hooks may enable, disable and
// destroy anything: each call is checked against what is still there.
//
// What a step costs: every static's shape compared with the one its grid holds (a static that moved or
// changed counts from that step, and only its layer's grid is made again); every mover's shape and, at
// once, a search in the statics' grids of the layers its mask names and a merge of what it touches with
// what it touched (each collider keeps its contacts, sorted); where movers can meet movers, grids of
// those movers and a second look for their pairs; and, for each overlap that begins or ends, its
// bookkeeping and its hooks. Overlaps that go on are not copied, sorted or indexed again.
//
// Queries see every collider in the physics, static or moving, triggers too, where it is now: each one
// in the layers the mask names (every layer by default; a collider's layer as of the last step) is
// tested on its shape of now. Nothing tells the physics which objects moved since the step, so its grids
// cannot answer a query exactly; other layers are passed over at next to no cost.
//   auto& physics = GetWorld().Get<Physics>();
//   for (Collider* c : physics.OverlapCircleAll(center, range)) ...   // pointers valid for this frame
//   physics.OverlapCircleAll(center, range, found, CollisionLayers::Global().Mask({"enemy"}));
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/CollisionLayers.h"
#include "engine/physics/Shape.h"

namespace sw {

class Collider;
class SceneObject;
struct ComponentType;

class Physics : public System {
 public:
  explicit Physics(World& world) : world_(world) {}

  void PhysicsStep(World& world) override;

  // In registration order.
  void OverlapCircleAll(Vec2 center, float radius, std::vector<Collider*>& out,
                        CollisionMask mask = {}) const;
  std::vector<Collider*> OverlapCircleAll(Vec2 center, float radius, CollisionMask mask = {}) const;
  // The collider containing the point that was created last (null when none).
  Collider* OverlapPoint(Vec2 point, CollisionMask mask = {}) const;
  void OverlapPointAll(Vec2 point, std::vector<Collider*>& out, CollisionMask mask = {}) const;
  std::vector<Collider*> OverlapPointAll(Vec2 point, CollisionMask mask = {}) const;

  size_t ColliderCount() const { return colliders_; }
  // Overlaps going on (begun and not ended).
  size_t ContactCount() const { return liveContacts_; }

 private:
  friend class Collider;
  friend class Body;

  // A collider's first few contacts live in its ledger; more move out to a stretch of links_ of their
  // own (16 << size class long).
  static constexpr uint32_t kHomeLinks = 5;
  static constexpr uint8_t kHome = 0xff;

  // One of a collider's contacts, in its list sorted by the other side's serial.
  struct Link {
    uint32_t serial, contact;  // the other side's serial; the contact
  };

  // One per registered collider, in a slot that stays put while it is registered: what every step
  // reads of every collider, in one cache line.
  struct alignas(64) Entry {
    Collider* collider = nullptr;        // null: a free slot
    const SceneObject* owner = nullptr;  // its object, to ask for ahead of reading it
    uint32_t serial = 0;                 // of the registration; 0 for a free slot
    CollisionMask mask;
    uint32_t moverLinks = 0;  // its contacts whose other side moves
    CollisionLayer layer;
    bool moving = false;
    bool finite = false;
    bool gridded = false;        // in its layer's static grid, with this shape, layer and mask
    bool stoppedMoving = false;  // queued in stoppedMoving_
    Shape shape;                 // as of the last step (or the registration)
  };
  // Beside it, in the same slot: what only its contacts need, read when one begins or ends or its
  // search runs.
  struct alignas(64) Ledger {
    ObjectId object;
    uint32_t linkBegin = 0, linkCount = 0;
    uint32_t components = 0;     // its object's component count when `hooks` was taken
    uint8_t linkRegion = kHome;  // kHome, or the size class of its stretch of links_
    uint8_t hooks = 0;           // Hears* bits of its object
    Link home[kHomeLinks];
  };
  static_assert(sizeof(Entry) == 64 && sizeof(Ledger) == 64, "one cache line each");
  // A slot in registration order: stale once the slot's serial differs. The layer (as of the last
  // step) lets a masked query pass over other layers without reading their entries.
  // A mover also keeps how far it may go from where its contacts with statics were last worked out
  // before any of them can begin or end: while it stays that close, with its shape, layer and mask as
  // they were and the statics unchanged, its step skips the search.
  struct Registration {
    uint32_t slot, serial;  // serial 0: found gone during this step
    CollisionLayer layer;
    bool moving;          // as of the last step, or the registration
    float clearance = 0;  // 0: search at the next step
    Vec2 clearFrom;
  };
  struct Contact {
    uint64_t key;  // the two registration serials, lower one first (side 0)
    Collider* collider[2];
    ObjectId object[2];
    uint32_t slot[2];
    bool trigger;
    bool dead = false;
    uint8_t begun = 0;  // bit i: side i heard the begin, so it hears the end
    uint8_t hooks[2] = {0, 0};
    uint32_t components[2] = {0, 0};
  };
  // Which contact hooks some component of an object overrides.
  enum Hears : uint8_t { kHearsTriggerBegin = 1, kHearsTriggerEnd = 2, kHearsCollisionBegin = 4 };
  struct Touch {
    uint32_t serial, slot;
  };
  struct Begin {
    uint64_t key;
    uint32_t contact;
    Vec2 point;
  };

  void Register(Collider& c);
  void Unregister(Collider& c);
  void RefreshMoving(SceneObject& o);
  static bool HasActiveBody(const SceneObject& o);
  void CompactOrder();

  void MarkMovers();
  template <class Handle>
  void TakeShapes(bool movers, Handle&& handle);
  void TakeStatics();
  void RebuildStaticGrids();
  void EndStaticPairs();
  void TakeMovers();
  void MeetMovers();
  float UpdateContacts(uint32_t mover, bool withMovers);
  void SeekMovers(uint32_t mover);
  void BeginContact(uint32_t a, uint32_t b);
  void EndContact(uint32_t contact);
  Link* LinksOf(Ledger& l) { return l.linkRegion == kHome ? l.home : links_.data() + l.linkBegin; }
  uint32_t OtherSlot(uint32_t contact, uint32_t serial) const;
  uint32_t NewRegion(uint8_t sizeClass);
  void InsertLink(uint32_t slot, Link link);
  void RemoveLink(uint32_t slot, uint32_t otherSerial);
  void ReleaseLinks(Ledger& l);

  void DispatchBegin(const Begin& begin);
  void DispatchEnd(Contact& contact, int side);
  uint8_t Hooks(const SceneObject& o, Contact& contact, int side);
  template <class Hook>
  void Deliver(ObjectId self, ObjectId other, bool ComponentType::*overrides, const char* hookName,
               const Contact* mustLive, Hook&& hook);

  template <class Test>
  void Query(std::vector<Collider*>& out, CollisionMask mask, Test&& test) const;

  World& world_;
  uint32_t nextSerial_ = 1;
  size_t colliders_ = 0;
  size_t staleRegistrations_ = 0;
  size_t liveContacts_ = 0;
  std::vector<Entry> entries_;
  std::vector<Ledger> ledgers_;  // by slot, as entries_
  std::vector<uint32_t> freeSlots_;
  std::vector<Registration> order_;
  std::vector<Contact> contacts_;
  std::vector<uint32_t> freeContacts_;
  std::vector<Link> links_;
  std::array<std::vector<uint32_t>, 26> freeRegions_;  // by size class
  std::vector<uint32_t> stoppedMoving_;                // slots whose Body went since the last step
  bool bodiesChanged_ = false;  // some collider started or stopped moving since the last step
  uint32_t dirtyStaticLayers_ = 0;
  BroadPhase broadPhase_;
  // Per step, kept for their capacity.
  std::vector<uint32_t> movers_;  // slots, with kWaits when its contacts with movers wait for MeetMovers
  static constexpr uint32_t kWaits = 1u << 31;
  std::array<uint32_t, CollisionLayers::kMaxLayers> moverMasks_{};  // per layer, its movers' masks or'ed
  uint32_t moverLayers_ = 0;
  std::vector<BroadPhase::Box> moverBoxes_, staticBoxes_, staticBoxesByLayer_;
  std::vector<Touch> touching_, beginning_;
  std::vector<uint32_t> ending_;
  std::vector<Contact> ended_;
  std::vector<Begin> begins_;
  std::vector<Contact> leaving_;  // a collider's ends when it leaves; nested leaves stack on top
};

}  // namespace sw
