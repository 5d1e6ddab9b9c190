#include "engine/ui/Canvas.h"

#include "engine/ui/Selectable.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiRect.h"

namespace sw {

SW_COMPONENT(Canvas)

namespace {
Rect OwnRect(const SceneObject& object, Rect parent) {
  const UiRect* rect = object.GetComponent<UiRect>();
  return rect ? rect->Layout(parent) : parent;
}

bool StartsOwnCanvas(const SceneObject& object) { return object.GetComponent<Canvas>() != nullptr; }
}  // namespace

void Canvas::Draw(DrawContext& context) { DrawTree(Object(), UiRect::CanvasArea(), context); }

void Canvas::DrawTree(SceneObject& object, Rect parent, DrawContext& context) {
  Rect rect = &object == &Object() ? parent : OwnRect(object, parent);
  // Only the drawn rect is converted; children still lay out in canvas space.
  Rect screen = UiRect::ToScreen(rect);
  for (auto& c : object.Components())
    if (auto* graphic = dynamic_cast<UiGraphic*>(c.get()); graphic && graphic->IsActiveAndEnabled())
      graphic->DrawUi(context, screen);
  for (SceneObject* child : object.Children())
    if (child->ActiveInHierarchy() && !StartsOwnCanvas(*child)) DrawTree(*child, rect, context);
}

SceneObject* Canvas::HitTest(Vec2 point) const {
  SceneObject* hit = HitTree(Object(), UiRect::CanvasArea(), point);
  if (hit)
    for (SceneObject* o = hit; o; o = o->Parent()) {
      if (auto* s = o->GetComponent<Selectable>(); s && s->IsActiveAndEnabled()) return o;
      if (o == &Object()) break;
    }
  // Missed every control's own rect: the topmost touch area that holds the point, above what was hit.
  bool reachedHit = false;
  if (SceneObject* near = TouchTree(Object(), UiRect::CanvasArea(), point, hit, reachedHit)) return near;
  return hit;
}

SceneObject* Canvas::TouchTree(SceneObject& object, Rect parent, Vec2 point, const SceneObject* under,
                               bool& reachedUnder) const {
  Rect rect = &object == &Object() ? parent : OwnRect(object, parent);
  const auto& children = object.Children();
  for (size_t i = children.size(); i-- > 0 && !reachedUnder;) {
    SceneObject* child = children[i];
    if (!child->ActiveInHierarchy() || StartsOwnCanvas(*child)) continue;
    if (SceneObject* near = TouchTree(*child, rect, point, under, reachedUnder)) return near;
  }
  if (reachedUnder) return nullptr;
  if (&object == under) {
    reachedUnder = true;
    return nullptr;
  }
  if (auto* s = object.GetComponent<Selectable>(); s && s->IsActiveAndEnabled()) {
    if (UiRect::Contains(s->TouchArea(rect), point)) return &object;
  }
  return nullptr;
}

SceneObject* Canvas::HitTree(SceneObject& object, Rect parent, Vec2 point) const {
  Rect rect = &object == &Object() ? parent : OwnRect(object, parent);
  // Reverse drawing order: later children first, each subtree before its own root.
  const auto& children = object.Children();
  for (size_t i = children.size(); i-- > 0;) {
    SceneObject* child = children[i];
    if (!child->ActiveInHierarchy() || StartsOwnCanvas(*child)) continue;
    if (SceneObject* hit = HitTree(*child, rect, point)) return hit;
  }
  // Tested after the children, so a child reaching outside its parent's rect can still be hit.
  if (!UiRect::Contains(rect, point)) return nullptr;
  for (auto& c : object.Components()) {
    if (!c->IsActiveAndEnabled()) continue;
    if (auto* graphic = dynamic_cast<UiGraphic*>(c.get()); graphic && graphic->raycastTarget) return &object;
    if (dynamic_cast<Selectable*>(c.get())) return &object;
  }
  return nullptr;
}

}  // namespace sw
