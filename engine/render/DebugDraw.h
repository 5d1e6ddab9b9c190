// Lines for finding faults, in world space: drawn over everything, and only while the development
// overlay is on (F3, or --dev). A line lasts `seconds` of game time (0: one frame). Safe to call from
// anywhere, any time; without a world it does nothing.
//
//   DebugDraw::Line(turret.Position(), target.Position(), Color::Red(), 0.5f);
#pragma once
#include "engine/core/Math.h"

namespace sw {

class DebugDraw {
 public:
  static void Line(Vec3 from, Vec3 to, Color color = Color::Green(), float seconds = 0);
  // A square outline of half size `radius` around `center` (areas, targets).
  static void Box(Vec3 center, float radius, Color color = Color::Green(), float seconds = 0);
};

}  // namespace sw
