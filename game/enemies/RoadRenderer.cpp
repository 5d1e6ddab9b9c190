/*
 * Turns a path into places, each a position with a rotation, and sets a copy of each template on
 * them. PlacesAlong only computes; OnStart finds the path, stores the places and then sets
 * laidPath_, so that pointer stays null when the path is missing or the spacing is refused.
 */
#include "game/enemies/RoadRenderer.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace sw {

std::vector<RoadRenderer::Place> RoadRenderer::PlacesAlong(const PathBase& route, float spacing) {
  std::vector<Place> places;
  if (route.NumSegments() == 0) return places;
  std::vector<Vec2> points = route.CalculateEvenlySpacedPoints(spacing);
  if (!route.IsClosed()) {
    const Vec2 end = route[route.NumPoints() - 1];
    // At spacing 0.4 the end anchor is added when the last point is more than 0.1 away; any
    // nearer, two pieces would almost coincide. A closed path skips this because its end leads
    // back to the first anchor.
    if (Vec2::Distance(points.back(), end) > spacing * 0.25f) points.push_back(end);
  }
  places.reserve(points.size());
  const std::size_t n = points.size();
  for (std::size_t i = 0; i < n; ++i) {
    // The direction between the neighbours: a piece on a bend is turned half way, as the road is.
    const Vec2 before = points[i > 0 ? i - 1 : i];
    // The first and last points stand in for their own missing neighbour, so they take the
    // direction of the one step they have.
    const Vec2 after = points[i + 1 < n ? i + 1 : i];
    const Vec2 along = after - before;
    // A step of (1, 1) gives 45 degrees. Neighbours that coincide give no direction, and the piece
    // stays unturned.
    const float rotation = along.LengthSquared() > 0 ? std::atan2(along.y, along.x) * kRadToDeg : 0;
    places.push_back({points[i], rotation});
  }
  return places;
}

void RoadRenderer::OnStart() {
  SceneObject* holder = GetWorld().Find(path);
  PathCreator* creator = holder ? holder->GetComponent<PathCreator>() : nullptr;
  if (!creator || creator->pathBase.NumSegments() == 0) {
    if (!required) {
      Object().SetActive(false);
      return;
    }
    Log::Error(Object().Path() + ": RoadRenderer finds " +
               (creator ? "no segment on the path of \"" + path + "\""
                        : "no object \"" + path + "\" with a PathCreator") +
               "; no road is laid");
    return;
  }
  try {
    places_ = PlacesAlong(creator->pathBase, spacing);
  } catch (const std::invalid_argument& e) {
    Log::Error(Object().Path() + ": RoadRenderer cannot lay the road at spacing " + std::to_string(spacing) +
               ": " + e.what());
    return;
  }
  laidPath_ = creator;
  laid_.reserve(places_.size() * pieces.size());
  // Template by template, not place by place: PathTrail finds a piece's place from its index
  // modulo the number of places.
  for (const Template& piece : pieces) {
    if (!piece) continue;  // the loader has named what was missing
    for (const Place& place : places_) {
      SceneObject* copy = GetWorld().Instantiate(piece, Vec3(place.position, 0), &Object());
      if (!copy) break;  // a template that does not copy fails the same way every time (logged)
      copy->SetRotation(place.rotation);
      laid_.push_back(copy);
    }
  }
}

SW_COMPONENT(RoadRenderer)

}  // namespace sw
