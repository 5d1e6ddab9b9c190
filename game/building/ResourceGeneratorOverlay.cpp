/*
 * Finds the child on demand and rescales it every frame, so halfway through a pair of periods its
 * x scale is about 0.44.
 */
#include "game/building/ResourceGeneratorOverlay.h"

#include "engine/core/Log.h"

namespace sw {

void ResourceGeneratorOverlay::OnFrame() {
  if (!bar_) bar_ = Object().FindChild("bar");
  ResourceGenerator* generator = resourceGenerator.Get();
  if (!bar_ || !generator) {
    // The search is retried every frame, but the error is logged only once for this component.
    if (!reported_)
      Log::Error("ResourceGeneratorOverlay on \"" + Object().Path() +
                 "\" needs a child \"bar\" and a resourceGenerator");
    reported_ = true;
    return;
  }
  bar_->SetLocalScale({generator->GetTimerNormalized() * barWidth, barHeight});
}

SW_COMPONENT(ResourceGeneratorOverlay)

}  // namespace sw
