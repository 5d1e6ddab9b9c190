// Building: on every placed building and on the base. It ties the building to its type, removes it
// when its health runs out (no refund), and opens and closes the sell panels with sell mode:
//
//   every frame: all objects tagged "sell" and "sellCanvas" are found again; with the panels open and
//   (a secondary-button press or sell mode off) every "sell" object is hidden; with them closed and
//   (a secondary-button press or sell mode on) every child of every "sellCanvas" object is shown.
//
// The panels are shared: every building hides or shows all of them. Selling (Sell) refunds a tenth of
// the type's listed cost, rounded down, and removes the whole building.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "game/building/BuildingTypeSO.h"
#include "game/defence/HealthSystem.h"

namespace sw {

class Building : public Component {
 public:
  static constexpr const char* sellTag = "sell";
  static constexpr const char* sellCanvasTag = "sellCanvas";

  std::shared_ptr<BuildingTypeSO> buildingType;
  Ref<HealthSystem> healthSystem;
  // Found again at the start of every frame and used only within it (kept for their capacity).
  std::vector<SceneObject*> sellPanel;
  std::vector<SceneObject*> sellCanvas;
  bool isOpen = false;

  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

  void HealthSystem_OnDied(HealthSystem* sender, const HealthSystem::Args& e);

  // A tenth of a listed cost, rounded down: 30 gives 3, 25 gives 2, 9 gives 0.
  static std::int32_t Refund(std::int32_t listedCost);
  // Refunds a tenth of the listed cost of `building`'s type and destroys its object. Nothing happens
  // (logged, naming `who`) without a building, a type or an amount of the cost's kind to refund into.
  static void Sell(Building* building, const char* who);

  static void Declare(Declaration<Building>&) {}

 private:
  Ref<HealthSystem> listenedTo_;
};

}  // namespace sw
