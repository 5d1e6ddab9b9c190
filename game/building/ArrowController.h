// ArrowController: an arrow that points at the touch: `endPoint` follows the cursor manager's
// `cursorPos`. The other measures are editor data that nothing reads yet.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"

namespace sw {

class ArrowController : public Component {
 public:
  Vec2 startPoint;
  Vec2 endPoint;
  Ref<SceneObject> arrowTransform;
  float arrowLength = 0;
  float arrowTheta = 0;
  Vec2 arrowPosition;

  void OnStart() override { arrowTransform = &Object(); }
  void OnFrame() override;

  static void Declare(Declaration<ArrowController>& d) {
    d.Field("startPoint", &ArrowController::startPoint)
        .Field("arrowLength", &ArrowController::arrowLength)
        .Field("arrowTheta", &ArrowController::arrowTheta)
        .Field("arrowPosition", &ArrowController::arrowPosition);
  }
};

}  // namespace sw
