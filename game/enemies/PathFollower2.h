// PathFollower2: walks the path of the scene object "GroundPath2" (see PathFollowerBase).
//   { "type": "PathFollower2", "Speed": 1.2, "OffsetAmount": 0.3 }
#pragma once
#include "game/enemies/PathFollowerBase.h"

namespace sw {

class PathFollower2 : public PathFollowerBase {
 public:
  static constexpr const char* pathObject = "GroundPath2";

  static void Declare(Declaration<PathFollower2>& d) { DeclareFollower(d); }

 protected:
  const char* PathObjectName() const override { return pathObject; }
};

}  // namespace sw
