#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Prefetch.h"
#include "engine/data/Assets.h"
#include "engine/data/SceneBuilder.h"

#ifndef STORMWARD_ASSETS_DIR
#define STORMWARD_ASSETS_DIR "assets"
#endif

namespace sw {
namespace {
// Reached by code that has no world at hand, such as ResolveObject and the routine awaiters. The
// world constructed last takes it, and a destructor leaves it null.
World* currentWorld = nullptr;
// Every object of the process gets its own generation (0 is no object), so ids of another world never
// match.
uint32_t lastGeneration = 0;
uint32_t NextGeneration() {
  // Steps over 0 when the counter wraps, because 0 marks an empty slot.
  if (++lastGeneration == 0) ++lastGeneration;
  return lastGeneration;
}

// How far ahead the hook walks ask for the components they are about to call.
constexpr size_t kHooksAhead = 8;
// How much of each they ask for: a frame hook of a crowd reads its first line (an enemy's facing), a
// step reads further (a walker's whole segment, into the third line).
constexpr size_t kHookBytes = 64, kStepHookBytes = 3 * 64;

// Removes the first match and keeps the order of the rest. A missing value is no error:
// UnloadScene empties the root list before DetachFromParent looks for its roots there.
template <class V>
void EraseValue(std::vector<V>& v, const V& value) {
  auto it = std::find(v.begin(), v.end(), value);
  if (it != v.end()) v.erase(it);
}
}  // namespace

SceneObject* ResolveObject(ObjectId id) { return currentWorld ? currentWorld->Resolve(id) : nullptr; }
ObjectId IdOf(const SceneObject* object) { return object->Id(); }
ObjectId IdOf(const Component* component) { return component->Object().Id(); }

std::vector<SystemFactory>& SystemRegistry::Factories() {
  // A function-local static is built at first use, so SW_SYSTEM registrations in other source
  // files can run in whatever order static initialisation takes.
  static std::vector<SystemFactory> factories;
  return factories;
}

World::World(WorldOptions options) : random(options.seed) {
  currentWorld = this;
  std::string folder = options.assetsFolder.empty() ? STORMWARD_ASSETS_DIR : options.assetsFolder;
  // The environment variable replaces only the built-in default; a folder named in the options
  // wins over both.
  if (const char* env = std::getenv("STORMWARD_ASSETS_DIR"); env && options.assetsFolder.empty())
    folder = env;
  assets_ = options.assets ? std::move(options.assets) : std::make_shared<Assets>(folder);
  // Sorted as a copy, leaving the registry as it was. The sort is stable, so systems of equal
  // order keep their order of registration.
  auto factories = SystemRegistry::Factories();
  std::stable_sort(factories.begin(), factories.end(), [](auto& a, auto& b) { return a.order < b.order; });
  for (auto& f : factories) {
    // A system enters systemsByType_ only once it is built, so while its constructor runs the map
    // holds just the systems made before it.
    systems_.push_back(f.make(*this));
    systemsByType_[f.type] = systems_.back().get();
  }
}

World::~World() {
  // The hooks run below resolve ids through the current world, which may be another one by now.
  // Objects go first, while the systems they leave still exist; routine frames follow, and the
  // systems go last.
  currentWorld = this;
  UnloadScene();
  // Walks a copy, since DestroyNow erases each root from keptRoots_.
  for (auto* root : std::vector<SceneObject*>(keptRoots_)) DestroyNow(root);
  for (auto& r : routines_) r.handle.destroy();
  routines_.clear();
  systems_.clear();
  currentWorld = nullptr;
}

World* World::Current() { return currentWorld; }

// ---------------------------------------------------------------- objects

SceneObject* World::NewObject(std::string name, SceneObject* parent, bool dormant) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = uint32_t(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  // A reused slot gets a new generation, so an id kept from its former object differs from the new
  // object's id.
  slot.generation = NextGeneration();
  slot.object.reset(new SceneObject());
  SceneObject* o = slot.object.get();
  o->world_ = this;
  o->id_ = {index, slot.generation};
  o->sequence_ = nextSequence_++;
  o->name_ = std::move(name);
  o->awake_ = !dormant;
  ++liveObjects_;
  // Comes after awake_ is set, because AttachToParent lists only awake roots. A dormant root stays
  // unlisted until Awaken adds it.
  AttachToParent(o, parent);
  return o;
}

SceneObject* World::CreateObject(std::string name, SceneObject* parent) {
  SceneObject* o = NewObject(std::move(name), parent, false);
  RefreshActive(o);
  return o;
}

SceneObject* World::Instantiate(const Template& t, SceneObject* parent) {
  SceneObject* root = SceneBuilder::BuildTemplate(*this, t, parent);
  if (root) Awaken(root);
  return root;
}

SceneObject* World::Instantiate(const Template& t, Vec3 position, SceneObject* parent) {
  SceneObject* root = SceneBuilder::BuildTemplate(*this, t, parent);
  if (!root) return nullptr;
  // Placed before Awaken, so that OnCreate and OnEnable already see the final position. The
  // position is in world space even when there is a parent.
  root->SetPosition(position);
  Awaken(root);
  return root;
}

void World::Destroy(SceneObject* object) {
  if (!object || object->pendingDestroy_) return;
  // The flag makes a second call do nothing, so an object is queued once. The object itself stays
  // usable until RunDueDestroys.
  object->pendingDestroy_ = true;
  destroyQueue_.push_back(object->Id());
}

void World::Destroy(SceneObject* object, float seconds) {
  if (!object) return;
  object->destroyScheduled_ = true;
  // Due by game time: 2 seconds asked for at time 10 falls due at 12, later in real time if the
  // game is slowed. The object may be destroyed sooner by other means; its id then resolves to
  // null and the entry is dropped.
  delayedDestroys_.emplace(time.time + seconds, object->Id());
}

void World::KeepAcrossLoads(SceneObject* object) {
  if (!object || object->kept_) return;
  if (object->parent_) object->SetParent(nullptr);
  // kept_ chooses the root list, so the object must leave sceneRoots_ before the flag changes and
  // join keptRoots_ after. With the flag set first, it would stay in sceneRoots_ and be destroyed
  // by the next unload.
  DetachFromParent(object);
  object->kept_ = true;
  AttachToParent(object, nullptr);
}

void World::AttachToParent(SceneObject* o, SceneObject* parent) {
  o->parent_ = parent;
  if (parent)
    parent->children_.push_back(o);
  else if (o->awake_)
    (o->kept_ ? keptRoots_ : sceneRoots_).push_back(o);
}

void World::DetachFromParent(SceneObject* o) {
  if (o->parent_)
    EraseValue(o->parent_->children_, o);
  else
    EraseValue(o->kept_ ? keptRoots_ : sceneRoots_, o);
  o->parent_ = nullptr;
}

// ---------------------------------------------------------------- activity and indexes

void World::RefreshActive(SceneObject* o) {
  // Dormant objects are left alone; Awaken works out their activity once the whole tree is built.
  if (!o->awake_) return;
  bool should = o->activeSelf_ && (!o->parent_ || o->parent_->activeInHierarchy_);
  if (should != o->activeInHierarchy_) SetActiveInHierarchy(o, should);
}

void World::SetActiveInHierarchy(SceneObject* o, bool active) {
  o->activeInHierarchy_ = active;
  // Done before the hooks, so they can already find an object that is turning on and no longer
  // find one that is turning off.
  IndexObject(o, active);
  if (active) {
    RunActivationHooks(o);
  } else {
    for (size_t i = 0; i < o->components_.size(); ++i)
      ComponentActivityChanged(o->components_[i].get(), false);
  }
  // By id, as hooks may move or destroy children meanwhile; the scratch stack grows with the depth only.
  const size_t first = childScratch_.size();
  for (auto* c : o->children_) childScratch_.push_back(c->id_);
  const size_t last = childScratch_.size();
  // Goes by index, as the recursive calls push onto the same vector and may reallocate it. With 2
  // entries there already and 3 children, this level owns 2 to 4 and cuts the stack back to 2 at
  // the end.
  for (size_t i = first; i < last; ++i) {
    SceneObject* child = Resolve(childScratch_[i]);
    if (!child || child->parent_ != o || !child->awake_) continue;
    // Reads the parent's state again for each child, because a hook of an earlier child may have
    // switched the parent.
    bool should = o->activeInHierarchy_ && child->activeSelf_;
    if (should != child->activeInHierarchy_) SetActiveInHierarchy(child, should);
  }
  childScratch_.resize(first);
}

void World::ComponentAdded(Component* c) {
  SceneObject* o = c->object_;
  // On an inactive object nothing happens yet: RunActivationHooks calls OnCreate when the object
  // first becomes active.
  if (!o->awake_ || !o->activeInHierarchy_) return;
  c->created_ = true;
  Guard(*c, "OnCreate", [c] { c->OnCreate(); });
  // Both flags are tested after OnCreate, which may have disabled the component or its object.
  if (c->enabled_ && o->activeInHierarchy_) ComponentActivityChanged(c, true);
}

void World::ComponentActivityChanged(Component* c, bool on) {
  if (on) {
    // indexed_ and live_ are separate because Awaken indexes components before it runs hooks. Each
    // step tests its own flag, so repeating a call with the same value does nothing.
    if (!c->indexed_) IndexComponent(c, true);
    if (!c->live_) {
      c->live_ = true;
      if (auto attach = c->type_->attach) Guard(*c, "joining the engine", [c, attach] { attach(*c, true); });
      Guard(*c, "OnEnable", [c] { c->OnEnable(); });
      // startQueued_ keeps a component that is switched off and on again before the next frame
      // from being queued twice.
      if (!c->started_ && !c->startQueued_) {
        c->startQueued_ = true;
        pendingStarts_.push_back(c);
      }
    }
  } else {
    if (c->indexed_) IndexComponent(c, false);
    if (c->live_) {
      c->live_ = false;
      // Ends the component's routines: RunRoutines drops those started under an older epoch, even
      // if the component is enabled again before it runs.
      ++c->routineEpoch_;
      // The reverse of enabling: OnDisable runs while the component is still joined to the engine,
      // just as OnEnable runs after joining.
      Guard(*c, "OnDisable", [c] { c->OnDisable(); });
      if (auto attach = c->type_->attach) Guard(*c, "leaving the engine", [c, attach] { attach(*c, false); });
    }
  }
}

World::ObjectIndex& World::IndexIn(StringMap<ObjectIndex>& indexes, const std::string& key) {
  auto it = indexes.find(key);
  if (it == indexes.end()) it = indexes.try_emplace(key, &indexNodes_).first;
  return it->second;
}

void World::IndexObject(SceneObject* o, bool add) {
  if (add) {
    IndexIn(byName_, o->name_)[o->sequence_] = o;
    IndexIn(byTag_, o->tag_.str())[o->sequence_] = o;
    // Objects enter the tag index here whether they are activated, awakened or retagged, so this
    // one call wakes sleepers in all three cases.
    if (!tagSleepers_.empty()) WakeTagSleepers(o->tag_.str());
  } else {
    // The inner index stays in the map when its last object leaves, so lookups must test for an
    // empty one as well as a missing one.
    if (auto it = byName_.find(o->name_); it != byName_.end()) it->second.erase(o->sequence_);
    if (auto it = byTag_.find(o->tag_.str()); it != byTag_.end()) it->second.erase(o->sequence_);
  }
}

void World::IndexComponent(Component* c, bool add) {
  c->indexed_ = add;
  auto found = byType_.find(c->type_);
  if (found == byType_.end()) found = byType_.try_emplace(c->type_, &indexNodes_).first;
  auto& byType = found->second;
  if (add) {
    byType[c->sequence_] = c;
    // A component whose frame hook is idle stays out of frameHooks_ but can still be found by
    // type.
    for (auto [has, list] : {std::pair{c->type_->hasFrame && !c->frameIdle_, &frameHooks_},
                             {c->type_->hasPhysicsStep, &physicsHooks_}})
      if (has) {
        list->index[c->sequence_] = c;
        list->changed = true;
      }
  } else {
    byType.erase(c->sequence_);
    for (HookList* list : {&frameHooks_, &physicsHooks_})
      if (list->index.erase(c->sequence_)) list->changed = true;
  }
}

// Rebuilds the list only when asked for after a change. A walk keeps the returned reference, so
// components indexed or removed meanwhile only set the flag and leave the walked list as it is.
const std::vector<Component*>& World::HookList::Ordered() {
  if (changed) {
    ordered.clear();
    for (auto& [sequence, c] : index) ordered.push_back(c);
    changed = false;
  }
  return ordered;
}

void World::Rename(SceneObject* o, std::string name) {
  bool indexed = o->awake_ && o->activeInHierarchy_;
  // Taken out under the old name before the change, since removal looks the entry up by the
  // current name.
  if (indexed) IndexObject(o, false);
  o->name_ = std::move(name);
  if (indexed) IndexObject(o, true);
}

void World::Retag(SceneObject* o, std::string tag) {
  bool indexed = o->awake_ && o->activeInHierarchy_;
  if (indexed) IndexObject(o, false);
  o->tag_ = std::move(tag);
  if (indexed) IndexObject(o, true);
}

// Two passes, so that every object of a new scene or template copy can be found (by name, tag or
// type) from the first creation hook on: first everything is made findable, then the hooks run in order.
void World::Awaken(SceneObject* root) { Awaken(std::vector<SceneObject*>{root}); }

void World::Awaken(const std::vector<SceneObject*>& roots) {
  std::vector<SceneObject*> order;
  auto collect = [&](auto& self, SceneObject* o) -> void {
    // Parents come before their children, which the activity pass below needs: it reads the
    // parent's finished activeInHierarchy_.
    order.push_back(o);
    for (auto* c : o->children_) self(self, c);
  };
  for (auto* root : roots) collect(collect, root);
  for (auto* o : order) o->awake_ = true;
  for (auto* root : roots)
    if (!root->parent_) (root->kept_ ? keptRoots_ : sceneRoots_).push_back(root);
  std::vector<ObjectId> ids;
  for (auto* o : order) {
    o->activeInHierarchy_ = o->activeSelf_ && (!o->parent_ || o->parent_->activeInHierarchy_);
    ids.push_back(o->id_);
    if (!o->activeInHierarchy_) continue;
    IndexObject(o, true);
    for (auto& c : o->components_)
      if (c->enabled_) IndexComponent(c.get(), true);
  }
  for (ObjectId id : ids) {
    SceneObject* o = Resolve(id);
    // Tested again, as a hook of an earlier object may have deactivated this one. If a hook
    // already activated it fully, the created_ and live_ flags prevent a second round of hooks.
    if (o && o->activeInHierarchy_) RunActivationHooks(o);
  }
}

// OnCreate for every component not created yet, then OnEnable for the enabled ones. Index loops, and
// the activity re-checked: a hook may add components to its own object or deactivate it.
void World::RunActivationHooks(SceneObject* o) {
  for (size_t i = 0; i < o->components_.size() && o->activeInHierarchy_; ++i) {
    Component* c = o->components_[i].get();
    if (!c->created_) {
      // Set before the call, so that OnCreate switching its own object off and on does not run it
      // twice.
      c->created_ = true;
      Guard(*c, "OnCreate", [c] { c->OnCreate(); });
    }
  }
  for (size_t i = 0; i < o->components_.size() && o->activeInHierarchy_; ++i) {
    Component* c = o->components_[i].get();
    if (c->enabled_) ComponentActivityChanged(c, true);
  }
}

// ---------------------------------------------------------------- queries

SceneObject* World::Find(std::string_view nameOrPath) const {
  // A bare name is looked up at any depth, while a path must start at a root, with scene roots
  // tried before kept ones. Inactive objects are not returned either way.
  if (nameOrPath.find('/') == std::string_view::npos) {
    auto it = byName_.find(nameOrPath);
    if (it == byName_.end() || it->second.empty()) return nullptr;
    return it->second.begin()->second;
  }
  return FindPath(nameOrPath, {&sceneRoots_, &keptRoots_}, true);
}

SceneObject* World::FindPath(std::string_view path,
                             std::initializer_list<const std::vector<SceneObject*>*> rootLists,
                             bool activeOnly) {
  // "UI/Panel/Score" splits into "UI" and "Panel/Score". When several roots share the first name,
  // the next is tried if the rest is not found under one.
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (const auto* roots : rootLists)
    for (SceneObject* r : *roots)
      if (r->name_ == first)
        if (SceneObject* o = r->FindChild(rest); o && (!activeOnly || o->activeInHierarchy_)) return o;
  return nullptr;
}

void World::SleepUntilTagged(Component& component, std::string_view tag) {
  // Does not put the component to sleep when an active object with the tag exists already, as no
  // wake-up might follow.
  if (FindWithTag(tag)) return;
  component.SetFrameHookWanted(false);
  auto it = tagSleepers_.find(tag);
  if (it == tagSleepers_.end()) it = tagSleepers_.try_emplace(std::string(tag)).first;
  auto& sleepers = it->second;
  // Scenes unloaded meanwhile leave handles that read null: dropped before the list would grow.
  if (sleepers.size() >= 64 && sleepers.size() == sleepers.capacity())
    std::erase_if(sleepers, [](const Ref<Component>& c) { return !c; });
  sleepers.push_back(&component);
}

void World::WakeTagSleepers(const std::string& tag) {
  auto it = tagSleepers_.find(tag);
  if (it == tagSleepers_.end()) return;
  // The whole list is taken and its entry dropped: a wake-up happens once, and a component that
  // wants to wait again must ask again.
  std::vector<Ref<Component>> sleepers = std::move(it->second);
  tagSleepers_.erase(it);
  for (const Ref<Component>& sleeper : sleepers)
    if (Component* c = sleeper.Get()) c->SetFrameHookWanted(true);
}

SceneObject* World::FindWithTag(std::string_view tag) const {
  auto it = byTag_.find(tag);
  if (it == byTag_.end() || it->second.empty()) return nullptr;
  return it->second.begin()->second;
}

std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  FindAllWithTag(tag, out);
  return out;
}

void World::FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const {
  // Cleared even when nothing matches, so a caller can reuse one vector without seeing old
  // results.
  out.clear();
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) return;
  for (auto& [seq, o] : it->second) out.push_back(o);
}

// ---------------------------------------------------------------- scenes

bool World::LoadScene(std::string_view name) {
  std::string file = assets_->PathOf("scenes/" + std::string(name) + ".json");
  auto text = assets_->ReadFile("scenes/" + std::string(name) + ".json");
  if (!text) {
    Log::Error("Cannot load the scene \"" + std::string(name) + "\": no file " + file);
    return false;
  }
  return LoadSceneFromJson(*text, name);
}

bool World::LoadSceneFromJson(const std::string& text, std::string_view label) {
  if (inFrame_) {
    // Objects of the current frame are still in use: the load waits for the end of the frame.
    requestedScene_.reset();
    // Here true means only that the load is queued; a parse error shows up later, in the log. The
    // latest text replaces an earlier one and cancels a load requested by name.
    pendingSceneJson_ = {text, std::string(label)};
    return true;
  }
  std::vector<SceneObject*> roots;
  try {
    Json json = Assets::ParseJson(text, "scene " + std::string(label));
    // The new scene is built in full before the old one is touched, so a failure leaves the
    // current scene running.
    roots = SceneBuilder::BuildScene(*this, json, "scene " + std::string(label));
  } catch (const std::exception& e) {
    Log::Error(std::string("Scene not loaded, the current scene goes on: ") + e.what());
    return false;
  }
  // Sits between building and awakening: the new roots are not in sceneRoots_ until Awaken lists
  // them, so this unload does not destroy them.
  UnloadScene();
  sceneName_ = std::string(label);
  // By name, so that a log shows the way a play took.
  Log::Info("Scene \"" + sceneName_ + "\" loaded");
  Awaken(roots);
  return true;
}

void World::UnloadScene() {
  // Hooks of the leaving objects may make new ones at the root: those go too, round after round.
  for (int round = 0; !sceneRoots_.empty(); ++round) {
    if (round == 100) {
      Log::Error("Objects keep making objects while the scene unloads; the last ones are left behind");
      sceneRoots_.clear();
      break;
    }
    // The list is let go whole rather than erased from root by root, which made unloading quadratic.
    std::vector<ObjectId> roots;
    roots.reserve(sceneRoots_.size());
    for (auto* root : sceneRoots_) roots.push_back(root->id_);
    // Emptied before any hook runs, so roots made by OnDisable or OnDestroy gather in it for the
    // next round.
    sceneRoots_.clear();
    for (ObjectId id : roots)
      if (SceneObject* root = Resolve(id)) DestroyNow(root);
  }
  // Time left over from the old scene must not cause an early physics step in the new one.
  physicsAccumulator_ = 0;
  for (auto& s : systems_) s->SceneUnloaded(*this);
}

// Frees a tree that was never awakened, children first. No hooks run, and there are no index or
// root list entries to remove.
void World::FreeDormant(SceneObject* o) {
  for (auto* c : std::vector<SceneObject*>(o->children_)) FreeDormant(c);
  if (o->parent_) EraseValue(o->parent_->children_, o);
  Slot& slot = slots_[o->id_.index];
  slot.generation = 0;
  freeSlots_.push_back(o->id_.index);
  --liveObjects_;
  ++destroyed_;
  slot.object.reset();
}

void World::DestroyNow(SceneObject* o) {
  // Deactivates the tree while it is still whole, so each OnDisable runs before the first
  // OnDestroy.
  if (o->awake_ && o->activeInHierarchy_) SetActiveInHierarchy(o, false);
  DetachFromParent(o);
  auto destroyTree = [this](auto& self, SceneObject* node) -> void {
    for (auto* child : std::vector<SceneObject*>(node->children_)) self(self, child);
    for (auto& c : node->components_)
      if (c->created_) Guard(*c, "OnDestroy", [&c] { c->OnDestroy(); });
    Slot& slot = slots_[node->id_.index];
    // Cleared before the object is deleted, so its id is already invalid when the component
    // destructors run.
    slot.generation = 0;
    freeSlots_.push_back(node->id_.index);
    --liveObjects_;
    ++destroyed_;
    slot.object.reset();
  };
  destroyTree(destroyTree, o);
}

// ---------------------------------------------------------------- the frame

void World::Frame(float unscaledDelta) {
  // The time spent in the background is no game time: the clock stands still there and goes on after.
  float dt = std::clamp(lifecycle.FrameStep(unscaledDelta), 0.0f, Time::kMaxFrameDelta);
  time.unscaledDeltaTime = dt;
  time.deltaTime = dt * time.timeScale;
  time.time += time.deltaTime;
  time.unscaledTime += dt;
  ++time.frameCount;

  inFrame_ = true;
  for (auto& s : systems_) s->FrameBegin(*this);
  RunPendingStarts();
  RunPhysicsSteps(time.deltaTime);
  for (auto& s : systems_) s->PointerEvents(*this);
  RunFrameHooks();
  RunRoutines();
  transition_.Advance(*this, dt);
  RunDueDestroys();
  inFrame_ = false;

  if (pendingSceneJson_) {
    auto [text, label] = std::move(*pendingSceneJson_);
    pendingSceneJson_.reset();
    LoadSceneFromJson(text, label);
  } else if (requestedScene_) {
    std::string name = std::move(*requestedScene_);
    requestedScene_.reset();
    LoadScene(name);
  }
  for (auto& s : systems_) s->FrameEnd(*this);
}

void World::RunPendingStarts() {
  startBatch_.clear();
  // An OnStart that enables other components queues them in the fresh list, and they start next
  // frame.
  std::swap(startBatch_, pendingStarts_);
  for (auto& ref : startBatch_) {
    Component* c = ref.Get();
    if (!c) continue;
    c->startQueued_ = false;
    // A component disabled before its start is skipped here. As startQueued_ is already cleared,
    // enabling it later queues it again.
    if (c->started_ || !c->live_ || !c->object_->activeInHierarchy_) continue;
    c->started_ = true;
    Guard(*c, "OnStart", [c] { c->OnStart(); });
  }
}

void World::RunPhysicsSteps(float scaledDelta) {
  physicsAccumulator_ += scaledDelta;
  const float step = time.fixedDeltaTime;
  float frameDelta = time.deltaTime;
  // At the default step, 0.05 accumulated gives two steps and leaves 0.01 for the next frame. The
  // small tolerance lets a sum just short of a step through rounding count as one, which can leave
  // a tiny negative rest; that is set to 0 at the end.
  while (physicsAccumulator_ >= step - 1e-6f) {
    physicsAccumulator_ -= step;
    time.inPhysicsStep = true;
    time.deltaTime = step;
    // Components that appear during the step (a hook enabling another) join at the next one.
    const auto& hooks = physicsHooks_.Ordered();
    for (size_t i = 0, n = hooks.size(); i < n; ++i) {
      AskForComponentsAhead<kStepHookBytes, kHooksAhead>(hooks, i);
      // A component disabled earlier in this step is still in the list, so live_ decides.
      if (Component* c = hooks[i]; c->live_ && c->started_)
        Guard(*c, "OnPhysicsStep", [c] { c->OnPhysicsStep(); });
    }
    for (auto& s : systems_) s->PhysicsStep(*this);
    time.inPhysicsStep = false;
    time.deltaTime = frameDelta;
  }
  if (physicsAccumulator_ < 0) physicsAccumulator_ = 0;
}

void World::RunFrameHooks() {
  // The list may grow during the walk (SetFrameHookWanted), so its size is read again each time.
  const auto& hooks = frameHooks_.Ordered();
  for (size_t i = 0; i < hooks.size(); ++i) {
    AskForComponentsAhead<kHookBytes, kHooksAhead>(hooks, i);
    Component* c = hooks[i];
    // Tells SetFrameHookWanted how far the walk has come; UINT64_MAX afterwards means there is no
    // place left to join.
    frameWalkAt_ = c->sequence_;
    if (c->live_ && c->started_) Guard(*c, "OnFrame", [c] { c->OnFrame(); });
  }
  frameWalkAt_ = UINT64_MAX;
}

void World::SetFrameHookWanted(Component* c, bool wanted) {
  // frameIdle_ is the opposite of wanted, so unequal values mean the state is already as asked.
  if (c->frameIdle_ != wanted) return;
  c->frameIdle_ = !wanted;
  if (!c->indexed_ || !c->type_->hasFrame) return;
  frameHooks_.changed = true;
  if (!wanted) {
    // Leaves the list being walked alone: a component not yet reached can still get its OnFrame
    // this frame.
    frameHooks_.index.erase(c->sequence_);
    return;
  }
  frameHooks_.index[c->sequence_] = c;
  // Back during the walk and not reached yet: into this walk's list at its place.
  if (c->sequence_ <= frameWalkAt_) return;
  auto& list = frameHooks_.ordered;
  // With the walk at 12 in 5, 12, 30, a returning 20 goes in before 30 and runs this frame, while
  // a returning 7 waits for the next. The insertion is behind the current index, so nothing is
  // skipped or called twice.
  auto at = std::lower_bound(list.begin(), list.end(), c->sequence_,
                             [](const Component* x, uint64_t sequence) { return x->sequence_ < sequence; });
  // It may still be listed if it went idle during this same walk.
  if (at == list.end() || *at != c) list.insert(at, c);
}

void World::StartRoutine(Component* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return;
  if (!owner->live_) {
    Log::Warning("A routine of " + owner->object_->Path() + " was not started: the object is inactive");
    h.destroy();
    return;
  }
  RunningRoutine r{h, owner, owner->object_->id_, owner->routineEpoch_};
  h.promise().wakeFrame = time.frameCount;
  // The first stretch runs at once, inside this call. A routine that ends without waiting is never
  // stored.
  if (StepRoutine(r)) routines_.push_back(r);
}

// Resumes a routine; false once it has ended (and its frame is freed).
bool World::StepRoutine(RunningRoutine& r) {
  r.handle.resume();
  if (!r.handle.done()) return true;
  // An exception ends only its own routine: it is logged under the owner's path and does not reach
  // the frame loop.
  if (auto error = r.handle.promise().error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      ReportException(*r.owner, "routine", e.what());
    } catch (...) {
      ReportException(*r.owner, "routine", "unknown exception");
    }
  }
  r.handle.destroy();
  return false;
}

void World::RunRoutines() {
  // The waiting ones move to the batch; those still running come back in order, and routines started
  // during this pass join after them. Both lists keep their capacity.
  routineBatch_.clear();
  std::swap(routineBatch_, routines_);
  size_t kept = 0;
  for (size_t i = 0; i < routineBatch_.size(); ++i) {
    RunningRoutine& r = routineBatch_[i];
    // The object is resolved first, because the owner pointer may be read only while its object
    // exists.
    bool alive = Resolve(r.ownerObject) && r.owner->routineEpoch_ == r.epoch && r.owner->live_;
    if (!alive) {
      r.handle.destroy();
      continue;
    }
    auto& p = r.handle.promise();
    // Both tests must pass. A wait of 0.5 begun at time 3 in frame 100 resumes in the first frame
    // from 101 on whose time reaches 3.5, give or take the tolerance.
    bool due = time.frameCount >= p.wakeFrame && time.time + 1e-5f >= p.wakeTime;
    // Survivors are packed towards the front in place. The reference r stays valid during the
    // step, since new routines go to routines_ and not to this batch.
    if (!due || StepRoutine(r)) routineBatch_[kept++] = r;
  }
  routineBatch_.resize(kept);
  routineBatch_.insert(routineBatch_.end(), routines_.begin(), routines_.end());
  std::swap(routines_, routineBatch_);
}

void World::RunDueDestroys() {
  while (!delayedDestroys_.empty() && delayedDestroys_.begin()->first <= time.time + 1e-5f) {
    ObjectId id = delayedDestroys_.begin()->second;
    delayedDestroys_.erase(delayedDestroys_.begin());
    if (SceneObject* o = Resolve(id)) Destroy(o);
  }
  // Destroying may queue more (OnDestroy destroying others): run until the queue is empty.
  while (!destroyQueue_.empty()) {
    std::vector<ObjectId> batch;
    std::swap(batch, destroyQueue_);
    for (ObjectId id : batch)
      if (SceneObject* o = Resolve(id)) DestroyNow(o);
  }
}

void World::ReportException(Component& component, const char* hookName, const char* what) {
  // Gives a line such as "Root/Child: Type.OnStart failed: reason".
  Log::Error(component.Object().Path() + ": " + component.Type().name + "." + hookName + " failed: " + what);
}

// Routine awaiters.
void Wait::await_suspend(Routine::Handle h) const noexcept {
  World* w = World::Current();
  h.promise().wakeTime = w->time.time + seconds;
  // Even a wait of 0 seconds lasts until the next frame. The wake time is game time, so the wait
  // stands still while timeScale is 0.
  h.promise().wakeFrame = w->time.frameCount + 1;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  World* w = World::Current();
  // No time condition, so the routine resumes next frame even when game time stands still.
  h.promise().wakeTime = 0;
  h.promise().wakeFrame = w->time.frameCount + 1;
}

}  // namespace sw
