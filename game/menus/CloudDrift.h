// CloudDrift: moves its object sideways at a steady speed and brings it back in at the other side, for
// the title's clouds. Positions are the object's local x, in world units.
//
//   { "type": "CloudDrift", "speed": 0.25, "from": -12, "to": 12 }
#pragma once
#include "engine/core/Component.h"
#include "engine/data/Declaration.h"

namespace sw {

class CloudDrift : public Component {
 public:
  float speed = 0.2f;  // world units per second; negative drifts left
  float from = -12;    // the x where a cloud comes in
  float to = 12;       // the x where it has left

  void OnFrame() override;

  static void Declare(Declaration<CloudDrift>& d) {
    d.Field("speed", &CloudDrift::speed).Field("from", &CloudDrift::from).Field("to", &CloudDrift::to);
  }
};

}  // namespace sw
