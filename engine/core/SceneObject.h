// SceneObject: a named, tagged node of the scene tree with a 2D transform (plus a depth coordinate
// that the game keeps but drawing ignores) and an ordered list of components.
#pragma once
#include <cstddef>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Name.h"
#include "engine/core/Ref.h"
#include "engine/core/SizeClassPool.h"

namespace sw {

class World;
struct ComponentType;

class SceneObject {
 public:
  // Objects lie side by side, in creation order (SizeClassPool.h).
  static void* operator new(size_t bytes) { return SizeClassPool::Allocate(bytes); }
  static void operator delete(void* block, size_t bytes) noexcept { SizeClassPool::Free(block, bytes); }

  ObjectId Id() const { return id_; }
  World& GetWorld() const { return *world_; }

  const std::string& Name() const { return name_; }
  void SetName(std::string name);
  const std::string& Tag() const { return tag_.str(); }
  void SetTag(std::string tag);
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Hierarchy. Children are in order; raw pointers stay valid until the end of the frame.
  SceneObject* Parent() const { return parent_; }
  void SetParent(SceneObject* parent, bool keepWorldPosition = true);
  const std::vector<SceneObject*>& Children() const { return children_; }
  int ChildCount() const { return int(children_.size()); }
  SceneObject* Child(int i) const { return children_.at(size_t(i)); }
  // A descendant by relative path "a/b/c" (any activity).
  SceneObject* FindChild(std::string_view path) const;
  // "Root/Child/Grandchild".
  std::string Path() const;
  // Destroyed at the end of this frame, or marked to be destroyed later (Destroy(object, seconds)).
  bool IsDestroyed() const { return pendingDestroy_ || destroyScheduled_; }
  bool KeptAcrossLoads() const;

  // Transform. Local values are relative to the parent; rotation in degrees about the depth axis.
  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  float LocalRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }
  Vec2 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec2 s) { localScale_ = s; }
  // Inline for a root object (most of what moves: enemies, shots), whose world transform is its local one.
  Vec3 Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }
  void SetPosition(Vec3 worldPosition) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
  }
  float Rotation() const { return parent_ ? parent_->Rotation() + localRotation_ : localRotation_; }
  void SetRotation(float worldDegrees);
  Vec2 LossyScale() const;
  // Position(), Rotation() and LossyScale() in one walk up the parents (what drawing asks every frame).
  struct Pose {
    Vec3 position;
    float rotation;
    Vec2 scale;
  };
  Pose WorldPose() const {
    return parent_ ? ChildWorldPose() : Pose{localPosition_, localRotation_, localScale_};
  }
  Vec3 Up() const;                            // the local +y axis in world space
  Vec3 Right() const;                         // the local +x axis in world space
  Vec3 Forward() const { return {0, 0, 1}; }  // a 2D object always faces the viewer's depth axis
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  // Components.
  template <class T>
  T* AddComponent();
  Component* AddComponent(const ComponentType& type);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // On this object or a descendant, depth first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  // On this object or its nearest ancestor that has one.
  template <class T>
  T* GetComponentInParent() const;
  const std::pmr::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  // The registered type of each of Components(), in the same order: a look for a class reads this one
  // array instead of every component on the way.
  const std::pmr::vector<const ComponentType*>& ComponentTypes() const { return componentTypes_; }

 private:
  friend class World;
  friend class SceneBuilder;
  friend class Component;
  // Types first, so that a look for a class reads the lines right after the headers.
  SceneObject() {
    componentTypes_.reserve(kComponentsKeptInside);
    components_.reserve(kComponentsKeptInside);
  }
  Component* Attach(std::unique_ptr<Component> c, const ComponentType& type);
  Pose ChildWorldPose() const;
  static const sw::Name& Untagged();

  // What every frame reads (the transform and the way up to the parent's) and what a contact's
  // listeners check (the flags, the tag) in the first cache line.
  World* world_ = nullptr;
  ObjectId id_;
  SceneObject* parent_ = nullptr;
  Vec3 localPosition_;
  float localRotation_ = 0;
  Vec2 localScale_{1, 1};
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool awake_ = false;  // hooks may run (false while a scene is being built)
  bool pendingDestroy_ = false;
  bool destroyScheduled_ = false;
  bool kept_ = false;
  sw::Name tag_ = Untagged();
  // The lists of its first components are kept in the object itself: a look for a component (each
  // contact's, each hit's) reads the object, which the physics asks for ahead, and no blocks apart.
  // After the first line: the lists' memory (read only when one grows), their headers, their items;
  // the headers and items, with the first line, are the object's first kLookupBytes.
  static constexpr size_t kComponentsKeptInside = 12;
  std::pmr::monotonic_buffer_resource componentListMemory_{componentLists_, sizeof componentLists_};
  std::pmr::vector<std::unique_ptr<Component>> components_{&componentListMemory_};
  std::pmr::vector<const ComponentType*> componentTypes_{&componentListMemory_};
  alignas(sizeof(void*)) std::byte componentLists_[2 * kComponentsKeptInside * sizeof(void*)];
  // Read seldom.
  uint64_t sequence_ = 0;
  std::vector<SceneObject*> children_;
  std::string name_;

 public:
  // What a look for a component or a check of the tag reads of an object (its first bytes), to ask
  // for ahead of it.
  static constexpr size_t kLookupBytes = 384;
};

}  // namespace sw

#include "engine/core/SceneObject.inl"
