// Canvas: the root of a screen-space user interface. It is a screen Drawable: after the world, canvases
// draw by `sortingOrder` (then creation order), each drawing its subtree of controls in hierarchy order,
// depth first with children after their parent, so later siblings cover earlier ones. Inactive objects and
// disabled controls are skipped; a nested Canvas draws itself (by its own order), not as part of this one.
//
// A canvas fills the logical picture (the whole screen, Screen::LogicalWidth × LogicalHeight); its
// children lay out with UiRect.
//
//   { "name": "Canvas", "components": [ { "type": "Canvas", "sortingOrder": 10 } ], "children": [ ... ] }
#pragma once
#include "engine/data/Declaration.h"
#include "engine/render/Drawable.h"

namespace sw {

class Canvas : public Drawable {
 public:
  DrawLayer Layer() const override { return DrawLayer::Screen; }
  void Draw(DrawContext& context) override;

  // The topmost object of this canvas under `canvasPoint` (canvas space, y up) that takes pointer events:
  // one with a raycast-target graphic or a Selectable (Button, Slider). A hit inside a Selectable's subtree
  // goes to that Selectable, so a button's icon or a slider's knob do not swallow its clicks. A point on
  // no Selectable's rect goes to the topmost Selectable whose touch area (Selectable::TouchArea) holds it,
  // drawn above whatever graphic the point is on.
  SceneObject* HitTest(Vec2 canvasPoint) const;

  static void Declare(Declaration<Canvas>& d) { d.Field("sortingOrder", &Canvas::sortingOrder); }

 private:
  void DrawTree(SceneObject& object, Rect parent, DrawContext& context);
  SceneObject* HitTree(SceneObject& object, Rect parent, Vec2 point) const;
  SceneObject* TouchTree(SceneObject& object, Rect parent, Vec2 point, const SceneObject* under,
                         bool& reachedUnder) const;
};

}  // namespace sw
