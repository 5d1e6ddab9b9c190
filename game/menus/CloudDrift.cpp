#include "game/menus/CloudDrift.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace sw {

void CloudDrift::OnFrame() {
  float span = to - from;
  if (!(std::abs(span) > 0)) return;
  Vec3 p = Object().LocalPosition();
  // Wrapped into the span, whichever way the cloud drifts and wherever the data placed it.
  p.x = from + std::fmod(std::fmod(p.x + speed * DeltaTime() - from, span) + span, span);
  Object().SetLocalPosition(p);
}

SW_COMPONENT(CloudDrift)

}  // namespace sw
