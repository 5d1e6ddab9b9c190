// World: everything of one run. It owns the objects (of the active scene and those kept across scene
// loads), the clock, the random generator, the systems (physics, input, audio, drawing), the scene
// transition and the loaded assets, and runs the frame:
//
//   input snapshot → pending OnStarts → physics steps (OnPhysicsStep, contacts) → pointer events →
//   OnFrame (creation order) → routines → due destroys → requested scene load → drawing
//
// Queries are index lookups: Find, FindWithTag, FindAllWithTag and FindFirst<T> cost what their
// answer costs.
#pragma once
#include <initializer_list>
#include <map>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/AppLifecycle.h"
#include "engine/core/Math.h"
#include "engine/core/Prefetch.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneTransition.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"

namespace sw {

struct TemplateAsset;
using Template = std::shared_ptr<const TemplateAsset>;
class Assets;

struct WorldOptions {
  std::string assetsFolder;  // empty: the build's assets folder
  uint32_t seed = 12345;
  // Assets another world loaded already, shared rather than read and parsed again (the fuzz targets
  // start a world per input); null: the world loads its own from `assetsFolder`.
  std::shared_ptr<Assets> assets;
};

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world of this run (the engine runs one at a time).
  static World* Current();

  // --- objects
  // A new empty active object at the root of the active scene (or under `parent`).
  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
  // A copy of a template at its own position, or at `position` (world), optionally under `parent`.
  // The copy's OnCreate hooks have run when this returns.
  SceneObject* Instantiate(const Template& t, SceneObject* parent = nullptr);
  SceneObject* Instantiate(const Template& t, Vec3 position, SceneObject* parent = nullptr);
  // Destroyed at the end of this frame, or after `seconds` of game time.
  void Destroy(SceneObject* object);
  void Destroy(SceneObject* object, float seconds);
  // Makes a root object survive scene loads (an object with a parent is moved to the root first).
  void KeepAcrossLoads(SceneObject* object);
  // Starts loading what Resolve(id) reads, to resolve it a little later without waiting.
  void AskToResolve(ObjectId id) const {
    if (id.index < slots_.size()) AskFor<sizeof(Slot)>(&slots_[id.index]);
  }
  // Inline: every Ref read and every contact asks it.
  SceneObject* Resolve(ObjectId id) const {
    if (id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return (s.generation == id.generation && id.generation != 0) ? s.object.get() : nullptr;
  }

  // --- queries (active objects, enabled components)
  SceneObject* Find(std::string_view nameOrPath) const;
  // The object at "Root/Child/..." under the first root of that name that has it, among `rootLists` in
  // order; with `activeOnly`, only an object active in the hierarchy counts.
  static SceneObject* FindPath(std::string_view path,
                               std::initializer_list<const std::vector<SceneObject*>*> rootLists,
                               bool activeOnly);
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
  void FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const;
  // For a component that asks FindWithTag every frame for an object that is rarely there: it leaves the
  // OnFrame calls (SetFrameHookWanted(false)) until an object with `tag` becomes active, then comes back
  // (called in that same frame when its turn is still ahead, as if it had kept asking). Nothing happens
  // when such an object is active already.
  void SleepUntilTagged(Component& component, std::string_view tag);
  template <class T>
  T* FindFirst() const;
  template <class T>
  void FindAll(std::vector<T*>& out) const;
  // Root objects of the active scene, in scene order (kept objects are not part of it).
  const std::vector<SceneObject*>& SceneRoots() const { return sceneRoots_; }
  const std::vector<SceneObject*>& KeptRoots() const { return keptRoots_; }
  size_t ObjectCount() const { return liveObjects_; }
  // Objects destroyed so far. While it stays the same, every reference that resolved still does, so a
  // list of references needs no pruning walk.
  uint64_t DestroyedCount() const { return destroyed_; }

  // --- scenes
  const std::string& ActiveSceneName() const { return sceneName_; }
  // Loads assets/scenes/<name>.json now. On failure the error is logged and the current scene stays.
  bool LoadScene(std::string_view name);
  bool LoadSceneFromJson(const std::string& text, std::string_view label);
  // Loads at the end of this frame (after destroys).
  void RequestSceneLoad(std::string name) { requestedScene_ = std::move(name); }
  SceneTransition& Transition() { return transition_; }

  // --- the frame
  void Frame(float unscaledDelta);
  Time time;
  Random random;
  // The app's going to the background and back, low memory, its end (raised by the platform).
  AppLifecycle lifecycle;
  Assets& GetAssets() { return *assets_; }
  const std::shared_ptr<Assets>& SharedAssets() const { return assets_; }
  template <class S>
  S& Get() const;
  template <class S>
  S* TryGet() const;

  // Calls `hook` on `component`, catching and logging anything it throws (authoring faults never end
  // the game).
  template <class F>
  void Guard(Component& component, const char* hookName, F&& hook);
  void ReportException(Component& component, const char* hookName, const char* what);

 private:
  friend class SceneObject;
  friend class Component;
  friend class SceneBuilder;
  friend struct Wait;
  friend struct NextFrame;

  struct Slot {
    uint32_t generation = 0;  // of the object in it; 0 while free
    std::unique_ptr<SceneObject> object;
  };
  struct RunningRoutine {
    Routine::Handle handle;
    Component* owner;
    ObjectId ownerObject;
    uint32_t epoch;
  };
  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  template <class V>
  using StringMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;
  // Ordered by creation; their nodes come from indexNodes_, so objects switched off and on again (a
  // pool's copies) reuse nodes instead of allocating.
  using ObjectIndex = std::pmr::map<uint64_t, SceneObject*>;
  using ComponentIndex = std::pmr::map<uint64_t, Component*>;

  // Building objects: dormant objects exist but run no hooks until Awaken.
  SceneObject* NewObject(std::string name, SceneObject* parent, bool dormant);
  void Awaken(SceneObject* root);
  void Awaken(const std::vector<SceneObject*>& roots);
  void AttachToParent(SceneObject* object, SceneObject* parent);
  void DetachFromParent(SceneObject* object);
  void RefreshActive(SceneObject* object);
  void SetActiveInHierarchy(SceneObject* object, bool active);
  void RunActivationHooks(SceneObject* object);
  void ComponentAdded(Component* component);
  void ComponentActivityChanged(Component* component, bool nowActiveAndEnabled);
  void IndexObject(SceneObject* object, bool add);
  void IndexComponent(Component* component, bool add);
  void WakeTagSleepers(const std::string& tag);
  void Rename(SceneObject* object, std::string name);
  void Retag(SceneObject* object, std::string tag);
  void StartRoutine(Component* owner, Routine routine);
  bool StepRoutine(RunningRoutine& r);
  void RunPendingStarts();
  void RunPhysicsSteps(float scaledDelta);
  void RunFrameHooks();
  void SetFrameHookWanted(Component* component, bool wanted);
  void RunRoutines();
  void RunDueDestroys();
  void DestroyNow(SceneObject* object);
  void UnloadScene();
  ObjectIndex& IndexIn(StringMap<ObjectIndex>& indexes, const std::string& key);
  void FreeDormant(SceneObject* object);

  std::shared_ptr<Assets> assets_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  size_t liveObjects_ = 0;
  uint64_t destroyed_ = 0;
  uint64_t nextSequence_ = 1;
  std::vector<SceneObject*> sceneRoots_;
  std::vector<SceneObject*> keptRoots_;
  std::string sceneName_;
  std::optional<std::string> requestedScene_;
  SceneTransition transition_;

  std::pmr::unsynchronized_pool_resource indexNodes_;
  StringMap<ObjectIndex> byName_;
  StringMap<ObjectIndex> byTag_;
  StringMap<std::vector<Ref<Component>>> tagSleepers_;  // by the tag they wait for
  // Keyed by the registered type (a stable address): cheaper to hash than the type's name.
  std::unordered_map<const ComponentType*, ComponentIndex> byType_;
  // The components whose class overrides a per-frame hook, in creation order. The flat list is made
  // again only after the index changed, so a steady frame walks a plain array.
  struct HookList {
    ComponentIndex index;
    std::vector<Component*> ordered;
    bool changed = false;
    const std::vector<Component*>& Ordered();
  };
  HookList frameHooks_{ComponentIndex{&indexNodes_}, {}, false};
  HookList physicsHooks_{ComponentIndex{&indexNodes_}, {}, false};
  uint64_t frameWalkAt_ = UINT64_MAX;  // creation order of the OnFrame running now; none: the largest
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Ref<Component>> startBatch_;
  std::vector<RunningRoutine> routines_;
  std::vector<RunningRoutine> routineBatch_;
  std::vector<ObjectId> childScratch_;  // a stack: activity changes walk children by id
  std::vector<ObjectId> destroyQueue_;
  std::multimap<float, ObjectId> delayedDestroys_;
  float physicsAccumulator_ = 0;
  bool inFrame_ = false;
  std::optional<std::pair<std::string, std::string>> pendingSceneJson_;

  std::vector<std::unique_ptr<System>> systems_;
  std::unordered_map<std::type_index, System*> systemsByType_;
};

template <class T>
T* World::FindFirst() const {
  static const ComponentType* type = &ComponentRegistry::Get().TypeOf<T>();
  auto it = byType_.find(type);
  if (it == byType_.end() || it->second.empty()) return nullptr;
  return static_cast<T*>(it->second.begin()->second);
}

template <class T>
void World::FindAll(std::vector<T*>& out) const {
  out.clear();
  static const ComponentType* type = &ComponentRegistry::Get().TypeOf<T>();
  auto it = byType_.find(type);
  if (it == byType_.end()) return;
  for (auto& [seq, c] : it->second) out.push_back(static_cast<T*>(c));
}

template <class S>
S* World::TryGet() const {
  auto it = systemsByType_.find(typeid(S));
  return it == systemsByType_.end() ? nullptr : static_cast<S*>(it->second);
}

template <class S>
S& World::Get() const {
  return *TryGet<S>();
}

template <class F>
void World::Guard(Component& component, const char* hookName, F&& hook) {
  try {
    hook();
  } catch (const std::exception& e) {
    ReportException(component, hookName, e.what());
  } catch (...) {
    ReportException(component, hookName, "unknown exception");
  }
}

}  // namespace sw
