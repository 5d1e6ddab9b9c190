// What the engine knows of a component class: its name in scene files, how to make one, its declared
// fields and bindable operations, which hooks it overrides (so only those are called), and how it joins
// the engine's systems.
#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/Ref.h"

namespace sw {

class Component;
class LoadContext;
using Json = nlohmann::json;

// An argument of a bound operation: none, one plain value, or an object (`"arg": {"object": path}`).
using Value = std::variant<std::monostate, bool, int, float, std::string, Ref<SceneObject>>;

struct FieldInfo {
  std::string name;
  std::function<void(void* target, const Json& value, LoadContext& context)> read;
};

struct OperationInfo {
  std::string name;
  std::function<void(Component& target, const Value& argument)> call;
};

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  void* (*target)(Component*) = nullptr;  // the component as its own class, for field writes
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  bool hasFrame = false;
  bool hasPhysicsStep = false;
  bool hasTriggerBegin = false;
  bool hasTriggerEnd = false;
  bool hasCollisionBegin = false;
  // Joins (true) or leaves (false) the engine's systems: physics for colliders, drawing for drawables...
  // The world calls it around OnEnable/OnDisable, so an override of those hooks cannot skip it. From the
  // class's static `AttachToEngine(Component&, bool)`, inherited by its subclasses.
  void (*attach)(Component&, bool attached) = nullptr;
  bool registered = true;  // false for a type known only from code so far (no SW_COMPONENT ran yet)
  // Dense and stable once the registry holds the type (kNoSerial before): what lookups by class cache by.
  static constexpr uint32_t kNoSerial = UINT32_MAX;
  uint32_t serial = kNoSerial;

  const FieldInfo* FindField(std::string_view field) const;
  const OperationInfo* FindOperation(std::string_view operation) const;
};

class ComponentRegistry {
 public:
  static ComponentRegistry& Get();
  // The registered type of T, or a bare one (no fields) made on first use.
  template <class T>
  const ComponentType& TypeOf();
  const ComponentType* Find(std::string_view name) const;
  // Registers a type. A name taken by another registration is refused (logged) and the first one kept:
  // replacing it would free a type that components and scene data still point at.
  ComponentType& Add(ComponentType type);
  std::vector<std::string> Names() const;

 private:
  std::unordered_map<std::string, std::unique_ptr<ComponentType>> byName_;
  std::unordered_map<std::type_index, ComponentType*> byType_;
  uint32_t nextSerial_ = 0;
};

class Collider;
struct Collision;

// A hook is overridden when &T::Hook is no longer Component's own.
template <class T>
constexpr bool OverridesFrame() {
  return !std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>;
}
template <class T>
constexpr bool OverridesPhysicsStep() {
  return !std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>;
}
template <class T>
constexpr bool OverridesTriggerBegin() {
  return !std::is_same_v<decltype(&T::OnTriggerBegin), void (Component::*)(Collider&)>;
}
template <class T>
constexpr bool OverridesTriggerEnd() {
  return !std::is_same_v<decltype(&T::OnTriggerEnd), void (Component::*)(Collider&)>;
}
template <class T>
constexpr bool OverridesCollisionBegin() {
  return !std::is_same_v<decltype(&T::OnCollisionBegin), void (Component::*)(const Collision&)>;
}
template <class T>
concept AttachesToEngine = requires(Component& c) {
  T::AttachToEngine(c, true);
};

template <class T>
ComponentType BareComponentType(std::string name) {
  ComponentType t;
  t.name = std::move(name);
  t.type = typeid(T);
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
    t.create = [] { return std::unique_ptr<Component>(new T()); };
  t.target = [](Component* c) -> void* { return static_cast<T*>(c); };
  t.hasFrame = OverridesFrame<T>();
  t.hasPhysicsStep = OverridesPhysicsStep<T>();
  t.hasTriggerBegin = OverridesTriggerBegin<T>();
  t.hasTriggerEnd = OverridesTriggerEnd<T>();
  t.hasCollisionBegin = OverridesCollisionBegin<T>();
  if constexpr (AttachesToEngine<T>)
    t.attach = [](Component& c, bool attached) { T::AttachToEngine(c, attached); };
  return t;
}

template <class T>
const ComponentType& ComponentRegistry::TypeOf() {
  auto it = byType_.find(typeid(T));
  if (it != byType_.end()) return *it->second;
  ComponentType bare = BareComponentType<T>(typeid(T).name());
  bare.registered = false;
  return Add(std::move(bare));
}

}  // namespace sw
