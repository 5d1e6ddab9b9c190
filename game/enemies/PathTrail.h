// PathTrail: shows a path faintly before its first enemy walks it. The pieces are what a RoadRenderer on
// the same object laid along the path (arrows pointing the walking way); a slow glow runs along them in
// that direction at low alpha. Once an enemy walks the path (a PathFollower or PathFollower2 on it that
// has not arrived), the trail fades out over `fadeSeconds` and switches its object off for good.
//
//   { "type": "RoadRenderer", "path": "GroundPath2", "spacing": 0.7, "pieces": ["level/TrailArrow"],
//     "required": false },
//   { "type": "PathTrail", "alpha": 0.35, "glowLength": 3, "glowSpeed": 1.5, "fadeSeconds": 1.5 }
//
// Display only: it changes nothing of the walkers. It follows game time, so a paused game holds it.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/PathFollower.h"
#include "game/enemies/PathFollower2.h"
#include "game/enemies/RoadRenderer.h"

namespace sw {

class PathTrail : public Component {
 public:
  float alpha = 0.35f;     // the brightest a piece gets
  float glowLength = 3;    // world units from one glow to the next along the path
  float glowSpeed = 1.5f;  // world units per second, in the walking direction
  float fadeSeconds = 1.5f;

  // The share of its look the trail shows now: 1 until the path is walked, then down to 0.
  float Visibility() const { return visibility_; }
  bool Walked() const { return walked_; }

  void OnStart() override;
  void OnFrame() override;

  static void Declare(Declaration<PathTrail>& d) {
    d.Field("alpha", &PathTrail::alpha)
        .Field("glowLength", &PathTrail::glowLength)
        .Field("glowSpeed", &PathTrail::glowSpeed)
        .Field("fadeSeconds", &PathTrail::fadeSeconds);
  }

 private:
  bool SomeoneWalks(const PathCreator* route);
  void Shade();

  Ref<RoadRenderer> road_;
  std::vector<Ref<SpriteRenderer>> sprites_;
  bool gathered_ = false;
  bool walked_ = false;
  float visibility_ = 1;
  float glowTime_ = 0;
  std::vector<PathFollower*> followers_;  // reused each frame
  std::vector<PathFollower2*> followers2_;
};

}  // namespace sw
