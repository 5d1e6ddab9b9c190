/*
 * Keeps the cursor object on the first touch; without a touch it stays at the last position.
 */
#include "game/building/CursorManager.h"

#include "engine/core/RunStatics.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace sw {

// The switches are static and outlive scenes, so their reset is registered here.
static const bool switchesReset =
    RunStatics::Register([] { CursorManager::isSellOpen = CursorManager::isGhostOpen = false; });

void CursorManager::OnFrame() {
  const Input& input = GetWorld().Get<Input>();
  if (input.TouchCount() > 0) cursorPos = Camera::ScreenToWorld(Vec3(input.GetTouch(0).position, 0)).XY();
  Object().SetPosition(Vec3(cursorPos, 1));
}

SW_COMPONENT(CursorManager)

}  // namespace sw
