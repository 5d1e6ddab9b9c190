#include "engine/ui/UiRect.h"

#include <algorithm>
#include <cmath>

#include "engine/data/SceneBuilder.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

namespace sw {

SW_COMPONENT(UiRect)

static const bool rectShorthand = (SceneBuilder::RegisterShorthand("rect", "UiRect"), true);

Rect UiRect::Layout(Rect parent) const {
  Vec2 spanMin{parent.x + parent.w * anchorMin.x, parent.y + parent.h * anchorMin.y};
  Vec2 spanMax{parent.x + parent.w * anchorMax.x, parent.y + parent.h * anchorMax.y};
  // The safe area: an anchor that falls in the margin at a side of the screen moves to the margin's inner
  // edge, so a control pinned to a side keeps clear of the cut-outs and corners. A rect stretched over its
  // parent's whole width (a backdrop, a full-screen panel) keeps the whole width; its children meet the
  // same rule.
  // Only anchors in the margins move: a panel parked off the screen stays there.
  if (!(anchorMin.x <= 0 && anchorMax.x >= 1)) {
    Rect safe = SafeArea();
    auto inside = [&](float x) {
      if (x >= 0 && x < safe.x) return safe.x;
      if (x > safe.x + safe.w && x <= safe.x * 2 + safe.w) return safe.x + safe.w;
      return x;
    };
    spanMin.x = inside(spanMin.x);
    spanMax.x = inside(spanMax.x);
  }
  Vec2 size = spanMax - spanMin + sizeDelta;
  Vec2 reference{spanMin.x + (spanMax.x - spanMin.x) * pivot.x,
                 spanMin.y + (spanMax.y - spanMin.y) * pivot.y};
  Vec2 origin{reference.x + anchoredPosition.x - size.x * pivot.x,
              reference.y + anchoredPosition.y - size.y * pivot.y};
  return {origin.x, origin.y, size.x, size.y};
}

Rect UiRect::CanvasArea() { return {0, 0, Screen::LogicalWidth(), Screen::LogicalHeight()}; }

Rect UiRect::SafeArea() {
  // Screens wider than 16:9 are phones, with cut-outs and rounded corners; the margin comes out of what
  // they have beyond the reference width, so a 16:9 screen lays out as it always did.
  float extra = std::max(0.0f, (Screen::LogicalWidth() - Screen::kReferenceWidth) / 2);
  float inset = std::min(extra, std::round(Screen::LogicalWidth() * Screen::kSafeInsetFraction));
  return {inset, 0, Screen::LogicalWidth() - 2 * inset, Screen::LogicalHeight()};
}

Rect UiRect::CanvasRectOf(const SceneObject& object) {
  // A canvas (or an object outside any canvas) fills the screen.
  if (object.GetComponent<Canvas>()) return CanvasArea();
  Rect parent = object.Parent() ? CanvasRectOf(*object.Parent()) : CanvasArea();
  const UiRect* rect = object.GetComponent<UiRect>();
  return rect ? rect->Layout(parent) : parent;
}

Rect UiRect::ToScreen(Rect r) { return {r.x, Screen::LogicalHeight() - (r.y + r.h), r.w, r.h}; }

Vec2 UiRect::ToCanvas(Vec2 p) { return {p.x, Screen::LogicalHeight() - p.y}; }

Rect UiRect::ScreenRectOf(const SceneObject& object) { return ToScreen(CanvasRectOf(object)); }

}  // namespace sw
