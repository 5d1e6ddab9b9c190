/*
 * Counts the children that take part, derives one step between card centres from that count and
 * the row's width, then places them from left to right around the centre.
 */
#include "game/cards/CardRow.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/UiRect.h"

namespace sw {

void CardRow::Arrange() {
  int count = 0;
  for (SceneObject* child : Object().Children())
    if (child->ActiveSelf() && !child->IsDestroyed() && child->GetComponent<UiRect>()) ++count;
  if (count == 0) return;
  float width = UiRect::CanvasRectOf(Object()).w;
  float step = cardSize.x + spacing;
  // Four cards of 340 with spacing 30 need 1450; in a width of 1000 the step becomes (1000 - 340)
  // / 3 = 220, and the centres fall at -330, -110, 110 and 330. The count check avoids dividing by
  // zero.
  if (count > 1 && count * cardSize.x + (count - 1) * spacing > width)
    step = std::max(0.0f, (width - cardSize.x) / float(count - 1));
  float x = -step * float(count - 1) / 2;
  for (SceneObject* child : Object().Children()) {
    UiRect* rect = child->GetComponent<UiRect>();
    // Must match the filter of the count above, or the row would sit off centre.
    if (!child->ActiveSelf() || child->IsDestroyed() || !rect) continue;
    Vec2 scale = child->LocalScale();
    rect->SetAnchor({0.5f, 0.5f});
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = {x, 0};
    rect->sizeDelta = {cardSize.x * scale.x, cardSize.y * scale.y};
    x += step;
  }
}

void CardRow::ArrangeUnder(SceneObject* panel) {
  if (CardRow* row = panel ? panel->GetComponent<CardRow>() : nullptr) row->Arrange();
}

SW_COMPONENT(CardRow)

}  // namespace sw
