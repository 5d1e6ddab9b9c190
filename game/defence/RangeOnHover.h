// RangeOnHover: on a placed gun's pointer part, shows the gun's reach while the pointer is over it, so a
// player can see what a gun covers before deciding where the next one goes.
//   { "type": "RangeOnHover", "range": "Turret/HoverRange" }
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"

namespace sw {

class RangeOnHover : public Component {
 public:
  Ref<SceneObject> range;

  void OnPointerEnter(const PointerEvent&) override { Show(true); }
  void OnPointerLeave(const PointerEvent&) override { Show(false); }
  void OnDisable() override { Show(false); }

  static void Declare(Declaration<RangeOnHover>& d) { d.Field("range", &RangeOnHover::range); }

 private:
  void Show(bool shown) {
    if (SceneObject* r = range.Get()) r->SetActive(shown);
  }
};

}  // namespace sw
