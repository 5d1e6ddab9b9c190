#include "engine/core/ComponentType.h"

#include <algorithm>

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

ComponentType& ComponentRegistry::Add(ComponentType type) {
  // A type used from code before its registration ran keeps its address; only its content changes.
  auto known = byType_.find(type.type);
  if (known != byType_.end()) {
    ComponentType* existing = known->second;
    for (auto it = byName_.begin(); it != byName_.end(); ++it)
      if (it->second.get() == existing) {
        auto holder = std::move(it->second);
        byName_.erase(it);
        *existing = std::move(type);
        byName_[existing->name] = std::move(holder);
        return *existing;
      }
  }
  auto holder = std::make_unique<ComponentType>(std::move(type));
  ComponentType* raw = holder.get();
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
