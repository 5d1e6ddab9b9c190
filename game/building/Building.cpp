/*
 * Ties a building to its type and health, shows or hides the sell interface, and pays a partial
 * refund on sale. Death and sale both end in destroying the whole object, but only a sale adds
 * resources. Sell reads the type from the holder again, not from what OnStart stored.
 */
#include "game/building/Building.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/building/BuildingTypeHolder.h"
#include "game/building/CursorManager.h"
#include "game/building/ResourceManager.h"

namespace sw {

void Building::OnStart() {
  isOpen = true;
  BuildingTypeHolder* holder = GetComponent<BuildingTypeHolder>();
  buildingType = holder ? holder->buildingType : nullptr;
  if (!buildingType) Log::Error("Building \"" + Object().Path() + "\" has no BuildingTypeHolder with a type");
  healthSystem = GetComponent<HealthSystem>();
  if (HealthSystem* health = healthSystem.Get()) {
    health->OnDied.Add(this, &Building::HealthSystem_OnDied);
    // Remembered separately so that OnDestroy unsubscribes from the very object subscribed to
    // here.
    listenedTo_ = health;
  } else {
    Log::Error("Building \"" + Object().Path() + "\" has no HealthSystem");
  }
}

void Building::OnDestroy() {
  if (HealthSystem* health = listenedTo_.Get()) health->OnDied.Remove(this, &Building::HealthSystem_OnDied);
}

void Building::HealthSystem_OnDied(HealthSystem*, const HealthSystem::Args&) {
  GetWorld().Destroy(&Object());
}

void Building::OnFrame() {
  World& world = GetWorld();
  world.FindAllWithTag(sellTag, sellPanel);
  world.FindAllWithTag(sellCanvasTag, sellCanvas);
  bool r = world.Get<Input>().GetMouseButtonDown(1);
  bool s = CursorManager::isSellOpen;
  // The else-if keeps one right click from hiding and showing again in the same frame.
  if (isOpen && (r || !s)) {
    isOpen = false;
    for (SceneObject* panel : sellPanel) panel->SetActive(false);
  } else if (!isOpen && (r || s)) {
    isOpen = true;
    for (SceneObject* holder : sellCanvas)
      for (SceneObject* child : holder->Children()) child->SetActive(true);
  }
}

// A tenth of the listed cost, rounded down: 25 gives 2, and anything from 0 to 9 gives 0.
std::int32_t Building::Refund(std::int32_t listedCost) {
  return std::int32_t(std::floor(double(listedCost) * 0.1));
}

void Building::Sell(Building* building, const char* who) {
  if (!building) {
    Log::Error(std::string(who) + ": no building to sell");
    return;
  }
  SceneObject& object = building->Object();
  if (object.IsDestroyed()) return;  // already sold (or lost) this frame: one refund
  BuildingTypeHolder* holder = object.GetComponent<BuildingTypeHolder>();
  if (!holder || !holder->buildingType) {
    Log::Error(std::string(who) + ": \"" + object.Path() +
               "\" has no BuildingTypeHolder with a type; not sold");
    return;
  }
  const ResourceAmonut& cost = holder->buildingType->constructResourceArray;
  ResourceManager* resources = ResourceManager::Instance();
  // The resource kind must already have an entry. Checking before AddResource means a refused sale
  // changes neither the resources nor the building.
  if (!resources || !resources->resourceAmountDictionary.contains(cost.resourceType.get())) {
    Log::Error(std::string(who) + ": nothing to refund \"" + object.Path() + "\" into; not sold");
    return;
  }
  resources->AddResource(cost.resourceType.get(), Refund(cost.amonut));
  building->GetWorld().Destroy(&object);
}

SW_COMPONENT(Building)

}  // namespace sw
