/*
 * Each frame copies the cursor manager's position into the arrow's end point, if one exists.
 */
#include "game/building/ArrowController.h"

#include "game/building/CursorManager.h"

namespace sw {

void ArrowController::OnFrame() {
  if (CursorManager* cursor = CursorManager::Instance()) endPoint = cursor->cursorPos;
}

SW_COMPONENT(ArrowController)

}  // namespace sw
