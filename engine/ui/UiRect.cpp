/*
 * Works out control rects by walking up the parents to a canvas and laying out each level inside
 * the one above. Nothing is cached, so a changed anchor or parent counts at the next call.
 */
#include "engine/ui/UiRect.h"

#include "engine/data/SceneBuilder.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

namespace sw {

SW_COMPONENT(UiRect)

static const bool rectShorthand = (SceneBuilder::RegisterShorthand("rect", "UiRect"), true);

Rect UiRect::Layout(Rect parent) const {
  Vec2 spanMin{parent.x + parent.w * anchorMin.x, parent.y + parent.h * anchorMin.y};
  Vec2 spanMax{parent.x + parent.w * anchorMax.x, parent.y + parent.h * anchorMax.y};
  Vec2 size = spanMax - spanMin + sizeDelta;
  Vec2 reference{spanMin.x + (spanMax.x - spanMin.x) * pivot.x,
                 spanMin.y + (spanMax.y - spanMin.y) * pivot.y};
  // Anchored to [1, 1] of a 1920 × 1080 parent at [-80, -80] with size 120 and a centred pivot,
  // the origin is 1920 - 80 - 60 = 1780 and 1080 - 80 - 60 = 940.
  Vec2 origin{reference.x + anchoredPosition.x - size.x * pivot.x,
              reference.y + anchoredPosition.y - size.y * pivot.y};
  return {origin.x, origin.y, size.x, size.y};
}

Rect UiRect::CanvasArea() { return {0, 0, Screen::kReferenceWidth, Screen::kReferenceHeight}; }

Rect UiRect::CanvasRectOf(const SceneObject& object) {
  // A canvas (or an object outside any canvas) fills the screen.
  if (object.GetComponent<Canvas>()) return CanvasArea();
  Rect parent = object.Parent() ? CanvasRectOf(*object.Parent()) : CanvasArea();
  const UiRect* rect = object.GetComponent<UiRect>();
  return rect ? rect->Layout(parent) : parent;
}

// The top edge, y + h, becomes the origin: y 940 with height 120 gives 1080 - 1060 = 20.
Rect UiRect::ToScreen(Rect r) { return {r.x, Screen::kReferenceHeight - (r.y + r.h), r.w, r.h}; }

Vec2 UiRect::ToCanvas(Vec2 p) { return {p.x, Screen::kReferenceHeight - p.y}; }

Rect UiRect::ScreenRectOf(const SceneObject& object) { return ToScreen(CanvasRectOf(object)); }

}  // namespace sw
