#include "engine/physics/Physics.h"

#include <algorithm>
#include <bit>

#include "engine/core/Prefetch.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collider.h"

namespace sw {

SW_SYSTEM(Physics, 10)

namespace {
uint64_t KeyOf(uint32_t a, uint32_t b) { return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a; }
// Many leave at once (a scene's worth of enemies) while no step runs: tidy up before the list doubles.
constexpr size_t kCompactAfter = 64;
uint32_t RegionSize(uint8_t sizeClass) { return 16u << sizeClass; }

// Bit for bit, so that a shape at an undefined position compares equal to itself.
bool SameShape(const Shape& a, const Shape& b) {
  auto same = [](float x, float y) { return std::bit_cast<uint32_t>(x) == std::bit_cast<uint32_t>(y); };
  return a.kind == b.kind && same(a.center.x, b.center.x) && same(a.center.y, b.center.y) &&
         same(a.halfSize.x, b.halfSize.x) && same(a.halfSize.y, b.halfSize.y) && same(a.axis.x, b.axis.x) &&
         same(a.axis.y, b.axis.y);
}

// The same but for the centre: the clearance of a mover holds while it only moved.
bool SameButCentre(const Shape& a, const Shape& b) {
  Shape moved = a;
  moved.center = b.center;
  return SameShape(moved, b);
}

// How far beyond its box a mover's search looks for statics it may reach soon: its size, up to a cap
// (a wider search costs more each time than its longer skips save).
constexpr float kMostSearchMargin = 1;
}  // namespace

// ---------------------------------------------------------------- membership

void Physics::Register(Collider& c) {
  if (c.registration_) return;
  if (staleRegistrations_ > kCompactAfter && staleRegistrations_ * 2 > order_.size()) CompactOrder();
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = uint32_t(entries_.size());
    entries_.emplace_back();
    ledgers_.emplace_back();
  }
  Entry& e = entries_[slot];
  e = Entry{};
  ledgers_[slot] = Ledger{};
  ledgers_[slot].object = c.Object().Id();
  e.collider = &c;
  e.owner = &c.Object();
  e.serial = nextSerial_++;
  e.layer = c.layer;
  e.mask = c.mask;
  e.moving = HasActiveBody(c.Object());
  c.registration_ = e.serial;
  c.index_ = slot;
  order_.push_back({slot, e.serial, e.layer, e.moving, 0, {}});
  ++colliders_;
}

void Physics::Unregister(Collider& c) {
  if (!c.registration_) return;
  const uint32_t slot = c.index_;
  Entry& e = entries_[slot];
  c.registration_ = 0;
  --colliders_;
  ++staleRegistrations_;
  if (e.gridded) dirtyStaticLayers_ |= e.layer.Bit();
  // Ended and unlinked before anyone hears of it, so a hook that disables more colliders sees a
  // settled state. Nested leaves stack their ends above these and take them off again.
  const size_t from = leaving_.size();
  Ledger& ledger = ledgers_[slot];
  for (uint32_t i = 0; i < ledger.linkCount; ++i) {
    const uint32_t contact = LinksOf(ledger)[i].contact;
    Contact& k = contacts_[contact];
    k.dead = true;
    --liveContacts_;
    const uint32_t other = OtherSlot(contact, e.serial);
    RemoveLink(other, e.serial);
    entries_[other].moverLinks -= e.moving;
    leaving_.push_back(k);
    freeContacts_.push_back(contact);
  }
  ReleaseLinks(ledger);
  e = Entry{};
  ledger = Ledger{};
  freeSlots_.push_back(slot);
  for (size_t i = from; i < leaving_.size(); ++i) {
    Contact k = leaving_[i];
    if (!k.trigger) continue;
    int own = k.collider[0] == &c ? 0 : 1;
    DispatchEnd(k, 1 - own);
    DispatchEnd(k, own);
  }
  leaving_.resize(from);
}

bool Physics::HasActiveBody(const SceneObject& o) {
  for (auto& comp : o.Components())
    if (dynamic_cast<const Body*>(comp.get()) && comp->IsActiveAndEnabled()) return true;
  return false;
}

void Physics::RefreshMoving(SceneObject& o) {
  bool moving = HasActiveBody(o);
  for (auto& comp : o.Components())
    if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->registration_) {
      Entry& e = entries_[c->index_];
      if (e.moving == moving) continue;
      if (!moving && !e.stoppedMoving) {
        e.stoppedMoving = true;
        stoppedMoving_.push_back(c->index_);
      }
      e.moving = moving;
      bodiesChanged_ = true;
      Ledger& ledger = ledgers_[c->index_];
      for (uint32_t i = 0; i < ledger.linkCount; ++i)  // the other sides count their contacts with movers
        entries_[OtherSlot(LinksOf(ledger)[i].contact, e.serial)].moverLinks += moving ? 1 : uint32_t(-1);
    }
}

void Physics::CompactOrder() {
  size_t kept = 0;
  for (const Registration& r : order_)
    if (entries_[r.slot].serial == r.serial) order_[kept++] = r;
  order_.resize(kept);
  staleRegistrations_ = 0;
}

// ---------------------------------------------------------------- the step

void Physics::PhysicsStep(World&) {
  ended_.clear();
  begins_.clear();
  if (bodiesChanged_) MarkMovers();
  TakeStatics();
  RebuildStaticGrids();
  EndStaticPairs();
  TakeMovers();
  MeetMovers();
  // Into the order of the two registrations; few change in a step, so these are short.
  auto byKey = [](const auto& x, const auto& y) { return x.key < y.key; };
  if (!std::is_sorted(ended_.begin(), ended_.end(), byKey)) std::sort(ended_.begin(), ended_.end(), byKey);
  if (!std::is_sorted(begins_.begin(), begins_.end(), byKey))
    std::sort(begins_.begin(), begins_.end(), byKey);
  // Ends first: an enemy that crosses from one zone into the next leaves the first before entering.
  // What a contact's hooks read lies all over memory, and each piece tells where the next one is: so
  // it is asked for in stages, a few contacts ahead: the contact; then both sides' entries and world
  // slots; then their objects.
  constexpr size_t kAhead = 3;
  auto askForSlots = [this](const Contact& k) {
    for (int side = 0; side < 2; ++side) {
      AskFor<sizeof(Entry)>(&entries_[k.slot[side]]);
      world_.AskToResolve(k.object[side]);
    }
  };
  auto askForObjects = [this](const Contact& k) {
    for (uint32_t slot : k.slot)
      if (const SceneObject* o = entries_[slot].owner) AskFor<SceneObject::kLookupBytes>(o);
  };
  for (size_t i = 0, n = ended_.size(); i < n; ++i) {
    if (i + 2 * kAhead < n) askForSlots(ended_[i + 2 * kAhead]);
    if (i + kAhead < n) askForObjects(ended_[i + kAhead]);
    Contact& k = ended_[i];
    if (k.trigger) {
      DispatchEnd(k, 0);
      DispatchEnd(k, 1);
    }
  }
  for (size_t i = 0, n = begins_.size(); i < n; ++i) {
    if (i + 3 * kAhead < n) AskFor<sizeof(Contact)>(&contacts_[begins_[i + 3 * kAhead].contact]);
    if (i + 2 * kAhead < n) askForSlots(contacts_[begins_[i + 2 * kAhead].contact]);
    if (i + kAhead < n) askForObjects(contacts_[begins_[i + kAhead].contact]);
    DispatchBegin(begins_[i]);
  }
}

// Bodies came or went: each registration learns again whether it moves, and a static that now moves
// leaves its grid.
void Physics::MarkMovers() {
  for (Registration& r : order_) {
    Entry& e = entries_[r.slot];
    if (e.serial != r.serial) continue;
    if (r.moving != e.moving) r.clearance = 0;
    r.moving = e.moving;
    if (e.moving && e.gridded) {
      dirtyStaticLayers_ |= e.layer.Bit();
      e.gridded = false;
    }
  }
  bodiesChanged_ = false;
}

// Calls handle(registration, entry, shape of now) for each registration of the statics, or of the
// movers. Colliders and their objects lie all over the heap: with more than the caches hold, they are
// asked for a few entries ahead.
template <class Handle>
void Physics::TakeShapes(bool movers, Handle&& handle) {
  constexpr size_t kAhead = 8, kAskAheadFrom = 2048;
  const bool askAhead = order_.size() >= kAskAheadFrom;
  for (size_t i = 0; i < order_.size(); ++i) {
    if (askAhead && i + kAhead < order_.size() && order_[i + kAhead].moving == movers) {
      const Registration& next = order_[i + kAhead];
      const Entry& ahead = entries_[next.slot];
      if (next.serial && ahead.serial == next.serial) {
        AskFor<sizeof(Entry)>(&ahead);  // the shape is written too
        AskFor<std::max(sizeof(CircleCollider), sizeof(BoxCollider))>(ahead.collider);
        AskFor<64>(ahead.owner);  // its transform
      }
    }
    Registration& r = order_[i];
    if (r.moving != movers || !r.serial) continue;
    Entry& e = entries_[r.slot];
    if (e.serial != r.serial) {  // it left
      r.serial = 0;
      continue;
    }
    handle(r, e, e.collider->WorldShape());
  }
}

// Statics first, so that their grids are right when the movers look in them. A static whose shape,
// layer or mask differ from what its grid holds sends its layer's grid (and its old layer's) to be
// made again.
void Physics::TakeStatics() {
  TakeShapes(false, [this](Registration& r, Entry& e, const Shape& s) {
    const Collider& c = *e.collider;
    const bool gridded = s.IsFinite();
    if (gridded == e.gridded &&
        (!gridded || (c.layer == e.layer && c.mask == e.mask && SameShape(s, e.shape))))
      return;  // as it was
    if (e.gridded) dirtyStaticLayers_ |= e.layer.Bit();
    if (gridded) dirtyStaticLayers_ |= c.layer.Bit();
    e.shape = s;
    e.finite = gridded;
    e.gridded = gridded;
    e.layer = r.layer = c.layer;
    e.mask = c.mask;
  });
}

void Physics::RebuildStaticGrids() {
  const uint32_t dirty = dirtyStaticLayers_;
  if (!dirty) return;
  dirtyStaticLayers_ = 0;
  staticBoxes_.clear();
  std::array<uint32_t, CollisionLayers::kMaxLayers + 1> start{};
  for (const Registration& r : order_) {
    if (r.moving || !r.serial) continue;
    const Entry& e = entries_[r.slot];
    if (e.serial != r.serial || !e.gridded || !(dirty & e.layer.Bit())) continue;
    staticBoxes_.push_back({e.shape.Bounds(), r.slot, e.layer, e.mask});
    ++start[e.layer.Index() + 1];
  }
  for (size_t l = 0; l < CollisionLayers::kMaxLayers; ++l) start[l + 1] += start[l];
  staticBoxesByLayer_.resize(staticBoxes_.size());
  auto at = start;
  for (const BroadPhase::Box& b : staticBoxes_) staticBoxesByLayer_[at[b.layer.Index()]++] = b;
  for (uint32_t layers = dirty; layers; layers &= layers - 1) {
    const uint32_t l = uint32_t(std::countr_zero(layers));
    broadPhase_.SetStatics(CollisionLayer::FromIndex(l),
                           std::span(staticBoxesByLayer_.data() + start[l], start[l + 1] - start[l]));
  }
  for (Registration& r : order_) r.clearance = 0;  // statics came, went or changed: every mover looks
}

// A collider whose Body went, with no mover left on either side of a contact: nobody looks for the
// pair any more, so it ends here.
void Physics::EndStaticPairs() {
  for (uint32_t slot : stoppedMoving_) {
    Entry& e = entries_[slot];
    if (!e.stoppedMoving) continue;  // the slot was freed since
    e.stoppedMoving = false;
    if (e.moving) continue;
    ending_.clear();
    Ledger& ledger = ledgers_[slot];
    for (uint32_t i = 0; i < ledger.linkCount; ++i) {
      const uint32_t contact = LinksOf(ledger)[i].contact;
      if (!entries_[OtherSlot(contact, e.serial)].moving) ending_.push_back(contact);
    }
    for (uint32_t k : ending_) EndContact(k);
  }
  stoppedMoving_.clear();
}

// Then the movers: each one's shape and, at once while it is at hand, its contacts with statics; one
// that has contacts with movers waits for the movers' grids instead (MeetMovers). The registrations
// are tidied on the way out.
void Physics::TakeMovers() {
  movers_.clear();
  moverMasks_.fill(0);
  moverLayers_ = 0;
  TakeShapes(true, [this](Registration& r, Entry& e, const Shape& s) {
    const Collider& c = *e.collider;
    const bool stillClear = r.clearance > 0 && c.layer == e.layer && c.mask == e.mask &&
                            SameButCentre(s, e.shape) &&
                            (s.center - r.clearFrom).LengthSquared() < r.clearance * r.clearance;
    e.shape = s;
    e.finite = s.IsFinite();
    e.layer = r.layer = c.layer;
    e.mask = c.mask;
    moverMasks_[e.layer.Index()] |= e.mask.bits;
    moverLayers_ |= e.layer.Bit();
    if (e.moverLinks) {
      r.clearance = 0;
      movers_.push_back(r.slot | kWaits);
    } else {
      movers_.push_back(r.slot);
      if (!stillClear) {
        r.clearance = UpdateContacts(r.slot, false);
        r.clearFrom = s.center;
      }
    }
  });
  if (staleRegistrations_ == 0) return;  // none left since the last tidying
  size_t kept = 0;                       // both passes marked the registrations that are gone
  for (const Registration& r : order_)
    if (r.serial) order_[kept++] = r;
  order_.resize(kept);
  staleRegistrations_ = 0;
}

// Pairs of movers, in grids of the layers where movers meet movers. A mover that waited gets its
// whole update now; the others had no contact with a mover, so any mover they touch is a begin.
void Physics::MeetMovers() {
  const uint32_t meeting = BroadPhase::LayersWhereMoversMeet(moverMasks_, moverLayers_);
  bool waited = false;
  for (uint32_t m : movers_) waited |= (m & kWaits) != 0;
  if (!meeting && !waited) return;
  moverBoxes_.clear();
  for (uint32_t m : movers_) {
    const Entry& e = entries_[m & ~kWaits];
    if (e.finite && (meeting & e.layer.Bit()))
      moverBoxes_.push_back({e.shape.Bounds(), m & ~kWaits, e.layer, e.mask});
  }
  broadPhase_.SetMovers(moverBoxes_);
  for (uint32_t m : movers_) {
    if (m & kWaits)
      UpdateContacts(m & ~kWaits, true);
    else if (meeting & entries_[m].layer.Bit())
      SeekMovers(m);
  }
}

void Physics::SeekMovers(uint32_t m) {
  const Entry& e = entries_[m];
  if (!e.finite) return;
  beginning_.clear();
  broadPhase_.ForEachMover(e.shape.Bounds(), e.layer, e.mask, m, [&](uint32_t x) {
    const Entry& o = entries_[x];
    if (o.owner != e.owner && e.shape.Overlaps(o.shape)) beginning_.push_back({o.serial, x});
  });
  for (const Touch& t : beginning_) BeginContact(m, t.slot);
}

// What one mover touches now against what it touched. A pair of movers is looked for by the lower
// slot only, so the other's contacts with lower slots are left to them. Without movers, the search
// looks a little wider and gives the mover's clearance among the statics (0 with movers); it is so
// called only for a mover that has no contact with a mover.
float Physics::UpdateContacts(uint32_t m, bool withMovers) {
  Entry& e = entries_[m];
  touching_.clear();
  float clearance = 0;
  if (e.finite) {
    // A static beyond the wider box is farther than the margin, which so bounds the clearance too.
    // With movers there is no clearance to find (their contacts are looked for every step), nor a margin.
    const Aabb bounds = e.shape.Bounds();
    const Vec2 size = bounds.max - bounds.min;
    const float margin = withMovers ? 0 : std::min(0.5f * std::max(size.x, size.y), kMostSearchMargin);
    clearance = margin;
    const Aabb around{bounds.min - Vec2{margin, margin}, bounds.max + Vec2{margin, margin}};
    // A static is never on a mover's object (a Body moves all its object's colliders); another mover
    // may be.
    broadPhase_.ForEachStatic(around, e.layer, e.mask, [&](uint32_t x) {
      const Entry& o = entries_[x];
      if (e.shape.Overlaps(o.shape, clearance)) touching_.push_back({o.serial, x});
    });
    if (withMovers)
      broadPhase_.ForEachMover(bounds, e.layer, e.mask, m, [&](uint32_t x) {
        const Entry& o = entries_[x];
        if (o.owner != e.owner && e.shape.Overlaps(o.shape)) touching_.push_back({o.serial, x});
      });
    if (!(clearance > 0)) clearance = 0;  // a NaN margin too
    auto bySerial = [](const Touch& x, const Touch& y) { return x.serial < y.serial; };
    if (!std::is_sorted(touching_.begin(), touching_.end(), bySerial))
      std::sort(touching_.begin(), touching_.end(), bySerial);
  }
  ending_.clear();
  beginning_.clear();
  Ledger& ledger = ledgers_[m];
  const Link* links = LinksOf(ledger);
  const uint32_t n = ledger.linkCount;
  uint32_t i = 0;
  size_t j = 0;
  while (i < n || j < touching_.size()) {
    if (j == touching_.size() || (i < n && links[i].serial < touching_[j].serial)) {
      // Without movers every contact is with a static (it has none with a mover): no need to read it.
      const Link& l = links[i++];
      if (!withMovers) {
        ending_.push_back(l.contact);
        continue;
      }
      const uint32_t other = OtherSlot(l.contact, e.serial);
      if (!entries_[other].moving || other > m) ending_.push_back(l.contact);
    } else if (i == n || touching_[j].serial < links[i].serial) {
      beginning_.push_back(touching_[j++]);
    } else {
      ++i;
      ++j;
    }
  }
  for (uint32_t k : ending_) EndContact(k);
  for (const Touch& t : beginning_) BeginContact(m, t.slot);
  return clearance;
}

void Physics::BeginContact(uint32_t m, uint32_t x) {
  const bool moverFirst = entries_[m].serial < entries_[x].serial;
  const uint32_t s0 = moverFirst ? m : x, s1 = moverFirst ? x : m;
  const Entry &a = entries_[s0], &b = entries_[s1];
  const Ledger &la = ledgers_[s0], &lb = ledgers_[s1];
  uint32_t k;
  if (!freeContacts_.empty()) {
    k = freeContacts_.back();
    freeContacts_.pop_back();
  } else {
    k = uint32_t(contacts_.size());
    contacts_.emplace_back();
  }
  Contact& c = contacts_[k];
  c = Contact{KeyOf(a.serial, b.serial),
              {a.collider, b.collider},
              {la.object, lb.object},
              {s0, s1},
              a.collider->isTrigger || b.collider->isTrigger,
              false,
              0,
              {la.hooks, lb.hooks},
              {la.components, lb.components}};
  Vec2 point;
  if (!c.trigger)
    point = (a.shape.ClosestPoint(b.shape.center) + b.shape.ClosestPoint(a.shape.center)) * 0.5f;
  InsertLink(s0, {b.serial, k});
  InsertLink(s1, {a.serial, k});
  entries_[s0].moverLinks += entries_[s1].moving;
  entries_[s1].moverLinks += entries_[s0].moving;
  ++liveContacts_;
  begins_.push_back({c.key, k, point});
}

void Physics::EndContact(uint32_t k) {
  Contact& c = contacts_[k];
  c.dead = true;
  --liveContacts_;
  RemoveLink(c.slot[0], uint32_t(c.key));
  RemoveLink(c.slot[1], uint32_t(c.key >> 32));
  entries_[c.slot[0]].moverLinks -= entries_[c.slot[1]].moving;
  entries_[c.slot[1]].moverLinks -= entries_[c.slot[0]].moving;
  ended_.push_back(c);
  freeContacts_.push_back(k);
}

// ---------------------------------------------------------------- each collider's contacts

uint32_t Physics::OtherSlot(uint32_t contact, uint32_t serial) const {
  const Contact& c = contacts_[contact];
  return uint32_t(c.key >> 32) == serial ? c.slot[1] : c.slot[0];
}

uint32_t Physics::NewRegion(uint8_t sizeClass) {
  auto& free = freeRegions_[sizeClass];
  if (!free.empty()) {
    uint32_t begin = free.back();
    free.pop_back();
    return begin;
  }
  uint32_t begin = uint32_t(links_.size());
  links_.resize(links_.size() + RegionSize(sizeClass));
  return begin;
}

void Physics::InsertLink(uint32_t slot, Link link) {
  Ledger& e = ledgers_[slot];
  const uint32_t capacity = e.linkRegion == kHome ? kHomeLinks : RegionSize(e.linkRegion);
  if (e.linkCount == capacity) {
    const uint8_t grown = e.linkRegion == kHome ? 0 : uint8_t(e.linkRegion + 1);
    const uint32_t begin = NewRegion(grown);  // may move links_: the old stretch is read after
    std::copy_n(LinksOf(e), e.linkCount, links_.data() + begin);
    if (e.linkRegion != kHome) freeRegions_[e.linkRegion].push_back(e.linkBegin);
    e.linkBegin = begin;
    e.linkRegion = grown;
  }
  Link* first = LinksOf(e);
  Link* last = first + e.linkCount;
  Link* at =
      std::lower_bound(first, last, link.serial, [](const Link& l, uint32_t s) { return l.serial < s; });
  std::copy_backward(at, last, last + 1);
  *at = link;
  ++e.linkCount;
}

void Physics::RemoveLink(uint32_t slot, uint32_t otherSerial) {
  Ledger& e = ledgers_[slot];
  Link* first = LinksOf(e);
  Link* last = first + e.linkCount;
  Link* at =
      std::lower_bound(first, last, otherSerial, [](const Link& l, uint32_t s) { return l.serial < s; });
  if (at == last || at->serial != otherSerial) return;
  std::copy(at + 1, last, at);
  --e.linkCount;
}

void Physics::ReleaseLinks(Ledger& e) {
  if (e.linkRegion != kHome) freeRegions_[e.linkRegion].push_back(e.linkBegin);
  e.linkRegion = kHome;
  e.linkCount = 0;
}

// ---------------------------------------------------------------- telling the objects

// The hooks some component of a side's object overrides, so that an object with no listener costs no
// look at its components. Components are only ever added, so the answer holds while their count does.
uint8_t Physics::Hooks(const SceneObject& o, Contact& k, int side) {
  const uint32_t count = uint32_t(o.Components().size());
  if (count != k.components[side]) {
    uint8_t hooks = 0;
    for (const ComponentType* type : o.ComponentTypes()) {
      const ComponentType& t = *type;
      hooks |= (t.hasTriggerBegin ? kHearsTriggerBegin : 0) | (t.hasTriggerEnd ? kHearsTriggerEnd : 0) |
               (t.hasCollisionBegin ? kHearsCollisionBegin : 0);
    }
    k.hooks[side] = hooks;
    k.components[side] = count;
    if (entries_[k.slot[side]].serial ==
        uint32_t(side == 0 ? k.key >> 32 : k.key)) {  // for its next contacts
      Ledger& ledger = ledgers_[k.slot[side]];
      ledger.hooks = hooks;
      ledger.components = count;
    }
  }
  return k.hooks[side];
}

// Calls `hook` on the components of `self` whose class overrides it, checking before each call that
// both objects still exist, `self` is still active and (for a begin) the contact still holds.
template <class Hook>
void Physics::Deliver(ObjectId self, ObjectId other, bool ComponentType::*overrides, const char* hookName,
                      const Contact* mustLive, Hook&& hook) {
  for (size_t i = 0;; ++i) {
    SceneObject* o = world_.Resolve(self);
    if (!o || !o->ActiveInHierarchy() || i >= o->Components().size()) return;
    if (!(o->ComponentTypes()[i]->*overrides)) continue;
    Component& c = *o->Components()[i];
    if (!world_.Resolve(other) || (mustLive && mustLive->dead)) return;
    if (c.IsActiveAndEnabled()) world_.Guard(c, hookName, [&] { hook(c); });
  }
}

void Physics::DispatchBegin(const Begin& begin) {
  Contact& k = contacts_[begin.contact];  // stays put until the next step
  for (int side = 0; side < 2; ++side) {
    SceneObject* self = world_.Resolve(k.object[side]);
    if (!self || !self->ActiveInHierarchy()) continue;
    k.begun |= uint8_t(1 << side);
    if (!(Hooks(*self, k, side) & (k.trigger ? kHearsTriggerBegin : kHearsCollisionBegin))) continue;
    Collider* other = k.collider[1 - side];
    if (k.trigger) {
      Deliver(k.object[side], k.object[1 - side], &ComponentType::hasTriggerBegin, "OnTriggerBegin", &k,
              [other](Component& c) { c.OnTriggerBegin(*other); });
    } else {
      Collision collision{other, begin.point};
      Deliver(k.object[side], k.object[1 - side], &ComponentType::hasCollisionBegin, "OnCollisionBegin", &k,
              [&collision](Component& c) { c.OnCollisionBegin(collision); });
    }
  }
}

void Physics::DispatchEnd(Contact& k, int side) {
  if (!(k.begun & (1 << side))) return;
  SceneObject* self = world_.Resolve(k.object[side]);
  if (!self || !self->ActiveInHierarchy() || !(Hooks(*self, k, side) & kHearsTriggerEnd)) return;
  Collider* other = k.collider[1 - side];
  Deliver(k.object[side], k.object[1 - side], &ComponentType::hasTriggerEnd, "OnTriggerEnd", nullptr,
          [other](Component& c) { c.OnTriggerEnd(*other); });
}

// ---------------------------------------------------------------- queries

// Every collider of the mask's layers, on its shape of now: nothing tells the physics which objects
// moved since the step, so a cached grid would miss one that moved into range.
template <class Test>
void Physics::Query(std::vector<Collider*>& out, CollisionMask mask, Test&& test) const {
  out.clear();
  for (const Registration& r : order_) {
    if (!mask.Has(r.layer)) continue;
    const Entry& e = entries_[r.slot];
    if (e.serial == r.serial && test(e.collider->WorldShape())) out.push_back(e.collider);
  }
}

void Physics::OverlapCircleAll(Vec2 center, float radius, std::vector<Collider*>& out,
                               CollisionMask mask) const {
  const Shape circle = Shape::Circle(center, std::max(0.0f, radius));
  Query(out, mask, [&circle](const Shape& s) { return s.Overlaps(circle); });
}

std::vector<Collider*> Physics::OverlapCircleAll(Vec2 center, float radius, CollisionMask mask) const {
  std::vector<Collider*> out;
  OverlapCircleAll(center, radius, out, mask);
  return out;
}

void Physics::OverlapPointAll(Vec2 point, std::vector<Collider*>& out, CollisionMask mask) const {
  Query(out, mask, [point](const Shape& s) { return s.Contains(point); });
}

std::vector<Collider*> Physics::OverlapPointAll(Vec2 point, CollisionMask mask) const {
  std::vector<Collider*> out;
  OverlapPointAll(point, out, mask);
  return out;
}

Collider* Physics::OverlapPoint(Vec2 point, CollisionMask mask) const {
  Collider* best = nullptr;
  for (const Registration& r : order_) {
    if (!mask.Has(r.layer)) continue;
    const Entry& e = entries_[r.slot];
    if (e.serial == r.serial && (!best || e.collider->CreationOrder() > best->CreationOrder()) &&
        e.collider->WorldShape().Contains(point))
      best = e.collider;
  }
  return best;
}

}  // namespace sw
