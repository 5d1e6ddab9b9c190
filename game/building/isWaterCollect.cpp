/*
 * Adds up frame time until the delay has passed, then hands this object's position to the cursor
 * manager a single time.
 */
#include "game/building/isWaterCollect.h"

#include "engine/core/Log.h"
#include "game/building/CursorManager.h"

namespace sw {

void isWaterCollect::OnFrame() {
  Timer += DeltaTime();
  if (Timer <= markDelay || isWaterCollected) return;
  // Set before the lookup, so a missing CursorManager is logged once and not on each later frame.
  isWaterCollected = true;
  if (CursorManager* cursor = CursorManager::Instance())
    cursor->pos = Object().Position();
  else
    Log::Error("isWaterCollect on \"" + Object().Path() +
               "\": no CursorManager to mark the cleaning point on");
}

SW_COMPONENT(isWaterCollect)

}  // namespace sw
