// PowerChange: the star balance on the pack screen and the purchase of a pack. Its label (on its own
// object) shows the stored "Stars" every frame; the buy button binds CostMoney with the price:
//
//   "onClick": [ { "object": "Canvas/Stars", "call": "PowerChange.CostMoney", "arg": 4 } ]
//
// A purchase the balance covers stores the new balance, opens a pack and shows `gObject`; one it does
// not cover stores nothing, opens nothing and hides `gObject`.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "engine/ui/Label.h"
#include "game/cards/OpenPackage.h"

namespace sw {

class PowerChange : public Component {
 public:
  Ref<Label> text;
  Ref<OpenPackage> openPackage;
  Ref<SceneObject> gObject;

  void OnStart() override;
  void OnFrame() override;
  void CostMoney(int money);

  static void Declare(Declaration<PowerChange>& d) {
    d.Field("openPackage", &PowerChange::openPackage)
        .Field("gObject", &PowerChange::gObject)
        .Operation("CostMoney", &PowerChange::CostMoney);
  }
};

}  // namespace sw
