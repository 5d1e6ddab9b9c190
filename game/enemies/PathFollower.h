// PathFollower: walks the path of the scene object "GroundPath" (see PathFollowerBase).
//   { "type": "PathFollower", "Speed": 1.2, "OffsetAmount": 0.3 }
#pragma once
#include "game/enemies/PathFollowerBase.h"

namespace sw {

class PathFollower : public PathFollowerBase {
 public:
  static constexpr const char* pathObject = "GroundPath";

  static void Declare(Declaration<PathFollower>& d) { DeclareFollower(d); }

 protected:
  const char* PathObjectName() const override { return pathObject; }
};

}  // namespace sw
