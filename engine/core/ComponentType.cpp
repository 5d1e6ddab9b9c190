/*
 * Finds a component type's fields and operations by name, and keeps the one process-wide registry
 * of types. The registry indexes a type twice: `byName_` owns it and `byType_` points at the same
 * object, so Add has to keep the two in step.
 */
#include "engine/core/ComponentType.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace sw {

const FieldInfo* ComponentType::FindField(std::string_view field) const {
  for (auto& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

const OperationInfo* ComponentType::FindOperation(std::string_view operation) const {
  for (auto& o : operations)
    if (o.name == operation) return &o;
  return nullptr;
}

ComponentRegistry& ComponentRegistry::Get() {
  static ComponentRegistry registry;
  return registry;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second.get();
}

// The first registration wins: on a clash the caller gets the type already there, not the one
// passed in.
ComponentType& ComponentRegistry::Add(ComponentType type) {
  auto known = byType_.find(type.type);
  // A type used from code before its registration ran keeps its address; only its content changes.
  if (known != byType_.end() && !known->second->registered && !byName_.count(type.name)) {
    ComponentType* existing = known->second;
    // The owner is moved out before the erase, which would otherwise destroy the type, and the
    // erase needs the old name, so both precede the assignment. That overwrites `serial` too,
    // hence the saved copy.
    auto holder = std::move(byName_.at(existing->name));
    byName_.erase(existing->name);
    const uint32_t serial = existing->serial;
    *existing = std::move(type);
    existing->serial = serial;
    byName_[existing->name] = std::move(holder);
    return *existing;
  }
  if (auto taken = byName_.find(type.name); taken != byName_.end()) {
    Log::Error("The component name \"" + type.name +
               "\" is registered twice; the second registration is ignored");
    return *taken->second;
  }
  if (known != byType_.end()) {
    Log::Error("The component type " + known->second->name + " is registered again as \"" + type.name +
               "\"; the second registration is ignored");
    return *known->second;
  }
  auto holder = std::make_unique<ComponentType>(std::move(type));
  ComponentType* raw = holder.get();
  raw->serial = nextSerial_++;
  byType_[raw->type] = raw;
  byName_[raw->name] = std::move(holder);
  return *raw;
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> names;
  for (auto& [name, t] : byName_) names.push_back(name);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace sw
