#include "game/cards/CardRow.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/UiRect.h"

namespace sw {

namespace {

bool Laid(const SceneObject& child) {
  return child.ActiveSelf() && !child.IsDestroyed() && child.GetComponent<UiRect>();
}

}  // namespace

void CardRow::Arrange() {
  // Views that went leave their places empty.
  bool any = false;
  for (Ref<SceneObject>& place : places_) {
    SceneObject* view = place.Get();
    if (view && (view->Parent() != &Object() || !Laid(*view))) place = {};
    any = any || place;
  }
  if (!any) places_.clear();
  // New views take the first empty place, else one at the end.
  for (SceneObject* child : Object().Children()) {
    if (!Laid(*child)) continue;
    if (std::any_of(places_.begin(), places_.end(),
                    [&](const Ref<SceneObject>& p) { return p.Get() == child; }))
      continue;
    auto empty = std::find_if(places_.begin(), places_.end(), [](const Ref<SceneObject>& p) { return !p; });
    if (empty != places_.end())
      *empty = Ref<SceneObject>(child);
    else
      places_.emplace_back(child);
  }
  const int count = std::max(int(places_.size()), places);
  if (places_.empty()) return;
  float width = UiRect::CanvasRectOf(Object()).w;
  float step = cardSize.x + spacing;
  if (count > 1 && count * cardSize.x + (count - 1) * spacing > width)
    step = std::max(0.0f, (width - cardSize.x) / float(count - 1));
  float x = -step * float(count - 1) / 2;
  for (const Ref<SceneObject>& place : places_) {
    if (SceneObject* child = place.Get()) {
      UiRect* rect = child->GetComponent<UiRect>();
      Vec2 scale = child->LocalScale();
      rect->SetAnchor({0.5f, 0.5f});
      rect->pivot = {0.5f, 0.5f};
      rect->anchoredPosition = {x, 0};
      rect->sizeDelta = {cardSize.x * scale.x, cardSize.y * scale.y};
    }
    x += step;
  }
}

void CardRow::ArrangeUnder(SceneObject* panel) {
  if (CardRow* row = panel ? panel->GetComponent<CardRow>() : nullptr) row->Arrange();
}

SW_COMPONENT(CardRow)

}  // namespace sw
