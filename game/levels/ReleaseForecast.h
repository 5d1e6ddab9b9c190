// ReleaseForecast: what the level's next release brings and when, on a marker near the start of the path
// that enemy will walk: its picture (the sprite of its SpriteRenderer), the whole seconds to go ("12", then
// "3", "2", "1"; `urgentColor` from `urgentSeconds` on) and "×N" when N enemies come at that moment (the
// object of `multiple` shows only then). Shown
// only within `leadSeconds` of the release while the level clock runs: hidden during the introduction and
// after the last release. The marker stands at the path's first anchor ("GroundPath2" for an enemy with a
// PathFollower2, else "GroundPath") moved by `offset`, kept `margin` inside the main camera's view.
//
//   { "type": "ReleaseForecast", "marker": "Forecast/Marker", "picture": "Forecast/Marker/Picture",
//     "countdown": "Forecast/Marker/Seconds", "multiple": "Forecast/Marker/Count", "leadSeconds": 10,
//     "offset": [0, 0.9], "margin": [0.9, 1.3], "urgentSeconds": 3, "urgentColor": "#e2574c" }
//
// The level controller and the paths are found at run time, so one template serves every level scene.
// Display only: the release table is the controller's (LevelFrame::Rules), read through ReleaseSchedule.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Declaration.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/WorldText.h"
#include "game/levels/LevelFrame.h"

namespace sw {

class Camera;

class ReleaseForecast : public Component {
 public:
  Ref<SceneObject> marker;
  Ref<SpriteRenderer> picture;
  Ref<WorldText> countdown;
  Ref<WorldText> multiple;
  float leadSeconds = 10;
  Vec2 offset;
  Vec2 margin{0.9f, 1.3f};
  int urgentSeconds = 3;
  Color urgentColor{0.886f, 0.341f, 0.298f, 1};

  // Where the marker stands for a path starting at `anchor`: moved by `offset`, then kept `margin`
  // inside the view of `camera` (the default view when null).
  Vec2 MarkerPosition(Vec2 anchor, const Camera* camera) const;

  void OnStart() override;
  void OnFrame() override;

  static void Declare(Declaration<ReleaseForecast>& d) {
    d.Field("marker", &ReleaseForecast::marker)
        .Field("picture", &ReleaseForecast::picture)
        .Field("countdown", &ReleaseForecast::countdown)
        .Field("multiple", &ReleaseForecast::multiple)
        .Field("leadSeconds", &ReleaseForecast::leadSeconds)
        .Field("offset", &ReleaseForecast::offset)
        .Field("margin", &ReleaseForecast::margin)
        .Field("urgentSeconds", &ReleaseForecast::urgentSeconds)
        .Field("urgentColor", &ReleaseForecast::urgentColor);
  }

 private:
  void Show(bool shown);
  void Present(SceneObject& enemy);
  LevelFrame* Level();

  Ref<LevelFrame> level_;
  bool reportedNoLevel_ = false;
  Ref<SceneObject> shownEnemy_;
  Vec2 anchor_;
  int shownSeconds_ = -1;
  int shownCount_ = -1;
  Color calmColor_ = Color::White();
  std::string text_;  // reused for the texts written
};

}  // namespace sw
