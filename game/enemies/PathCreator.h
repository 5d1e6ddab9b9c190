// PathCreator: carries one authored path (`pathBase`) on a scene object, the way the level scenes hold
// "GroundPath" and "GroundPath2". The followers read the path; nothing changes it at run time.
//
//   { "type": "PathCreator",
//     "pathBase": { "points": [[-9, 3], [-6, 4], [-3, 2], [0, 1]], "isClosed": false,
//                   "autoSetControlPoints": false } }
//
// The stored points are taken as they are (a closed path is stored with its closing points). With the
// development overlay on, the path is drawn: segments, anchors and, when displayControlPoints, the
// control points with their handles, in the colours below.
#pragma once
#include "engine/core/Component.h"
#include "engine/data/Declaration.h"
#include "game/enemies/PathBase.h"

namespace sw {

template <>
struct FieldCodec<PathBase> {
  static void Read(const Json& j, PathBase& out, LoadContext& ctx);
};

class PathCreator : public Component {
 public:
  PathBase pathBase;
  Color anchorCol = Color::Red();
  Color controlCol = Color::White();
  Color segmentCol = Color::Green();
  Color selectedSegmentCol = Color::Yellow();
  float anchorDiameter = 0;
  float controlDiameter = 0;
  bool displayControlPoints = true;

  // A fresh one-segment path around the object's position.
  void CreatePath();

  void OnFrame() override;

  // Straight pieces per segment in the drawing, and the smallest marker drawn for a point (the
  // diameters default to 0, which would draw nothing).
  static constexpr int drawPiecesPerSegment = 16;
  static constexpr float minimumMarkerDiameter = 0.1f;

  static void Declare(Declaration<PathCreator>& d) {
    d.Field("pathBase", &PathCreator::pathBase)
        .Field("anchorCol", &PathCreator::anchorCol)
        .Field("controlCol", &PathCreator::controlCol)
        .Field("segmentCol", &PathCreator::segmentCol)
        .Field("selectedSegmentCol", &PathCreator::selectedSegmentCol)
        .Field("anchorDiameter", &PathCreator::anchorDiameter)
        .Field("controlDiameter", &PathCreator::controlDiameter)
        .Field("displayControlPoints", &PathCreator::displayControlPoints)
        .Operation("CreatePath", &PathCreator::CreatePath);
  }

 private:
  void DrawPath() const;
};

}  // namespace sw
