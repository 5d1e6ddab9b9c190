// UiRect: where a control sits on its canvas. One model, the usual one of UI layout systems:
//
//   - the anchors (anchorMin, anchorMax) are fractions of the parent rect (0 left/bottom, 1 right/top);
//     equal anchors pin the control to one point of the parent, different ones stretch it with the parent;
//   - sizeDelta is what the rect is bigger than the anchors' span: with equal anchors it is the size;
//   - the pivot is the point of the rect (fractions of its own size) that anchoredPosition places,
//     measured from the anchors' reference point (the span at the pivot's fractions).
//
// Units are logical pixels of the canvas, which fills the screen (1920 × 1080 at 16:9, wider or taller
// at other shapes: Screen::LogicalWidth), and y points UP in the data, as in the usual
// layout systems: anchor [0, 0] is the bottom left, [1, 1] the top right, and a position of [-80, -80]
// from the top-right anchor moves the control left and down into the screen. ScreenRect() converts to the
// backend's pixels (origin at the top left, y down).
//
// In scene data the object key "rect" stands for this component:
//   "rect": {"anchor": [1, 1], "position": [-80, -80], "size": [120, 120]}
//   "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -40]}   // 20 px inside the parent
// "anchor" sets both anchors, "position" is anchoredPosition and "size" is sizeDelta.
//
// The rect is relative to the parent object's rect (an object without a UiRect has its parent's rect), up
// to the nearest Canvas, which fills the screen. On a screen wider than 16:9 (a phone), anchors that fall in
// the outer 2.5 % at the left and right move in to the safe area (SafeArea), unless the rect stretches over its parent's whole
// width: a button pinned to the right edge sits clear of a phone's cut-out, a backdrop still fills. The object's transform position, rotation and scale do not
// move a control.
#pragma once
#include "engine/core/Component.h"
#include "engine/data/Declaration.h"
#include "engine/render/RenderBackend.h"

namespace sw {

class UiRect : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  void SetAnchor(Vec2 anchor) { anchorMin = anchorMax = anchor; }

  // This rect inside `parent`, both in canvas space (y up, origin at the bottom left).
  Rect Layout(Rect parent) const;
  // The rect of an object in canvas space / in screen pixels (y down), with or without its own UiRect.
  static Rect CanvasRectOf(const SceneObject& object);
  static Rect ScreenRectOf(const SceneObject& object);
  Rect ScreenRect() const { return ScreenRectOf(Object()); }

  // The whole canvas in canvas space, and the conversions between canvas space and screen pixels.
  static Rect CanvasArea();
  // The canvas without the margins at the left and right that edge-pinned controls keep clear of.
  static Rect SafeArea();
  static Rect ToScreen(Rect canvasRect);
  static Vec2 ToCanvas(Vec2 screenPoint);
  static bool Contains(const Rect& r, Vec2 p) {
    return p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h;
  }

  static void Declare(Declaration<UiRect>& d) {
    d.Field("anchorMin", &UiRect::anchorMin)
        .Field("anchorMax", &UiRect::anchorMax)
        .Field("pivot", &UiRect::pivot)
        .Field("anchoredPosition", &UiRect::anchoredPosition)
        .Field("sizeDelta", &UiRect::sizeDelta)
        .Property<Vec2>("anchor", [](UiRect& r, Vec2 a) { r.SetAnchor(a); })
        .Property<Vec2>("position", [](UiRect& r, Vec2 p) { r.anchoredPosition = p; })
        .Property<Vec2>("size", [](UiRect& r, Vec2 s) { r.sizeDelta = s; });
  }
};

}  // namespace sw
