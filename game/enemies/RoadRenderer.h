// RoadRenderer: lays a road of sprites along a path when it starts, so a scene names the road's look once
// instead of listing hundreds of sprite objects. For each template of `pieces`, in order, one copy stands
// at every point `spacing` apart along the path (from its first anchor; its last anchor ends the road),
// turned along the path's direction there, as a child of this object:
//
//   { "type": "RoadRenderer", "path": "GroundPath", "spacing": 0.24,
//     "pieces": ["level/RoadEdge", "level/RoadTop"] }
//
// The path is found by object name when the renderer starts, so a template can lay the road of whatever
// scene it is placed in. A missing path (or one without a segment) is logged as a fault of the scene, and
// the renderer lays nothing; with `required` false (a path some levels do not have) it is quiet and the
// object switches itself off.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "game/enemies/PathCreator.h"

namespace sw {

class RoadRenderer : public Component {
 public:
  std::string path = "GroundPath";
  float spacing = 0.25f;
  std::vector<Template> pieces;
  bool required = true;

  struct Place {
    Vec2 position;
    float rotation = 0;  // degrees, counter-clockwise from +x: the path's direction there
  };
  // The points `spacing` apart along `route`, from its first anchor, with its last anchor added when
  // the spacing stops short of it by more than a quarter step. Throws std::invalid_argument for a spacing
  // the path cannot be walked at.
  static std::vector<Place> PlacesAlong(const PathBase& route, float spacing);

  void OnStart() override;

  // The path laid along (null before the start or when it was missing) and the pieces laid, every copy of
  // the first template, then every copy of the next.
  PathCreator* LaidPath() const { return laidPath_.Get(); }
  const std::vector<Place>& Places() const { return places_; }
  const std::vector<Ref<SceneObject>>& Pieces() const { return laid_; }

  static void Declare(Declaration<RoadRenderer>& d) {
    d.Field("path", &RoadRenderer::path)
        .Field("spacing", &RoadRenderer::spacing)
        .Field("pieces", &RoadRenderer::pieces)
        .Field("required", &RoadRenderer::required);
  }

 private:
  Ref<PathCreator> laidPath_;
  std::vector<Place> places_;
  std::vector<Ref<SceneObject>> laid_;
};

}  // namespace sw
