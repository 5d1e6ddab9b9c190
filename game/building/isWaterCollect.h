// isWaterCollect: on the water collector. 48 seconds after it starts it marks its position as the
// cleaning point (CursorManager::pos), once; the levels clean the polluted water near that point.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Declaration.h"

namespace sw {

class isWaterCollect : public Component {
 public:
  static constexpr float markDelay = 48;

  Vec3 position;
  bool isWaterCollected = false;
  float Timer = 0;

  void OnStart() override { position = Object().Position(); }
  void OnFrame() override;

  static void Declare(Declaration<isWaterCollect>& d) {
    d.Field("isWaterCollected", &isWaterCollect::isWaterCollected).Field("Timer", &isWaterCollect::Timer);
  }
};

}  // namespace sw
