// ResourceManager: the resources of one level scene. "Power" and "Wind" start at 40 each (100 with the
// sixth skill-tree buff); no other kind has an amount. Buildings cost, generators add, sales refund.
//
//   auto* resources = ResourceManager::Instance();         // null once the level's scene is gone
//   if (resources && resources->CanAfford(cost)) resources->SpendResource(cost);
//
// AddResource raises OnResourceAmountChanged before it adds (a listener that reads the amount sees the
// old one; the label catches up in its next frame) and caps amounts at 800. SpendResource raises nothing
// and has no lower limit: callers ask CanAfford first. An operation on a kind without an amount is logged
// and changes nothing.
#pragma once
#include <cstdint>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "game/building/ResourceAmonut.h"
#include "game/building/ResourceTypeSO.h"

namespace sw {

class ResourceManager : public Component {
 public:
  struct EventArgs {};

  static constexpr std::int32_t startAmount = 40;
  static constexpr std::int32_t buffSixStartAmount = 100;
  static constexpr std::int32_t maxAmount = 800;
  static constexpr float buffFiveCostFactor = 0.8f;

  // The manager of the current scene: a later manager replaces an earlier one, and a Ref, so it reads
  // null once that manager's scene is unloaded.
  static ResourceManager* Instance() { return instance_.Get(); }

  std::unordered_map<const ResourceTypeSO*, std::int32_t> resourceAmountDictionary;
  Event<ResourceManager*, const EventArgs&> OnResourceAmountChanged;
  bool isWaterClear = false;

  void OnCreate() override;

  void AddResource(const ResourceTypeSO* resourceType, int amount);
  int GetResourceAmount(const ResourceTypeSO* resourceType) const;
  // Both reload the progress record first, for the fifth buff's discount.
  bool CanAfford(const ResourceAmonut& resourceAmonut);
  void SpendResource(const ResourceAmonut& resourceAmonut);

  // CanAfford with the buffs as last loaded, without reading the file: for the ghost's look every frame.
  bool WouldAfford(const ResourceAmonut& resourceAmonut) const;
  // The amount a cost takes: the listed amount, or 0.8 of it truncated with the fifth buff.
  static std::int32_t EffectiveCost(const ResourceAmonut& resourceAmonut, bool buffFive);

  static void Declare(Declaration<ResourceManager>& d) {
    d.Field("isWaterClear", &ResourceManager::isWaterClear);
  }

 private:
  // The kind's entry, or null (logged, naming `operation`) when it has none.
  const std::int32_t* Amount(const ResourceTypeSO* resourceType, const char* operation) const;
  std::int32_t* Amount(const ResourceTypeSO* resourceType, const char* operation);

  static inline Ref<ResourceManager> instance_;
};

}  // namespace sw
