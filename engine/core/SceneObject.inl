// Template members of SceneObject (included by SceneObject.h).
#pragma once
#include "engine/core/ComponentType.h"

namespace sw {

template <class T>
T* SceneObject::AddComponent() {
  return static_cast<T*>(AddComponent(ComponentRegistry::Get().TypeOf<T>()));
}

template <class T>
T* SceneObject::GetComponent() const {
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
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
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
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
