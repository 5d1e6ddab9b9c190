// CanDrag: a piece the player drags onto its target (`correctTrans`). While dragged it follows the
// pointer at 1.3 times its size; released within 1 unit of the target on both axes it snaps there and
// stays (`isFinished`), otherwise it goes back to where it started at its own size.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"

namespace sw {

class CanDrag : public Component {
 public:
  static constexpr float dragScale = 1.3f;
  static constexpr float snapTolerance = 1;

  bool isFinished = false;
  Vec2 startPos;
  Ref<SceneObject> correctTrans;

  void OnStart() override;
  void OnPointerDrag(const PointerEvent& e) override;
  void OnPointerRelease(const PointerEvent& e) override;

  static void Declare(Declaration<CanDrag>& d) {
    d.Field("isFinished", &CanDrag::isFinished).Field("correctTrans", &CanDrag::correctTrans);
  }
};

}  // namespace sw
