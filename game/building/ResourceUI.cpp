#include "game/building/ResourceUI.h"

#include <string>

#include "engine/core/World.h"

namespace sw {

void ResourceUI::OnCreate() {
  if (!resourceTypeList) resourceTypeList = ResourceTypeListSO::Load(GetWorld());
}

void ResourceUI::OnStart() {
  Subscribe();
  UpdateResourceAmount();
}

void ResourceUI::OnFrame() {
  // A manager that appears later (or a new one) is listened to from then on.
  if (subscribedTo_ != ResourceManager::Instance()) Subscribe();
  UpdateResourceAmount();
}

void ResourceUI::OnDestroy() {
  if (ResourceManager* manager = subscribedTo_.Get())
    manager->OnResourceAmountChanged.Remove(this, &ResourceUI::ResourceManager_OnResourceAmountChanged);
}

void ResourceUI::Subscribe() {
  OnDestroy();
  subscribedTo_ = ResourceManager::Instance();
  if (ResourceManager* manager = subscribedTo_.Get())
    manager->OnResourceAmountChanged.Add(this, &ResourceUI::ResourceManager_OnResourceAmountChanged);
}

void ResourceUI::ResourceManager_OnResourceAmountChanged(ResourceManager*,
                                                         const ResourceManager::EventArgs&) {
  UpdateResourceAmount();
}

void ResourceUI::UpdateResourceAmount() {
  ResourceManager* manager = ResourceManager::Instance();
  if (!resourceTypeList || !manager) return;
  for (const auto& kind : resourceTypeList->list) {
    if (!kind || kind->name != "Power") continue;
    int amount = manager->GetResourceAmount(kind.get());
    auto it = resourceTypeTMPDictionary.find(kind.get());
    if (it == resourceTypeTMPDictionary.end() || !it->second) {
      SceneObject* holder = GetWorld().FindWithTag(labelTag);
      Label* label = holder ? holder->GetComponent<Label>() : nullptr;
      if (!label) continue;  // no label to show it on (yet)
      it = resourceTypeTMPDictionary.insert_or_assign(kind.get(), Ref<Label>(label)).first;
    }
    // Small numbers stay in the string's own buffer: no allocation per frame.
    it->second->SetText(std::to_string(amount));
  }
}

SW_COMPONENT(ResourceUI)

}  // namespace sw
