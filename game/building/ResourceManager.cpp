/*
 * Keeps one amount per resource kind, keyed by the asset's address, and applies the saved buffs to
 * starting amounts and costs. The amount operations look their entry up through Amount, which logs
 * a missing one, while WouldAfford searches quietly. CanAfford and SpendResource share
 * EffectiveCost, so the price checked and the price taken agree as long as the saved buff does not
 * change in between.
 */
#include "game/building/ResourceManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/building/ResourceTypeListSO.h"
#include "game/persistence/SaveManager.h"

namespace sw {
namespace {

// The progress record as the file has it now; null without a save system (a bare test scene), which
// reads as no buffs.
SaveManager* ReloadedProgress() {
  SaveManager* save = SaveManager::Instance();
  // Loading first means the caller's flag check sees the stored progress and not an older copy in
  // memory.
  if (save) save->LoadLevel();
  return save;
}

std::string NameOf(const ResourceTypeSO* resourceType) {
  return resourceType ? "\"" + resourceType->name + "\"" : "no kind";
}

}  // namespace

void ResourceManager::OnCreate() {
  instance_ = this;
  resourceAmountDictionary.clear();
  auto list = ResourceTypeListSO::Load(GetWorld());
  if (!list) return;
  for (const auto& kind : list->list) {
    // Kinds skipped here, such as Water, get no entry, so the amount operations refuse them.
    if (!kind || (kind->name != "Power" && kind->name != "Wind")) continue;
    SaveManager* save = ReloadedProgress();
    // The key is the asset's address: a lookup must use the same shared asset object, as another
    // one with an equal name would not match.
    resourceAmountDictionary.insert_or_assign(kind.get(),
                                              save && save->isBuffSix ? buffSixStartAmount : startAmount);
  }
}

const std::int32_t* ResourceManager::Amount(const ResourceTypeSO* resourceType, const char* operation) const {
  auto it = resourceAmountDictionary.find(resourceType);
  if (it != resourceAmountDictionary.end()) return &it->second;
  Log::Error(std::string("ResourceManager.") + operation + ": no amount of " + NameOf(resourceType) +
             " (only Power and Wind have one)");
  return nullptr;
}

std::int32_t* ResourceManager::Amount(const ResourceTypeSO* resourceType, const char* operation) {
  // as_const selects the const overload, which does the search and the logging; without it this
  // would call itself. Casting the const away is allowed because this object is not const here.
  return const_cast<std::int32_t*>(std::as_const(*this).Amount(resourceType, operation));
}

void ResourceManager::AddResource(const ResourceTypeSO* resourceType, int amount) {
  // Raised before the lookup, so listeners are called even when the kind turns out to have no
  // amount.
  OnResourceAmountChanged.Invoke(this, EventArgs{});
  std::int32_t* entry = Amount(resourceType, "AddResource");
  if (!entry) return;
  // Added in 64 bits so the sum cannot overflow before it is clamped: 790 + 20 ends at 800.
  std::int64_t next = std::int64_t(*entry) + amount;
  *entry = std::int32_t(std::clamp<std::int64_t>(next, INT32_MIN, maxAmount));
}

int ResourceManager::GetResourceAmount(const ResourceTypeSO* resourceType) const {
  const std::int32_t* entry = Amount(resourceType, "GetResourceAmount");
  return entry ? *entry : 0;
}

std::int32_t ResourceManager::EffectiveCost(const ResourceAmonut& resourceAmonut, bool buffFive) {
  if (!buffFive) return resourceAmonut.amonut;
  // A cost of 30 becomes 24, and 12 becomes 9, since 9.6 loses its fraction.
  return std::int32_t(float(resourceAmonut.amonut) * buffFiveCostFactor);
}

bool ResourceManager::CanAfford(const ResourceAmonut& resourceAmonut) {
  SaveManager* save = ReloadedProgress();
  const std::int32_t* entry = Amount(resourceAmonut.resourceType.get(), "CanAfford");
  // A kind without an amount counts as not affordable, even at a cost of 0.
  return entry && *entry >= EffectiveCost(resourceAmonut, save && save->isBuffFive);
}

void ResourceManager::SpendResource(const ResourceAmonut& resourceAmonut) {
  SaveManager* save = ReloadedProgress();
  std::int32_t* entry = Amount(resourceAmonut.resourceType.get(), "SpendResource");
  if (!entry) return;
  // The result may go below zero: 10 less a cost of 24 leaves -14. Only the lower end of the
  // 32-bit range is enforced.
  std::int64_t next = std::int64_t(*entry) - EffectiveCost(resourceAmonut, save && save->isBuffFive);
  *entry = std::int32_t(std::max<std::int64_t>(next, INT32_MIN));
}

bool ResourceManager::WouldAfford(const ResourceAmonut& resourceAmonut) const {
  // Searches the map directly because Amount would log an error on every frame for a kind without
  // an entry.
  auto it = resourceAmountDictionary.find(resourceAmonut.resourceType.get());
  if (it == resourceAmountDictionary.end()) return false;
  // Uses the flags already in memory, so a buff saved since the last load shows only after another
  // call reloads the record.
  const SaveManager* save = SaveManager::Instance();
  return it->second >= EffectiveCost(resourceAmonut, save && save->isBuffFive);
}

SW_COMPONENT(ResourceManager)

}  // namespace sw
