// What the engine knows of a component class: its name in scene files, how to make one, its declared
// fields and bindable operations, and which per-frame hooks it overrides (so only those are called).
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
  ComponentType& Add(ComponentType type);
  std::vector<std::string> Names() const;

 private:
  std::unordered_map<std::string, std::unique_ptr<ComponentType>> byName_;
  std::unordered_map<std::type_index, ComponentType*> byType_;
};

template <class T>
constexpr bool OverridesFrame() {
  return !std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>;
}
template <class T>
constexpr bool OverridesPhysicsStep() {
  return !std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>;
}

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
  return t;
}

template <class T>
const ComponentType& ComponentRegistry::TypeOf() {
  auto it = byType_.find(typeid(T));
  if (it != byType_.end()) return *it->second;
  return Add(BareComponentType<T>(typeid(T).name()));
}

}  // namespace sw
