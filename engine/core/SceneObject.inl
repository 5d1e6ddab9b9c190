// Template members of SceneObject (included by SceneObject.h).
#pragma once
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/ComponentType.h"

namespace sw {

// `c`, of the registered type `type`, as a T, or null. Every component of a registered type has that
// type's class, so the cast is asked once per (T, type) and remembered: contacts and hits look
// components up every step, and a dynamic_cast per component looked at cost more than the work they
// do. Once known, the answer needs only the type, not the component's own memory.
template <class T>
T* ComponentAs(const ComponentType& type, Component* c) {
  if constexpr (std::is_base_of_v<Component, T>) {
    const uint32_t serial = type.serial;
    if (serial != ComponentType::kNoSerial) {
      static std::vector<int8_t> known;  // by serial: 0 not asked yet, 1 a T, -1 not
      if (serial >= known.size()) known.resize(serial + 1, 0);
      int8_t& is = known[serial];
      if (!is) is = dynamic_cast<T*>(c) ? 1 : -1;
      return is > 0 ? static_cast<T*>(c) : nullptr;
    }
  }
  return dynamic_cast<T*>(c);
}

template <class T>
T* ComponentAs(Component* c) {
  return ComponentAs<T>(c->Type(), c);
}

template <class T>
T* SceneObject::AddComponent() {
  return static_cast<T*>(AddComponent(ComponentRegistry::Get().TypeOf<T>()));
}

template <class T>
T* SceneObject::GetComponent() const {
  for (size_t i = 0; i < componentTypes_.size(); ++i)
    if (auto* t = ComponentAs<T>(*componentTypes_[i], components_[i].get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> out;
  for (size_t i = 0; i < componentTypes_.size(); ++i)
    if (auto* t = ComponentAs<T>(*componentTypes_[i], components_[i].get())) out.push_back(t);
  return out;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (auto* child : children_)
    if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (size_t i = 0; i < componentTypes_.size(); ++i)
    if (auto* t = ComponentAs<T>(*componentTypes_[i], components_[i].get())) out.push_back(t);
  for (auto* child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (auto* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}

}  // namespace sw
