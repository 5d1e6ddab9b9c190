/*
 * Passes lines to the current world's RenderSystem and drops them when there is no world or no
 * such system.
 */
#include "engine/render/DebugDraw.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace sw {

void DebugDraw::Line(Vec3 from, Vec3 to, Color color, float seconds) {
  if (World* w = World::Current())
    if (auto* system = w->TryGet<RenderSystem>()) system->AddDebugLine(from, to, color, seconds);
}

// The corners run round the square in the order a, b, d, e, all at the centre's z.
void DebugDraw::Box(Vec3 c, float r, Color color, float seconds) {
  Vec3 a{c.x - r, c.y - r, c.z}, b{c.x + r, c.y - r, c.z}, d{c.x + r, c.y + r, c.z}, e{c.x - r, c.y + r, c.z};
  Line(a, b, color, seconds);
  Line(b, d, color, seconds);
  Line(d, e, color, seconds);
  Line(e, a, color, seconds);
}

}  // namespace sw
