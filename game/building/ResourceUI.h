// ResourceUI: shows the Power amount on the label of the object tagged "POWER", when it starts, on each
// change the resource manager announces, and every frame (so a spend, which announces nothing, shows by
// the next frame). "Wind" is shown nowhere.
#pragma once
#include <memory>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "engine/ui/Label.h"
#include "game/building/ResourceManager.h"
#include "game/building/ResourceTypeListSO.h"

namespace sw {

class ResourceUI : public Component {
 public:
  static constexpr const char* labelTag = "POWER";

  std::shared_ptr<ResourceTypeListSO> resourceTypeList;
  // The label found for each shown kind, on first use (a RichLabel or a plain Label).
  std::unordered_map<const ResourceTypeSO*, Ref<Label>> resourceTypeTMPDictionary;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

  void ResourceManager_OnResourceAmountChanged(ResourceManager* sender, const ResourceManager::EventArgs& e);
  void UpdateResourceAmount();

  static void Declare(Declaration<ResourceUI>& d) {
    d.Field("resourceTypeList", &ResourceUI::resourceTypeList);
  }

 private:
  void Subscribe();
  Ref<ResourceManager> subscribedTo_;
};

}  // namespace sw
