/*
 * Reads a path out of scene data and, while the render system has its development overlay on,
 * draws it anew each frame as debug lines and boxes. The drawing only reads the stored path:
 * segment by segment for handles and curve, then point by point for the markers.
 */
#include "game/enemies/PathCreator.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/RenderSystem.h"

namespace sw {

void FieldCodec<PathBase>::Read(const Json& j, PathBase& out, LoadContext& ctx) {
  try {
    // A throw from FromJson comes before the assignment, so `out` keeps its former path when the
    // data is faulty.
    out = PathBase::FromJson(j);
  } catch (const std::invalid_argument& e) {
    ctx.Fail(e.what());
  }
}

void PathCreator::CreatePath() { pathBase = PathBase(Object().Position().XY()); }

void PathCreator::OnFrame() {
  // The lines are only ever shown in the overlay, so without it there is nothing to hand over.
  auto* render = GetWorld().TryGet<RenderSystem>();
  if (render && render->DevelopmentOverlay()) DrawPath();
}

void PathCreator::DrawPath() const {
  const PathBase& path = pathBase;
  for (int s = 0; s < path.NumSegments(); ++s) {
    auto p = path.GetPointsInSegment(s);
    if (displayControlPoints) {
      DebugDraw::Line(Vec3(p[0]), Vec3(p[1]), controlCol);
      DebugDraw::Line(Vec3(p[2]), Vec3(p[3]), controlCol);
    }
    Vec2 previous = p[0];
    // Piece i ends at t = i / 16, so i = 4 gives 0.25 and the last piece closes the segment at t =
    // 1.
    for (int i = 1; i <= drawPiecesPerSegment; ++i) {
      Vec2 next = PathBase::EvaluateCubic(p[0], p[1], p[2], p[3], float(i) / drawPiecesPerSegment);
      DebugDraw::Line(Vec3(previous), Vec3(next), segmentCol);
      previous = next;
    }
  }
  const float anchorRadius = std::max(anchorDiameter, minimumMarkerDiameter) * 0.5f;
  const float controlRadius = std::max(controlDiameter, minimumMarkerDiameter) * 0.5f;
  for (int i = 0; i < path.NumPoints(); ++i) {
    if (i % 3 == 0)
      DebugDraw::Box(Vec3(path[i]), anchorRadius, anchorCol);
    else if (displayControlPoints)
      DebugDraw::Box(Vec3(path[i]), controlRadius, controlCol);
  }
}

SW_COMPONENT(PathCreator)

}  // namespace sw
