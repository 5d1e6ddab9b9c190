/*
 * Moves a piece with the pointer and, on release, either fixes it on its target or returns it to
 * the place recorded at start.
 */
#include "game/building/CanDrag.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace sw {

void CanDrag::OnStart() { startPos = Object().Position().XY(); }

void CanDrag::OnPointerDrag(const PointerEvent& e) {
  // A placed piece ignores further drags.
  if (isFinished) return;
  Vec3 world = Camera::ScreenToWorld(Vec3(e.screenPosition, 0));
  Object().SetPosition({world.x, world.y, 1});
  Object().SetLocalScale({dragScale, dragScale});
}

void CanDrag::OnPointerRelease(const PointerEvent&) {
  SceneObject* target = correctTrans.Get();
  if (!target) Log::Error("CanDrag on \"" + Object().Path() + "\" has no correctTrans; the piece goes back");
  Vec3 at = Object().Position();
  if (target) {
    Vec3 goal = target->Position();
    // The test is a square, not a circle: for a target at (5, 5), (5.9, 4.1) snaps and (6.1, 5)
    // goes back.
    if (std::fabs(at.x - goal.x) <= snapTolerance && std::fabs(at.y - goal.y) <= snapTolerance) {
      Object().SetPosition({goal.x, goal.y, 1});
      isFinished = true;
      return;
    }
  }
  Object().SetPosition({startPos.x, startPos.y, 1});
  Object().SetLocalScale({1, 1});
}

SW_COMPONENT(CanDrag)

}  // namespace sw
